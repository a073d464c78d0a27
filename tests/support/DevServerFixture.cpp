/*
 * Runs a development server over a temporary content folder beside the test engine. Url starts the
 * server on first use, and PumpUntil alternates short waits for network activity with engine
 * frames until a condition holds.
 */
#include "tests/support/DevServerFixture.h"

#include <fstream>

#include "platform/web/WebService.h"

namespace bingo::testing {

namespace {

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// The server takes the path of content_, which is declared before it and so already exists.
DevServerFixture::DevServerFixture() : server_(content_.Path()) {}

// Stopped before the engine goes: the server cuts its planned delays short, so nothing waits.
DevServerFixture::~DevServerFixture() { server_.Stop(); }

void DevServerFixture::StartServer() {
    if (!server_.IsRunning()) server_.Start();
}

std::string DevServerFixture::Url(std::string_view path) {
    StartServer();
    return server_.Url(path);
}

void DevServerFixture::WriteContent(const std::string& relative, std::string_view bytes) {
    WriteFile(content_.Path() / relative, bytes);
}

std::filesystem::path DevServerFixture::StreamingAssets() {
    return Engine().GetApplication().streamingAssetsPath;
}

std::filesystem::path DevServerFixture::WriteStreamingAsset(const std::string& relative,
                                                            std::string_view bytes) {
    auto file = StreamingAssets() / relative;
    WriteFile(file, bytes);
    return file;
}

// By default this covers at most 2000 x 0.02 = 40 s of engine time.
bool DevServerFixture::PumpUntil(const std::function<bool()>& done, int maxFrames, double frameSeconds) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        // Network answers need real time, while Step moves only the manual clock.
        web::WebService::Current().WaitForActivity(std::chrono::milliseconds(10));
        Step(frameSeconds);
    }
    // The last frame may have fulfilled the condition.
    return done();
}

}  // namespace bingo::testing
