#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/web/Request.h"

namespace web {

// Answers requests for local files: only files under the streaming-assets root are served, so a
// fetched address can never read elsewhere on the device.
class LocalFiles {
public:
    struct Answer {
        RequestState state = RequestState::Error;
        std::optional<Response> response;
        std::string error;
    };

    static Answer Read(const std::filesystem::path& file, const std::filesystem::path& root, Method method,
                       std::size_t maxBodySize);
    // True when `file`, with every link and ".." resolved, lies inside `root`.
    static bool IsInside(const std::filesystem::path& file, const std::filesystem::path& root);
};

}  // namespace web
