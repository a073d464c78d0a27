#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace bingo {

// A correlation token, "d.hh:mm:ss" (".fffffff", the 100 ns units, only when not zero) then "_" and
// the correlation number, e.g. "20805.09:40:00.1234560_17". Held in place: one is made for every
// message sent, and making one allocates nothing.
class PassthroughToken {
public:
    // "-106751.23:47:16.8547758_2147483647", the longest, has 35 characters.
    static constexpr std::size_t kCapacity = 40;

    // The time part of tokens, written once for all the tokens of one clock reading.
    class Time {
    public:
        Time() = default;
        // `elapsed` since 1 January 1970 (UTC).
        explicit Time(std::chrono::nanoseconds elapsed);
        std::string_view View() const { return {text_.data(), size_}; }

    private:
        friend class PassthroughToken;
        void Put(char c) { text_[size_++] = c; }
        void PutTwoDigits(std::int64_t value);

        std::array<char, 24> text_{};  // "-106751.23:47:16.8547758"
        std::uint8_t size_ = 0;
    };

    PassthroughToken() = default;
    PassthroughToken(const Time& time, std::int32_t number);
    // A token as it came back from a peer; std::length_error when it does not fit.
    explicit PassthroughToken(std::string_view text);

    std::string_view View() const { return {text_.data(), size_}; }
    std::string ToString() const { return std::string(View()); }
    bool operator==(std::string_view text) const { return View() == text; }
    bool operator==(const PassthroughToken& other) const { return View() == other.View(); }

private:
    std::array<char, kCapacity> text_{};
    std::uint8_t size_ = 0;
};

}  // namespace bingo
