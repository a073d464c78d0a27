#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/web/HugePages.h"
#include "platform/web/TransferInbox.h"
#include "tests/support/Bytes.h"

namespace {

using bingo::testing::SampleBytes;
using web::TransferInbox;

struct BodyCase {
    const char* name;
    std::size_t size;
    bool announced;  // with a Content-Length
};

// Every byte lands where it belongs, in odd-sized pieces published between them, whether the body
// comes into its announced room (a large one asks for huge pages) or in batches.
TEST(TransferInboxTest, TheBodyArrivesWholeAndInOrder) {
    const BodyCase cases[] = {
        {"small announced", 1000, true},
        {"room with huge pages", web::kHugePageRoom + 12345, true},
        {"small in batches", 1000, false},
        {"large in batches", web::kHugePageRoom + 12345, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::vector<std::uint8_t> body = SampleBytes(test.size, 3);
        TransferInbox inbox(64u << 20, {});
        inbox.BeginHead(200, "OK");
        if (test.announced) inbox.AddHeader("Content-Length", std::to_string(test.size));

        const std::uint8_t* room = nullptr;
        for (std::size_t at = 0; at < body.size();) {
            const std::size_t piece = std::min<std::size_t>(100'003, body.size() - at);
            ASSERT_TRUE(inbox.AddBody(reinterpret_cast<const char*>(body.data() + at), piece));
            inbox.Publish();
            const auto seen = inbox.Body();
            ASSERT_EQ(seen.size(), at + piece);
            ASSERT_TRUE(std::equal(seen.begin() + static_cast<std::ptrdiff_t>(at), seen.end(),
                                   body.begin() + static_cast<std::ptrdiff_t>(at)));
            at += piece;
            if (test.announced) {
                if (room == nullptr) room = seen.data();
                ASSERT_EQ(seen.data(), room);  // the room never moves
            }
        }
        EXPECT_EQ(inbox.TakeBody(), body);
    }
}

// The kernel's flags of the mapping that holds `address` ("VmFlags" in /proc/self/smaps).
std::string FlagsOfMappingAt(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-') inside = from <= at && at < to;
        if (inside && line.starts_with("VmFlags:")) return line;
    }
    return {};
}

// The advice covers the whole pages inside the range and no page only partly in it.
TEST(HugePagesTest, TheWholePagesInsideTheRangeAreAdvised) {
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage"))
        GTEST_SKIP() << "no transparent huge pages here";
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t size = 16 * page;
    void* const mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* const base = static_cast<std::uint8_t*>(mapped);

    web::AdviseHugePages(base + 1, page - 2);  // within one page: nothing to advise
    EXPECT_EQ(FlagsOfMappingAt(base).find(" hg"), std::string::npos);
    web::AdviseHugePages(base + 100, size - 200);
    EXPECT_EQ(FlagsOfMappingAt(base).find(" hg"), std::string::npos);
    EXPECT_NE(FlagsOfMappingAt(base + page).find(" hg"), std::string::npos);
    EXPECT_NE(FlagsOfMappingAt(base + size - page - 1).find(" hg"), std::string::npos);
    EXPECT_EQ(FlagsOfMappingAt(base + size - 1).find(" hg"), std::string::npos);
    ::munmap(mapped, size);
}

}  // namespace
