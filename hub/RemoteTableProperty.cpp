/*
 * Converts a property's text into the C++ value that its type text calls for. GetValue picks the
 * element type, ReadNumbers picks the shape (one number, a list or a list of lists), and the list
 * readers split the text into pieces for ReadNumber. Types are matched by searching for
 * substrings, so the order of the tests decides the result when several would match.
 */
#include "hub/RemoteTableProperty.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "core/InvariantText.h"
#include "core/NumberText.h"

namespace bingo {

namespace {

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Keeps empty pieces, so "a,,b" gives three and an empty text gives one empty piece; the result is
// never an empty vector.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        pieces.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

// `from` must not be empty: an empty text is found at every position and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Steps over the inserted text, so it is not searched again.
        at += to.size();
    }
    return text;
}

std::string RemoveAll(std::string text, char removed) {
    std::erase(text, removed);
    return text;
}

// Numbers as the platform reads them by default: white space around, an optional sign, "." as the
// decimal point.
template <class Number>
Number ReadNumber(std::string_view text) {
    return NumberText::Read<Number>(text);
}

template <class Number>
google::protobuf::RepeatedField<Number> ReadList(std::string_view text) {
    google::protobuf::RepeatedField<Number> list;
    for (const std::string& piece : Split(text, ',')) list.Add(ReadNumber<Number>(piece));
    return list;
}

// "[[1, 2], [3]]" -> "1,2|3" -> rows of numbers.
template <class Number>
std::vector<google::protobuf::RepeatedField<Number>> ReadList2D(const std::string& text) {
    // The order matters. Without spaces the text is "[[1,2],[3]]", then "1,2],3]]", then "1,2|3]]"
    // and last "1,2|3". The closing brackets must outlive the "]," step, since they tell a comma
    // between rows from one between numbers.
    std::string rewritten = RemoveAll(text, ' ');
    rewritten = RemoveAll(std::move(rewritten), '[');
    rewritten = ReplaceAll(std::move(rewritten), "],", "|");
    rewritten = RemoveAll(std::move(rewritten), ']');
    std::vector<google::protobuf::RepeatedField<Number>> rows;
    for (const std::string& row : Split(rewritten, '|')) rows.push_back(ReadList<Number>(row));
    return rows;
}

template <class Number>
RemoteTableProperty::Value ReadNumbers(const std::string& lowerType, const std::string& text,
                                       bool& isList2D) {
    // Must come before the plain "repeated" test, which would match this type text too. The flag
    // is set before converting, so it stays set even if a number then throws.
    if (Contains(lowerType, "repeated repeated")) {
        isList2D = true;
        return ReadList2D<Number>(text);
    }
    if (Contains(lowerType, "repeated")) return ReadList<Number>(text);
    return ReadNumber<Number>(text);
}

}  // namespace

RemoteTableProperty::Value RemoteTableProperty::GetValue(std::string_view /*tableName*/) {
    const std::string lowerType = InvariantText::ToLower(type);
    if (Contains(lowerType, "int32")) return ReadNumbers<std::int32_t>(lowerType, value, isList2D);
    if (Contains(lowerType, "string")) {
        if (!Contains(lowerType, "repeated")) return value;
        TextList texts;
        // Pieces are not trimmed: "a, b" gives "a" and " b". A "repeated repeated" text type also
        // ends here, as one flat list.
        for (std::string& piece : Split(value, ',')) texts.Add(std::move(piece));
        return texts;
    }
    if (Contains(lowerType, "float")) return ReadNumbers<float>(lowerType, value, isList2D);
    return value;
}

}  // namespace bingo
