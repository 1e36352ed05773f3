#include "palette/palettefile.h"

#include "desktop/savefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QRandomGenerator>

#include <cerrno>
#include <ctime>
#include <climits>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <charconv>
#include <utility>

namespace palette {

namespace {

bool isPadding(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isPadding(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isPadding(text.back()))
        text.chop(1);
    return text;
}

// A decimal integer with an optional sign and nothing else.
Fault convert(QByteArrayView text, core::ColorValue *value)
{
    QByteArrayView digits = text;
    if (!digits.isEmpty() && (digits.front() == '+' || digits.front() == '-'))
        digits = digits.sliced(1);
    if (digits.isEmpty())
        return Fault::NotANumber;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return Fault::NotANumber;
    }
    // from_chars takes a '-' but not a '+'.
    const QByteArrayView number = text.front() == '+' ? digits : text;
    const char *end = number.data() + number.size();
    const auto [ptr, ec] = std::from_chars(number.data(), end, *value);
    if (ec == std::errc::result_out_of_range)
        return Fault::OutOfRange;
    return ec == std::errc() && ptr == end ? Fault::None : Fault::NotANumber;
}

struct Item
{
    QByteArrayView raw;   // as it stood, without the padding around it
    QByteArrayView text;  // what converts: the quotes taken off
    bool wellFormed = true;
};

// Reads one item from pos and moves pos past its delimiter.
Item nextItem(QByteArrayView bytes, qsizetype &pos, bool endIsEndOfFile)
{
    const qsizetype n = bytes.size();
    while (pos < n && isPadding(bytes[pos]))
        ++pos;
    const qsizetype start = pos;
    Item item;
    if (pos < n && bytes[pos] == '"') {
        const qsizetype close = bytes.indexOf('"', pos + 1);
        if (close < 0) {
            // No closing quote: the rest of the bytes is the item.
            pos = n;
            item.wellFormed = false;
        } else {
            item.text = trimmed(bytes.sliced(pos + 1, close - pos - 1));
            pos = close + 1;
        }
        // Nothing but padding may stand between the closing quote and the delimiter.
        while (pos < n && bytes[pos] != ',' && !isLineEnd(bytes[pos])) {
            if (!isPadding(bytes[pos]))
                item.wellFormed = false;
            ++pos;
        }
    } else {
        while (pos < n && bytes[pos] != ',' && !isLineEnd(bytes[pos]))
            ++pos;
        item.text = trimmed(bytes.sliced(start, pos - start));
    }
    item.raw = trimmed(bytes.sliced(start, pos - start));

    if (pos >= n) {
        if (!endIsEndOfFile)
            item.wellFormed = false; // cut off: the rest of it was not read
    } else if (bytes[pos] == ',') {
        ++pos;
    } else if (bytes[pos] == '\r') {
        ++pos;
        if (pos < n && bytes[pos] == '\n')
            ++pos;
    } else {
        ++pos; // LF
    }
    return item;
}

} // namespace

Reading parsePalette(QByteArrayView bytes, bool endIsEndOfFile)
{
    Reading reading;
    reading.values.fill(kSlotGrey);
    qsizetype pos = 0;
    for (int i = 0; i < kSlots; ++i) {
        Fault fault = Fault::Missing;
        Item item;
        if (pos < bytes.size()) {
            item = nextItem(bytes, pos, endIsEndOfFile);
            ++reading.items;
            core::ColorValue value = 0;
            fault = item.wellFormed ? convert(item.text, &value) : Fault::NotANumber;
            if (fault == Fault::None)
                reading.values[i] = value;
        }
        if (fault == Fault::None)
            continue;
        ++reading.faultyItems;
        if (reading.firstFault < 0) {
            reading.firstFault = i;
            reading.fault = fault;
            reading.faultText = item.raw.toByteArray();
        }
    }
    return reading;
}

QByteArray formatPalette(const Values &values)
{
    QByteArray bytes;
    bytes.reserve(kSlots * 13);
    for (core::ColorValue value : values) {
        bytes += QByteArray::number(value);
        bytes += "\r\n";
    }
    return bytes;
}

