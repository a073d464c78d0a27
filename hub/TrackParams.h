#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bingo {

// The parameters of an analytics event with integer values, written as JSON numbers.
using TrackIntParams = std::vector<std::pair<std::string, std::int32_t>>;

// The parameters of an analytics event: text keys to text values, kept in the order they were first
// set, so that the JSON sent lists them in that order.
class TrackParams {
public:
    using Entry = std::pair<std::string, std::string>;

    TrackParams() = default;
    TrackParams(std::initializer_list<Entry> entries);

    // Replaces the value of a key in place, or appends the key.
    void Set(std::string key, std::string value);
    // Appends the key only when it is new; true when it was added.
    bool Add(std::string key, std::string value);
    const std::string* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    void Clear() { entries_.clear(); }
    void Reserve(std::size_t capacity) { entries_.reserve(capacity); }
    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    // A compact JSON object, entries in order, values as strings.
    std::string ToJson() const;
    // The same for integer values, written as numbers.
    static std::string ToJson(const TrackIntParams& values);

    friend bool operator==(const TrackParams&, const TrackParams&) = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace bingo
