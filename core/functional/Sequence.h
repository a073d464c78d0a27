#pragma once

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace tessaro::core::functional {

// A lazy sequence: nothing runs until it is walked, and every walk starts afresh from `start`, which
// returns the function that yields the next item (none at the end). Walked once with range-for.
template <class T>
class Sequence {
public:
    using Next = std::function<std::optional<T>()>;
    using Start = std::function<Next()>;

    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(Next next) : next_(std::make_shared<Next>(std::move(next))) { Advance(); }
        const T& operator*() const { return *current_; }
        Iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) {
            return !it.current_.has_value();
        }

    private:
        void Advance() { current_ = (*next_)(); }
        std::shared_ptr<Next> next_;
        std::optional<T> current_;
    };

    explicit Sequence(Start start) : start_(std::move(start)) {}

    Iterator begin() const { return Iterator(start_()); }
    std::default_sentinel_t end() const { return {}; }

private:
    Start start_;
};

namespace detail {

// Keeps a sequence's source: a named container is referred to (it must outlive the sequence, and
// changes to it show), a temporary is moved into the sequence.
template <class Range>
auto HoldSource(Range&& range) {
    if constexpr (std::is_lvalue_reference_v<Range>) {
        return std::shared_ptr<std::remove_reference_t<Range>>(std::shared_ptr<void>(), &range);
    } else {
        return std::make_shared<const std::remove_cvref_t<Range>>(std::forward<Range>(range));
    }
}

template <class Range>
using ItemOf = std::remove_cvref_t<decltype(*std::begin(std::declval<Range&>()))>;

}  // namespace detail

}  // namespace tessaro::core::functional
