#pragma once

#include "platform/engine/AtomicFileWriter.h"

namespace bingo {

// The platform's one-step file writer under the name the layers above use.
using AtomicFileWriter = engine::AtomicFileWriter;

}  // namespace bingo
