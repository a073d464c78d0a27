// The shell's JSON node reader (server-configuration documents, remote tables, packet bodies).
#include "fuzz/FuzzSupport.h"
#include "hub/JsonNode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bingo::fuzz::Expect([&] { bingo::JsonNode::Parse(bingo::fuzz::Text(data, size)); });
    return 0;
}
