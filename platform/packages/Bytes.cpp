/*
 * Views a byte vector as characters and returns a trimmed copy that owns its text.
 */
#include "platform/packages/Bytes.h"

#include <string_view>

#include "platform/engine/Blanks.h"

namespace pkg {

std::string TrimmedText(const Bytes& bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return std::string(engine::TrimBlanks(text));
}

}  // namespace pkg
