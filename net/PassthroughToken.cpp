#include "net/PassthroughToken.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace bingo {

PassthroughToken::Time::Time(std::chrono::nanoseconds elapsed) {
    std::int64_t ticks = elapsed.count() / 100;
    if (ticks < 0) {
        Put('-');
        ticks = -ticks;
    }
    constexpr std::int64_t kPerSecond = 10'000'000;
    constexpr std::int64_t kPerDay = kPerSecond * 86'400;
    size_ = static_cast<std::uint8_t>(
        std::to_chars(text_.data() + size_, text_.data() + text_.size(), ticks / kPerDay).ptr - text_.data());
    Put('.');
    const std::int64_t seconds = (ticks % kPerDay) / kPerSecond;
    PutTwoDigits(seconds / 3600);
    Put(':');
    PutTwoDigits(seconds / 60 % 60);
    Put(':');
    PutTwoDigits(seconds % 60);
    if (std::int64_t fraction = ticks % kPerSecond; fraction != 0) {
        Put('.');
        for (int i = 6; i >= 0; --i, fraction /= 10)
            text_[size_ + i] = static_cast<char>('0' + fraction % 10);
        size_ += 7;
    }
}

void PassthroughToken::Time::PutTwoDigits(std::int64_t value) {
    Put(static_cast<char>('0' + value / 10));
    Put(static_cast<char>('0' + value % 10));
}

PassthroughToken::PassthroughToken(const Time& time, std::int32_t number) {
    // The whole buffer of the time part, a copy of fixed size, then the number after its text.
    std::copy(time.text_.begin(), time.text_.end(), text_.begin());
    char* at = text_.data() + time.size_;
    *at++ = '_';
    size_ =
        static_cast<std::uint8_t>(std::to_chars(at, text_.data() + text_.size(), number).ptr - text_.data());
}

PassthroughToken::PassthroughToken(std::string_view text) {
    if (text.size() > kCapacity) throw std::length_error("a correlation token is at most 40 characters");
    std::copy(text.begin(), text.end(), text_.data());
    size_ = static_cast<std::uint8_t>(text.size());
}

}  // namespace bingo
