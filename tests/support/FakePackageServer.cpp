/*
 * Answers package fetches from local folders, paced by the engine's frame counter. The transport
 * logs each requested URL and hands out a fetch that decides nothing until it is polled; the first
 * poll allowed to answer consults the failures, mounts and damage set up by then. The transport
 * and its fetches refer to the server without owning it, so the server must outlive them.
 */
#include "tests/support/FakePackageServer.h"

#include "platform/engine/Engine.h"
#include "platform/packages/FileStore.h"

namespace bingo::testing {

class FakePackageTransport final : public pkg::FetchTransport {
public:
    explicit FakePackageTransport(FakePackageServer& server) : server_(server) {}

    class FakeFetch final : public Fetch {
    public:
        FakeFetch(FakePackageServer& server, std::string url)
            : server_(server),
              url_(std::move(url)),
              startFrame_(engine::Engine::Current().Time().frameCount) {}

        bool IsDone() const override {
            // The answer is taken once and kept, so repeated polls of one fetch use up at most one
            // counted failure. A fetch started in frame 10 is not done in frame 10 and can answer
            // from frame 11; driving it skips that wait, but a held URL still blocks it.
            if (!answer_ && !server_.IsHeld(url_) &&
                (driven_ || engine::Engine::Current().Time().frameCount > startFrame_)) {
                answer_ = server_.AnswerFor(url_);
            }
            return answer_.has_value();
        }
        std::optional<std::string> Failure() const override {
            return IsDone() ? answer_->failure : "not done";
        }
        std::span<const std::uint8_t> Data() const override {
            return IsDone() ? std::span<const std::uint8_t>(answer_->body) : std::span<const std::uint8_t>();
        }
        void Drive() { driven_ = true; }

    private:
        FakePackageServer& server_;
        std::string url_;
        std::int64_t startFrame_;
        bool driven_ = false;
        mutable std::optional<FakePackageServer::Answer> answer_;
    };

    std::unique_ptr<Fetch> Get(const std::string& url, int /*timeoutSeconds*/) override {
        server_.requests_.push_back(url);
        return std::make_unique<FakeFetch>(server_, url);
    }
    void Drive(Fetch& fetch, std::chrono::steady_clock::time_point /*deadline*/) override {
        if (server_.drivenFetchSeconds_ > 0)
            engine::Engine::Current().GetManualClock().Advance(server_.drivenFetchSeconds_);
        // The hook runs before the fetch is marked as driven, so a poll from inside it still goes
        // by the frame count.
        if (server_.whileDriving_) server_.whileDriving_();
        static_cast<FakeFetch&>(fetch).Drive();
    }

private:
    FakePackageServer& server_;
};

void FakePackageServer::Mount(std::string urlPrefix, std::filesystem::path folder) {
    mounts_[std::move(urlPrefix)] = std::move(folder);
}

void FakePackageServer::Fail(const std::string& url, int count) { failures_[url] = count; }
void FakePackageServer::Corrupt(const std::string& url) { corrupt_.insert(url); }
void FakePackageServer::Hold(const std::string& url) { held_.insert(url); }
void FakePackageServer::Release(const std::string& url) { held_.erase(url); }

int FakePackageServer::CountRequests(const std::string& fragment) const {
    int count = 0;
    for (const auto& url : requests_) count += url.find(fragment) != std::string::npos ? 1 : 0;
    return count;
}

std::unique_ptr<pkg::FetchTransport> FakePackageServer::MakeTransport() {
    return std::make_unique<FakePackageTransport>(*this);
}

FakePackageServer::Answer FakePackageServer::AnswerFor(const std::string& url) {
    // A count of 2 fails two answers and then rests at 0, which lets the URL through; a negative
    // count is not decremented, so it keeps failing.
    if (auto failure = failures_.find(url); failure != failures_.end() && failure->second != 0) {
        if (failure->second > 0) --failure->second;
        return {"HTTP 503", {}};
    }
    // The first matching prefix in map order decides, even when the file is absent there: with
    // "p/" and "p/x/" mounted, "p/" sorts first and takes "p/x/f".
    for (const auto& [prefix, folder] : mounts_) {
        if (url.rfind(prefix, 0) != 0) continue;
        // The prefix should end with the slash, because a remainder that starts with one is an
        // absolute path and would replace `folder` in the join.
        auto body = pkg::FileStore::Read(folder / url.substr(prefix.size()));
        if (!body) return {"HTTP 404", {}};
        // The length stays the same, so a size check alone does not notice the damage; an empty
        // body has no byte to flip and arrives unchanged.
        if (corrupt_.contains(url) && !body->empty()) body->back() ^= 0xFF;
        return {std::nullopt, std::move(*body)};
    }
    return {"cannot connect", {}};
}

}  // namespace bingo::testing