QString errorText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("アクセスが拒否されました");
    case ENOSPC: return QStringLiteral("ディスクの空き容量が足りません");
    case EDQUOT: return QStringLiteral("ディスクの使用量の上限を超えました");
    case EROFS: return QStringLiteral("読み取り専用のファイルシステムです");
    case EFBIG: return QStringLiteral("ファイルが大きすぎます");
    case EISDIR: return QStringLiteral("ファイルではなくフォルダーです");
    case ENOENT: return QStringLiteral("ファイルまたはフォルダーがありません");
    case ENOTDIR: return QStringLiteral("途中の名前がフォルダーではありません");
    case EIO: return QStringLiteral("読み書きの途中でエラーが起きました");
    case ELOOP: return QStringLiteral("シンボリックリンクが多すぎます");
    case ENAMETOOLONG: return QStringLiteral("名前が長すぎます");
    case EMFILE:
    case ENFILE: return QStringLiteral("開いているファイルが多すぎます");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("ほかのプログラムが使用中です");
    case EEXIST: return QStringLiteral("同じ名前のファイルがすでにあります");
    case EXDEV: return QStringLiteral("別のドライブへは移せません");
    case EAGAIN: return QStringLiteral("いまは使えません。しばらくしてからもう一度試してください");
    case EINVAL: return QStringLiteral("この操作はできません");
    case ENXIO:
    case ENODEV: return QStringLiteral("デバイスがありません");
    case ENOMEM: return QStringLiteral("メモリが足りません");
    case ESTALE: return QStringLiteral("ネットワーク上のファイルが使えなくなりました");
    case ETIMEDOUT: return QStringLiteral("応答がないまま時間切れになりました");
    // The system's own text would be English: the number tells the rest.
    default: return QStringLiteral("システムのエラーです（番号 %1）").arg(error);
    }
}

namespace {

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

} // namespace

QString refusal(const QString &path)
{
    struct stat link{};
    if (lstat(encoded(path).constData(), &link) != 0)
        return {}; // nothing there yet, or not reachable: the open says why
    const uid_t user = geteuid();
    if (S_ISLNK(link.st_mode)) {
        if (link.st_uid != user)
            return QStringLiteral("このファイルはシンボリックリンクで、その持ち主はこのプログラムを"
                                  "実行しているユーザーではありません。");
        struct stat target{};
        if (stat(encoded(path).constData(), &target) != 0)
            return QStringLiteral("このファイルはシンボリックリンクで、リンク先がありません。");
        if (!S_ISREG(target.st_mode))
            return QStringLiteral("このファイルはシンボリックリンクで、リンク先が通常のファイルでは"
                                  "ありません。");
        if (target.st_uid != user)
            return QStringLiteral("このファイルはシンボリックリンクで、リンク先のファイルの持ち主は"
                                  "このプログラムを実行しているユーザーではありません。");
        return {};
    }
    if (S_ISDIR(link.st_mode))
        return QStringLiteral("ファイルではなくフォルダーです。");
    if (!S_ISREG(link.st_mode))
        return QStringLiteral("通常のファイルではありません（名前付きパイプやデバイスなど）。");
    return {};
}

