// Freed memory handed back: a screen-sized block freed below the C library's
// raised mapping threshold stays resident until returnFreedMemory().
#include "desktop/freememory.h"
#include "resident.h"

#include <QTest>

#include <cstdlib>
#include <cstring>

namespace {

// A 4K screen's picture, every page touched.
constexpr size_t kScreenBytes = size_t(3840) * 2160 * 4;

// Seen from outside, so that the compiler cannot leave out a block that is
// only filled and freed.
void *volatile lastBlock = nullptr;

void *touched(size_t bytes)
{
    void *block = std::malloc(bytes);
    if (block)
        std::memset(block, 0x5A, bytes);
    lastBlock = block;
    return lastBlock;
}

} // namespace

class TestFreeMemory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void freedScreenGoesBack();
};

void TestFreeMemory::freedScreenGoesBack()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer's allocator keeps freed memory in quarantine");
#endif
    // A block a little larger is mapped on its own, and its free raises the
    // threshold above a screen's size (as the capture's own buffers do in a
    // pick): the screen's picture then comes from the heap.
    std::free(touched(kScreenBytes + (size_t(256) << 10)));
    const qint64 before = residentBytes();
    QVERIFY(before > 0);
    void *second = touched(kScreenBytes);
    QVERIFY(second);
    QVERIFY(residentBytes() > before + qint64(kScreenBytes / 2));
    std::free(second);
    desktop::returnFreedMemory();
    const qint64 after = residentBytes();
    QVERIFY2(after < before + (qint64(2) << 20),
             qPrintable(QStringLiteral("%1 MiB before, %2 MiB after")
                            .arg(before >> 20)
                            .arg(after >> 20)));
}

QTEST_GUILESS_MAIN(TestFreeMemory)
#include "tst_freememory.moc"
