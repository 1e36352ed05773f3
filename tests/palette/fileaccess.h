#pragma once

// Files, folders and file-system conditions for the palette tests.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The items joined by sep, with sep after the last one too.
inline QByteArray joined(const QList<QByteArray> &items, const QByteArray &sep = "\r\n")
{
    QByteArray bytes;
    for (const QByteArray &item : items)
        bytes += item + sep;
    return bytes;
}

inline QList<QByteArray> repeated(const QByteArray &item, int count)
{
    return QList<QByteArray>(count, item);
}

// What a folder holds (FIFOs and links to nothing included), names only, sorted.
inline QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

inline bool setFolderWritable(const QString &folder, bool writable)
{
    QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                 | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                 | QFileDevice::ReadOther | QFileDevice::ExeOther;
    if (writable)
        p |= QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return QFile::setPermissions(folder, p);
}

// Root may write into any folder, so while this lives a test run as root has
// the file access of an ordinary user (nobody), for whom permissions hold. Run
// as any other user it changes nothing.
class WithoutRootAccess
{
public:
    WithoutRootAccess()
    {
        if (geteuid() != 0)
            return;
        // The saved IDs stay 0, so that the destructor may switch back.
        if (setresgid(kNobody, kNobody, 0) != 0)
            return;
        if (setresuid(kNobody, kNobody, 0) != 0) {
            (void)setresgid(0, 0, 0);
            return;
        }
        m_switched = true;
    }
    ~WithoutRootAccess()
    {
        if (m_switched) {
            (void)setresuid(0, 0, 0);
            (void)setresgid(0, 0, 0);
        }
    }
    // False only when running as root failed to give up its access.
    bool ok() const { return m_switched || geteuid() != 0; }
    WithoutRootAccess(const WithoutRootAccess &) = delete;
    WithoutRootAccess &operator=(const WithoutRootAccess &) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool m_switched = false;
};

// While this lives no file of the process can grow beyond limit bytes: a write
// past it stops part-way with "file too large", as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lowered{limit, m_previous.rlim_max};
        m_ok = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    bool ok() const { return m_ok; }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = SIG_DFL;
    bool m_ok = false;
};
