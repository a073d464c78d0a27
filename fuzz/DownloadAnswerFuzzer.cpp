// The head of a resumed download's GET answer, judged against the partial file before any body byte
// lands in it. Lines: status, bytes held, length the HEAD answer announced, "Content-Range",
// "Content-Length"; a header line the input does not reach is a header the answer did not send.
#include <charconv>

#include "fuzz/FuzzSupport.h"
#include "updater/DownloadAnswer.h"

namespace {

template <class Number>
Number Read(std::optional<std::string_view> field) {
    Number value{};
    if (field) std::from_chars(field->data(), field->data() + field->size(), value);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto fields = bingo::fuzz::Fields(bingo::fuzz::Text(data, size), 5);
    bingo::DownloadAnswer::Judge(Read<long>(fields[0]), fields[3], Read<std::uint64_t>(fields[1]),
                                 Read<std::uint64_t>(fields[2]));
    bingo::DownloadAnswer::ParseLength(fields[4]);
    return 0;
}
