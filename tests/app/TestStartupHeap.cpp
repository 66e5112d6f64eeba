// The heap start-up grows into: on huge pages while the window comes up, the
// allocator's usual thresholds afterwards.
#include "app/StartupHeap.h"

#include <QFile>
#include <QtTest>

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr std::size_t windowImage = 796 * 796 * 4;
constexpr std::uintptr_t hugePage = 2 << 20;

// The flags of the mapping that holds `address`, as /proc/self/smaps names
// them; empty if no mapping holds it.
std::string mappingFlags(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        const auto dash = line.find('-');
        const auto space = line.find(' ');
        if (dash != std::string::npos && space != std::string::npos && dash < space
            && line.find_first_not_of("0123456789abcdef") == dash) {
            const auto from = std::stoull(line.substr(0, dash), nullptr, 16);
            const auto to = std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16);
            inside = from <= at && at < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line.substr(8) + ' ';
        }
    }
    return {};
}

std::size_t mappedBlocks()
{
    return mallinfo2().hblks;
}

} // namespace

class TestStartupHeap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startUpGrowsIntoHugePages()
    {
        if (!QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage")))
            QSKIP("The kernel has no transparent huge pages");
        // A free block in the heap, larger than any filler up to a boundary:
        // it must not take the filler's place.
        mallopt(M_MMAP_THRESHOLD, 4 << 20);
        void* freed = std::malloc(hugePage + 4096);
        void* pin = std::malloc(64);
        std::free(freed);

        StartupHeap::reserve();
        const std::size_t mapped = mappedBlocks();
        void* image = std::malloc(windowImage);
        QVERIFY(image);
        // From the heap's room, not from a mapping of its own, and on the
        // first huge-page boundary: nothing of it stands on small pages.
        QCOMPARE(mappedBlocks(), mapped);
        QCOMPARE(reinterpret_cast<std::uintptr_t>(image) % hugePage, std::uintptr_t(0));
        QVERIFY2(mappingFlags(image).find(" hg ") != std::string::npos, mappingFlags(image).c_str());
        std::free(image);
        std::free(pin);
    }

    void releaseHandsLargeBlocksBackToMappings()
    {
        StartupHeap::reserve();
        StartupHeap::release();
        // Larger than any free block the heap may keep from start-up.
        const std::size_t mapped = mappedBlocks();
        void* block = std::malloc(24 << 20);
        QVERIFY(block);
        QCOMPARE(mappedBlocks(), mapped + 1);
        std::free(block);
        QCOMPARE(mappedBlocks(), mapped);
    }
};

QTEST_GUILESS_MAIN(TestStartupHeap)
#include "TestStartupHeap.moc"
