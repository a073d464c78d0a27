/*
 * Pins the clock before each log test, resets the log writer after it, and reads log files back as
 * lines.
 */
#include "tests/hub/log/LogFixture.h"

#include "hub/log/FileUtility.h"
#include "hub/log/MiniLogger.h"
#include "tests/hub/log/LogTime.h"

namespace bingo::testing {

LogFixture::LogFixture() { SetNow(Utc(2026, 12, 18, 9, 15, 2, 347)); }

void LogFixture::TearDown() {
    MiniLogger::ResetForTesting();
    EngineFixture::TearDown();
}

std::vector<std::string> LogFixture::Lines(const std::filesystem::path& file) {
    const std::string text = FileUtility::ReadFile(file);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final line feed adds no empty entry: "a\nb\n" and "a\nb" both give a and b, while "a\n\nb"
    // keeps the empty line between them.
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace bingo::testing
