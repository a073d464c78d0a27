#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bingo {

// The header set of the packet requests, in the order the names were first set. Names match without
// regard to case and keep the spelling they were first set with, so a custom "content-type" replaces
// the common "Content-Type" instead of adding a second line.
class HttpHeaderMap {
public:
    using Entry = std::pair<std::string, std::string>;

    // Adds the name, or replaces the value of the name already there.
    void Set(std::string_view name, std::string value);
    void Remove(std::string_view name);
    // The value, or null.
    const std::string* Get(std::string_view name) const;
    void Clear() { entries_.clear(); }

    const std::vector<Entry>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace bingo
