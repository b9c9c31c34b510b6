#include "PlatformCore/FreedMemory.h"

#include "TestSupport/ChildPeak.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::size_t residentBytes() {
    std::size_t pages = 0;
    std::size_t resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Many small records, as a document's model is made of, dropped: their memory goes back
// once the program asks, though the heap keeps it on its own.
TEST(FreedMemory, TheRecordsOfADroppedDocumentGoBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps its own memory";
#endif
    const TestSupport::ChildPeak run = TestSupport::runInChild([] {
        const std::size_t before = residentBytes();
        {
            std::vector<std::unique_ptr<std::string>> records;
            for (int i = 0; i < 1'000'000; ++i) records.push_back(std::make_unique<std::string>(100, 'x'));
        }
        Platform::returnFreedMemory();
        return residentBytes() < before + (std::size_t{32} << 20);
    });
    EXPECT_TRUE(run.passed);
    EXPECT_GT(run.peakGrowthBytes, std::size_t{100} << 20);
}

} // namespace
