#pragma once

#include <memory>
#include <string>

#include "assets/bundle/BundleFile.h"

namespace bingo {

// A bundle file read over frames: the read happens at the first poll, a frame after the load began,
// so callers see the asynchronous order (nothing completes inside the call that starts it).
class AsyncBundleLoad {
public:
    explicit AsyncBundleLoad(std::string path) : path_(std::move(path)) {}

    // Reads the file when not done yet; afterwards done.
    void Poll();
    bool IsDone() const { return done_; }
    // The bundle, or null when the file could not be read (`Error` says why).
    std::shared_ptr<BundleFile> TakeBundle() { return std::move(bundle_); }
    const std::string& Error() const { return error_; }

private:
    std::string path_;
    bool done_ = false;
    std::shared_ptr<BundleFile> bundle_;
    std::string error_;
};

}  // namespace bingo
