#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tessaro::core::collections {

// An array-backed stack that grows by doubling and never shrinks. `Pop` clears the slot it leaves,
// so the stack holds no stale item. Enumeration runs from the bottom (the oldest item) to the top
// over the live stack, by index: a push or pop during the walk shows in what is yielded and never
// reads past the items. No locking of its own.
template <class T>
class FastStack {
public:
    static constexpr std::int32_t DefaultCapacity = 4;
    static constexpr std::int32_t ResizingFactor = 2;

    // Holds the stack, an index and the current item. After the last item, the current item is the
    // type's default value.
    class FastStackEnumator {
    public:
        explicit FastStackEnumator(const FastStack& stack) : stack_(&stack) {}
        bool MoveNext() {
            if (index_ < stack_->Count()) {
                current_ = stack_->ItemAt(index_++);
                return true;
            }
            current_ = T{};
            return false;
        }
        const T& Current() const { return current_; }
        void Reset() {
            index_ = 0;
            current_ = T{};
        }

    private:
        const FastStack* stack_;
        std::int32_t index_ = 0;
        T current_{};
    };

    // The range-for form of the same walk; it ends once the index reaches the live count.
    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(const FastStack& stack) : stack_(&stack) {}
        T operator*() const { return stack_->ItemAt(index_); }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        void operator++(int) { ++index_; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) {
            return it.index_ >= it.stack_->Count();
        }

    private:
        const FastStack* stack_ = nullptr;
        std::int32_t index_ = 0;
    };

    FastStack() : FastStack(DefaultCapacity) {}
    // Growth multiplies the capacity, so it must be at least 1.
    explicit FastStack(std::int32_t capacity) {
        if (capacity < 1) throw std::invalid_argument("FastStack: capacity must be at least 1");
        _buffer.resize(static_cast<std::size_t>(capacity));
    }

    std::int32_t Count() const { return _numberOfItems; }
    std::int32_t Capacity() const { return static_cast<std::int32_t>(_buffer.size()); }

    void Push(T item) {
        if (_numberOfItems == Capacity()) Grow();
        _buffer[static_cast<std::size_t>(_numberOfItems++)] = std::move(item);
    }
    // The top item; the default value on an empty stack.
    T Pop() {
        if (_numberOfItems == 0) return T{};
        return std::exchange(_buffer[static_cast<std::size_t>(--_numberOfItems)], T{});
    }
    bool Contains(const T& item) const {
        const auto used = _buffer.begin() + _numberOfItems;
        return std::find(_buffer.begin(), used, item) != used;
    }
    // Keeps the buffer's length.
    void Clear() {
        std::fill(_buffer.begin(), _buffer.begin() + _numberOfItems, T{});
        _numberOfItems = 0;
    }

    // The item at `index` from the bottom; the default value past the top.
    T ItemAt(std::int32_t index) const {
        if (index < 0 || index >= _numberOfItems) return T{};
        return _buffer[static_cast<std::size_t>(index)];
    }

    FastStackEnumator GetEnumerator() const { return FastStackEnumator(*this); }
    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

private:
    void Grow() {
        std::vector<T> larger(_buffer.size() * ResizingFactor);
        std::move(_buffer.begin(), _buffer.end(), larger.begin());
        _buffer.swap(larger);
    }

    std::vector<T> _buffer;
    std::int32_t _numberOfItems = 0;
};

}  // namespace tessaro::core::collections