FileStamp stampOf(const QString &path)
{
    FileStamp stamp;
    struct stat st{};
    if (stat(encoded(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

QString freeBackupName(const QString &path)
{
    for (int n = 1;; ++n) {
        const QString name = path + QStringLiteral(".bak") + (n == 1 ? QString() : QString::number(n));
        struct stat st{};
        // A dangling link holds its name too.
        if (lstat(encoded(name).constData(), &st) != 0 && errno == ENOENT)
            return name;
    }
}

QString existingBackupOf(const QString &path)
{
    struct stat original{};
    if (stat(encoded(path).constData(), &original) != 0 || !S_ISREG(original.st_mode))
        return {};
    const QFileInfo info(path);
    const QString base = info.fileName() + QStringLiteral(".bak");
    const QDir folder = info.absoluteDir();
    QByteArray bytes; // the original's, read once when a backup of its size turns up
    bool read = false;
    for (const QString &name : folder.entryList({base + QLatin1Char('*')},
                                                QDir::Files | QDir::Hidden | QDir::System)) {
        const QStringView number = QStringView(name).sliced(base.size());
        bool numbered = false;
        if (!number.isEmpty() && (number.toInt(&numbered) < 2 || !numbered))
            continue;
        const QString backup = folder.filePath(name);
        struct stat st{};
        if (lstat(encoded(backup).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        // A second name of the same file: what a save killed after keeping
        // the old file, but before replacing it, leaves.
        if (st.st_dev == original.st_dev && st.st_ino == original.st_ino)
            return backup;
        if (st.st_size != original.st_size || st.st_size > kMaxReadBytes)
            continue;
        if (!read) {
            QFile in(path);
            if (!in.open(QIODevice::ReadOnly))
                return {};
            bytes = in.read(kMaxReadBytes + 1);
            read = true;
        }
        QFile other(backup);
        if (other.open(QIODevice::ReadOnly) && other.read(kMaxReadBytes + 1) == bytes)
            return backup;
    }
    return {};
}

SmallFile readSmallFile(const QString &path, qint64 limit)
{
    SmallFile file;
    if (const QString why = refusal(path); !why.isEmpty()) {
        file.status = SmallFile::Status::Refused;
        file.error = why;
        return file;
    }
    // Non-blocking: whatever stands at the name by now, a FIFO cannot hold
    // the program up, and only a regular file is read.
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return file;
        file.status = SmallFile::Status::Unreadable;
        file.error = errorText(errno);
        return file;
    }
    struct stat st{};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        file.status = SmallFile::Status::Refused;
        file.error = QStringLiteral("通常のファイルではありません（名前付きパイプやデバイスなど）。");
        return file;
    }
    QByteArray bytes(limit + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            file.status = SmallFile::Status::Unreadable;
            file.error = errorText(error);
            return file;
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    bytes.truncate(got);
    file.status = bytes.size() > limit ? SmallFile::Status::TooLarge : SmallFile::Status::Read;
    if (file.status == SmallFile::Status::TooLarge)
        file.error = QStringLiteral("ファイルが大きすぎます（%1 バイトまで）。").arg(limit);
    file.bytes = std::move(bytes);
    return file;
}

FileReading readPaletteFile(const QString &path)
{
    FileReading file;
    file.reading.values.fill(kSlotGrey);
    SmallFile read = readSmallFile(path, kMaxReadBytes);
    switch (read.status) {
    case SmallFile::Status::Missing:
        return file;
    case SmallFile::Status::Refused:
        file.status = FileReading::Status::Refused;
        file.error = read.error;
        return file;
    case SmallFile::Status::Unreadable:
        file.status = FileReading::Status::Unreadable;
        file.error = read.error;
        return file;
    case SmallFile::Status::Read:
    case SmallFile::Status::TooLarge:
        break;
    }
    // Anything after the 40th item is ignored: only the first part is parsed.
    const bool whole = read.status == SmallFile::Status::Read;
    file.status = FileReading::Status::Read;
    file.reading = parsePalette(QByteArrayView(read.bytes).first(std::min<qsizetype>(read.bytes.size(),
                                                                                      kMaxReadBytes)),
                                whole);
    return file;
}

namespace {

bool ensureFolder(const QString &path, QString *error)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return true;
    *error = QStringLiteral("フォルダー %1 を作れません").arg(QDir::toNativeSeparators(folder));
    return false;
}

// A save's temporary file: ".tintelo-", ten letters and digits, ".tmp", in the
// target's folder. Its length does not depend on the target's name, so any
// name the folder allows can be saved to, and no user names a file so.
constexpr char kTemporaryPrefix[] = ".tintelo-";
constexpr char kTemporarySuffix[] = ".tmp";
constexpr int kTemporaryLetters = 10;

// Where each save notes its temporary file, and only the program writes.
QString recordFolder() { return desktop::stateFolder() + QStringLiteral("/saves"); }

QByteArray randomLetters()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray letters;
    for (int i = 0; i < kTemporaryLetters; ++i)
        letters += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return letters;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false; // a short write is followed by one that says why
        done += n;
    }
    return true;
}

// When the file was made, where the file system keeps it ("" when not): with
// the device and the inode, which a new file may take over once the old one
// is gone, it tells one file from any made later at that name.
QByteArray birthOf(int folder, const char *path, int flags)
{
    struct statx stx{};
    if (statx(folder, path, flags | AT_SYMLINK_NOFOLLOW, STATX_BTIME, &stx) != 0
        || !(stx.stx_mask & STATX_BTIME))
        return {};
    return QByteArray::number(qint64(stx.stx_btime.tv_sec)) + '.'
           + QByteArray::number(stx.stx_btime.tv_nsec);
}

QByteArray identity(const struct stat &st, const QByteArray &birth)
{
    QByteArray text = QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino));
    if (!birth.isEmpty())
        text += ' ' + birth;
    return text;
}

// The temporary file of one save, and the record that proves it the
// program's: written before the file is made, it names the file, and then its
// device, inode and time of making. The save holds a lock on the record while it runs; a
// record nobody holds is what a killed save left, and only the very file it
// names goes with it.
class Temporary
{
public:
    Temporary() = default;
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;
    ~Temporary() { discard(); }

    // A new file beside target, open for writing; false with errno set.
    bool create(const QString &target)
    {
        const QByteArray folder = encoded(QFileInfo(target).absolutePath());
        const QString records = recordFolder();
        // Without a record a killed save's file is never cleared, but the
        // save itself still goes ahead.
        bool recording = QDir().mkpath(records)
                         && chmod(encoded(records).constData(), 0700) == 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray letters = randomLetters();
            m_path = folder + '/' + kTemporaryPrefix + letters + kTemporarySuffix;
            if (recording) {
                m_record = encoded(records) + '/' + letters;
                m_recordFd = ::open(m_record.constData(),
                                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
                if (m_recordFd < 0 && errno == EEXIST)
                    continue;
                if (m_recordFd < 0) {
                    recording = false;
                } else {
                    (void)flock(m_recordFd, LOCK_EX | LOCK_NB);
                    if (!writeAll(m_recordFd, m_path + '\n')) {
                        dropRecord();
                        recording = false;
                    }
                }
            }
            m_fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          0600);
            if (m_fd < 0) {
                const int reason = errno;
                dropRecord();
                if (reason == EEXIST)
                    continue;
                m_path.clear(); // not ours: never to be removed
                errno = reason;
                return false;
            }
            struct stat st{};
            if (m_recordFd >= 0 && fstat(m_fd, &st) == 0)
                (void)writeAll(m_recordFd, identity(st, birthOf(m_fd, "", AT_EMPTY_PATH)) + '\n');
            return true;
        }
        m_path.clear();
        errno = EEXIST;
        return false;
    }

    int fd() const { return m_fd; }
    const QByteArray &path() const { return m_path; }

    // Closes the file, reporting the write's last errors; false with errno set.
    bool close()
    {
        const int fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0;
    }

    // The file has its final name: nothing is left to clear.
    void done()
    {
        m_path.clear();
        dropRecord();
    }

    // The save failed: the file goes, and its record.
    void discard()
    {
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
        if (!m_path.isEmpty())
            unlink(m_path.constData());
        m_path.clear();
        dropRecord();
    }

private:
    void dropRecord()
    {
        if (m_recordFd < 0)
            return;
        unlink(m_record.constData());
        ::close(std::exchange(m_recordFd, -1));
    }

    int m_fd = -1;
    int m_recordFd = -1;
    QByteArray m_path;
    QByteArray m_record;
};

