#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "devserver/DevServer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace bingo::testing {

// An engine on a manual clock with the development server beside it, publishing a fresh content
// folder. Add routes before the server starts: explicitly with `StartServer`, or on the first `Url`.
class DevServerFixture : public EngineFixture {
protected:
    DevServerFixture();
    ~DevServerFixture() override;

    devserver::DevServer& Server() { return server_; }
    void StartServer();
    // The server's URL for `path`, starting the server when it is not running yet.
    std::string Url(std::string_view path);

    // Writes a file into the published content folder / into the engine's streaming assets.
    void WriteContent(const std::string& relative, std::string_view bytes);
    std::filesystem::path WriteStreamingAsset(const std::string& relative, std::string_view bytes);
    std::filesystem::path StreamingAssets();

    // Runs frames of `frameSeconds` until `done` holds, waiting briefly for network activity between
    // frames; false when it still does not hold after `maxFrames`. The bound is on frames, so a
    // wedged test fails instead of hanging.
    bool PumpUntil(const std::function<bool()>& done, int maxFrames = 2000, double frameSeconds = 0.02);

private:
    TempDir content_;
    devserver::DevServer server_;
};

}  // namespace bingo::testing
