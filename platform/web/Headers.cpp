/*
 * Keeps header fields as a list of name and value pairs in which a name may occur more than once.
 * Lookup and removal walk the list and compare names with NamesEqual. Adding checks nothing, so a
 * caller that takes fields from outside runs IsValidName and IsValidValue first.
 */
#include "platform/web/Headers.h"

#include <algorithm>
#include <cctype>

namespace web {

using namespace std::string_view_literals;

namespace {

bool IsTokenChar(unsigned char c) {
    if (std::isalnum(c) != 0) return true;
    constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
    return kSymbols.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

void Headers::Add(std::string name, std::string value) {
    entries_.emplace_back(std::move(name), std::move(value));
}

void Headers::Set(std::string name, std::string value) {
    // The new field goes to the end, not to the old place: setting A in the list A, B gives B, A.
    Remove(name);
    Add(std::move(name), std::move(value));
}

void Headers::Remove(std::string_view name) {
    std::erase_if(entries_, [name](const Entry& entry) { return NamesEqual(entry.first, name); });
}

bool Headers::Has(std::string_view name) const { return Get(name).has_value(); }

std::optional<std::string> Headers::Get(std::string_view name) const {
    for (const auto& [key, value] : entries_) {
        if (NamesEqual(key, name)) return value;
    }
    return std::nullopt;
}

std::vector<std::string> Headers::GetAll(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [key, value] : entries_) {
        if (NamesEqual(key, name)) values.push_back(value);
    }
    return values;
}

bool Headers::IsValidName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(),
                                        [](char c) { return IsTokenChar(static_cast<unsigned char>(c)); });
}

bool Headers::IsValidValue(std::string_view value) {
    // The sv suffix keeps the NUL in the search set; as a plain C string the set would end before
    // it.
    return value.find_first_of("\r\n\0"sv) == std::string_view::npos;
}

bool Headers::NamesEqual(std::string_view a, std::string_view b) {
    // Equal sizes are checked first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace web
