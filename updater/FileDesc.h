#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace bingo {

// One manifest entry: a file, its size, its content hash and its remote name.
class FileDesc {
public:
    static constexpr std::string_view kTypeName = "FileDesc";

    FileDesc() = default;
    FileDesc(const FileDesc& info) = default;
    FileDesc& operator=(const FileDesc& info) = default;
    virtual ~FileDesc() = default;

    // An entry from the manifest parser's shared pool with the same four fields.
    std::shared_ptr<FileDesc> Clone() const;
    void CopyTo(FileDesc& other) const;
    // `RN` in the form used in URLs: each "/"-separated segment percent-encoded (every "#" written
    // "%23").
    std::string GetRNUTF8() const;

    std::string N;       // file name, the manifest key and the relative local path
    std::int32_t S = 0;  // size in bytes
    std::string H;       // content hash as the manifest's producer wrote it
    std::string RN;      // remote name: the whole manifest value, name#size#hash
};

}  // namespace bingo