// Clears what the record at name says a killed save left. False when the
// record must stay: its save still runs, or its file cannot be reached now
// (a drive not mounted, say).
bool clearRecorded(const QByteArray &name)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat record{};
    if (fstat(fd, &record) != 0 || !S_ISREG(record.st_mode) || record.st_uid != geteuid())
        return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // A save under way holds it. Where the file system has no locks, only
        // an old one is surely left over.
        if (errno == EWOULDBLOCK || time(nullptr) - record.st_mtim.tv_sec <= kStaleTemporarySeconds)
            return false;
    }
    QByteArray text(4 * PATH_MAX, Qt::Uninitialized);
    const ssize_t got = ::read(fd, text.data(), size_t(text.size()));
    text.truncate(got > 0 ? got : 0);
    const QList<QByteArray> lines = text.split('\n');
    const QByteArray path = lines.value(0);
    const QByteArray made = lines.value(1);
    if (!path.isEmpty() && !made.isEmpty()) {
        struct stat st{};
        if (lstat(path.constData(), &st) == 0) {
            // Only the very file the save made, not one put at its name since.
            if (S_ISREG(st.st_mode) && st.st_uid == geteuid()
                && identity(st, birthOf(AT_FDCWD, path.constData(), 0)) == made)
                unlink(path.constData());
        } else if (errno != ENOENT || !QFileInfo(QFile::decodeName(path)).absoluteDir().exists()) {
            return false;
        }
    }
    // The record goes only while it is still the one read (no save has made
    // a new one of that name meanwhile).
    struct stat now{};
    return stat(name.constData(), &now) == 0 && now.st_dev == record.st_dev
           && now.st_ino == record.st_ino && unlink(name.constData()) == 0;
}

} // namespace

