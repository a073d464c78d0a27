// Names found in the log folder, read as days ("yyyy-MM-dd") to choose which day folders survive a
// start; a name that reads as a day is the name that day is written with.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "hub/log/DateTimeUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view name = bingo::fuzz::Text(data, size);
    const auto day = bingo::DateTimeUtil::ParseYearMonthDay(name);
    if (day && bingo::DateTimeUtil::LocalYearMonthDay(*day) != name) std::abort();
    return 0;
}
