#pragma once

#include "platform/packages/FetchTransport.h"

namespace pkg {

// Fetches through the engine's web layer: plain GETs with a time-out, moved by the web service's
// frame pump, or pumped here while a synchronous load waits.
class WebFetchTransport final : public FetchTransport {
public:
    std::unique_ptr<Fetch> Get(const std::string& url, int timeoutSeconds) override;
    void Drive(Fetch& fetch, std::chrono::steady_clock::time_point deadline) override;
};

}  // namespace pkg