void clearStaleTemporaries()
{
    const QDir folder(recordFolder());
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        clearRecorded(encoded(folder.filePath(name)));
}

namespace {

// What a file made by open(2) with 0666 gets: the process's umask applied.
mode_t newFileMode()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            bool ok = false;
            const uint mask = line.startsWith("Umask:") ? line.mid(6).trimmed().toUInt(&ok, 8) : 0;
            if (ok)
                return 0666 & ~mode_t(mask);
        }
    }
    const mode_t mask = umask(022); // read by setting it, and set back at once
    umask(mask);
    return 0666 & ~mask;
}

// The replaced file's permissions, except that a user who is not root never
// takes away their own reading of it: the program could not read its own
// palette back.
mode_t keptMode(mode_t old)
{
    const mode_t mode = old & 07777;
    return geteuid() == 0 ? mode : mode | S_IRUSR;
}

} // namespace

namespace {

// Replaces the file at path by bytes in one step (see writePaletteFile).
bool replaceAtOnce(const QString &path, const QByteArray &bytes, QString *error,
                   const QString &keepOldAs)
{
    if (const QString why = refusal(path); !why.isEmpty()) {
        *error = why;
        return false;
    }
    // The file replaced is the link's target, for a link that may be followed.
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.canonicalFilePath() : path;
    // Said before anything is made: the system's own refusal would not name the limit.
    if (const QString why = desktop::fileNameRefusal(target); !why.isEmpty()) {
        *error = why;
        return false;
    }
    if (!ensureFolder(target, error))
        return false;
    clearStaleTemporaries();

    struct stat old{};
    const bool exists = stat(encoded(target).constData(), &old) == 0;
    Temporary temporary;
    if (!temporary.create(target)) {
        *error = errorText(errno);
        return false;
    }
    const int fd = temporary.fd();
    auto fail = [&](int reason) {
        temporary.discard();
        *error = errorText(reason);
        return false;
    };
    if (!writeAll(fd, bytes) || fsync(fd) != 0)
        return fail(errno);
    // The temporary is private while it is written; the file it becomes has
    // the old file's permissions, even none at all for root, or those of any
    // new file.
    if (fchmod(fd, exists ? keptMode(old.st_mode) : newFileMode()) != 0)
        return fail(errno);
    // Root keeps a user's file that user's.
    if (exists && geteuid() == 0 && (old.st_uid != 0 || old.st_gid != 0)
        && fchown(fd, old.st_uid, old.st_gid) != 0)
        return fail(errno);
    if (!temporary.close())
        return fail(errno);

    bool movedAside = false;
    if (exists && !keepOldAs.isEmpty()) {
        // A second name for the old file: nothing is copied, and an existing
        // backup makes it fail rather than be replaced.
        if (link(encoded(target).constData(), encoded(keepOldAs).constData()) != 0) {
            int reason = errno;
            if (reason != EEXIST
                && renameat2(AT_FDCWD, encoded(target).constData(), AT_FDCWD,
                             encoded(keepOldAs).constData(), RENAME_NOREPLACE)
                       == 0) {
                movedAside = true;
                reason = 0;
            } else if (reason != EEXIST) {
                reason = errno;
            }
            if (reason != 0) {
                temporary.discard();
                *error = QStringLiteral("元のファイルを %1 として残せませんでした（%2）")
                             .arg(QDir::toNativeSeparators(keepOldAs), errorText(reason));
                return false;
            }
        }
    }
    if (rename(temporary.path().constData(), encoded(target).constData()) != 0) {
        const int reason = errno;
        temporary.discard();
        if (movedAside)
            rename(encoded(keepOldAs).constData(), encoded(target).constData());
        *error = errorText(reason);
        return false;
    }
    temporary.done();
    return true;
}

} // namespace

