#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/packages/FetchTransport.h"

namespace bingo::testing {

// Serves folders under URL prefixes to the package system, frame by frame: a fetch is answered in
// the frame after it was started (at once when a synchronous load drives it), and can be told to
// fail, to arrive damaged or to wait.
class FakePackageServer {
public:
    void Mount(std::string urlPrefix, std::filesystem::path folder);
    // Fails the next `count` fetches of the URL (-1: every one).
    void Fail(const std::string& url, int count = -1);
    // Answers the URL with its last byte flipped.
    void Corrupt(const std::string& url);
    // Answers are held back until released: fetches of the URL stay in flight.
    void Hold(const std::string& url);
    void Release(const std::string& url);

    // Seconds of the engine's manual clock that each fetch driven by a synchronous load takes.
    void SetDrivenFetchSeconds(double seconds) { drivenFetchSeconds_ = seconds; }
    // Runs whenever a synchronous load drives a fetch, as the web callbacks that its pump runs would.
    void SetWhileDriving(std::function<void()> action) { whileDriving_ = std::move(action); }

    const std::vector<std::string>& Requests() const { return requests_; }
    int CountRequests(const std::string& fragment) const;

    // A transport for the package system that answers from this server.
    std::unique_ptr<pkg::FetchTransport> MakeTransport();

private:
    friend class FakePackageTransport;
    struct Answer {
        std::optional<std::string> failure;
        std::vector<std::uint8_t> body;
    };
    Answer AnswerFor(const std::string& url);
    bool IsHeld(const std::string& url) const { return held_.contains(url); }

    std::map<std::string, std::filesystem::path> mounts_;
    std::map<std::string, int> failures_;
    std::set<std::string> corrupt_;
    std::set<std::string> held_;
    std::vector<std::string> requests_;
    double drivenFetchSeconds_ = 0.0;
    std::function<void()> whileDriving_;
};

}  // namespace bingo::testing