bool writePaletteFile(const QString &path, const Values &values, QString *error,
                      const QString &keepOldAs)
{
    return replaceAtOnce(path, formatPalette(values), error, keepOldAs);
}

bool writeFileAtOnce(const QString &path, const QByteArray &bytes, QString *error,
                     const QString &keepOldAs)
{
    return replaceAtOnce(path, bytes, error, keepOldAs);
}

FileReading PaletteStore::load(const QString &path, const QString &fallback)
{
    m_path = path;
    m_readFrom = path;
    m_unsaved.reset();
    FileReading file = readPaletteFile(path);
    if (file.status == FileReading::Status::Missing && !fallback.isEmpty() && fallback != path) {
        FileReading start = readPaletteFile(fallback);
        if (start.status != FileReading::Status::Missing) {
            m_readFrom = fallback;
            file = start;
        }
    }
    m_refused = m_readFrom == path && file.status == FileReading::Status::Refused;
    // What saves killed in an earlier run left behind, here or wherever they wrote.
    clearStaleTemporaries();
    m_stamp = stampOf(path);
    // Only a file of its own is kept aside before it is replaced, and only
    // once: a backup that holds it already stays the one.
    m_keepOldAs.clear();
    m_keptAlreadyAs.clear();
    if (m_readFrom == path && file.malformed() && !m_refused) {
        m_keptAlreadyAs = existingBackupOf(path);
        if (m_keptAlreadyAs.isEmpty())
            m_keepOldAs = freeBackupName(path);
    }
    return file;
}

PaletteStore::Save PaletteStore::save(Values &values, QString *error, QString *keptAs)
{
    keptAs->clear();
    if (const QString why = refusal(m_path); !why.isEmpty()) {
        if (m_refused)
            return Save::Refused;
        *error = why;
        return Save::Failed;
    }
    if (const FileStamp now = stampOf(m_path); !(now == m_stamp) && now.exists) {
        // Another program saved meanwhile: its palette, with this window's
        // changes on top.
        const FileReading there = readPaletteFile(m_path);
        if (there.status == FileReading::Status::Read && there.reading.ok()) {
            for (int i = 0; i < kSlots; ++i) {
                if (!m_unsaved.test(size_t(i)))
                    values[size_t(i)] = there.reading.values[size_t(i)];
            }
            m_keepOldAs.clear();
        } else if (there.malformed() && m_keepOldAs.isEmpty()
                   && existingBackupOf(m_path).isEmpty()) {
            m_keepOldAs = freeBackupName(m_path);
        }
    }
    // The name chosen at start-up may have been taken since.
    struct stat st{};
    if (!m_keepOldAs.isEmpty() && lstat(encoded(m_keepOldAs).constData(), &st) == 0)
        m_keepOldAs = freeBackupName(m_path);
    const bool keeping = !m_keepOldAs.isEmpty() && stampOf(m_path).exists;
    if (!writePaletteFile(m_path, values, error, m_keepOldAs))
        return Save::Failed;
    if (keeping)
        *keptAs = m_keepOldAs;
    m_keepOldAs.clear();
    m_refused = false;
    m_unsaved.reset();
    m_stamp = stampOf(m_path);
    return Save::Saved;
}

} // namespace palette
