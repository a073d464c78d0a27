#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/FrameworkModule.h"
#include "net/http/HttpAgent.h"

namespace tessaro::framework::http {

// The framework module that offers one `HttpAgent` to the module registry's users (the game module);
// not the lobby connection manager `invariant::HttpManager`. The agent exists from `Init` on and is
// kept after `Shutdown`, which disposes its client. Main thread only.
class HttpManager final : public FrameworkModule {
public:
    static constexpr std::string_view kFullTypeName = "Tessaro.Framework.Http.HttpManager";

    // None before `Init`.
    http::HttpAgent* HttpAgent() const { return agent_.get(); }

    void PostHttpRequest(const std::string& url, const std::optional<http::HttpAgent::Map>& header,
                         std::vector<std::uint8_t> postData, const http::HttpAgent::Callback& callback);
    void GetHttpRequest(const std::string& url, const std::optional<http::HttpAgent::Map>& header,
                        const std::optional<http::HttpAgent::Map>& args,
                        const http::HttpAgent::Callback& callback);

private:
    void Init() override { agent_ = std::make_unique<http::HttpAgent>(); }
    void Update(float /*elapseTime*/, float /*realElapseTime*/) override {}
    void LateUpdate() override {}
    void Shutdown() override {
        if (agent_) agent_->Dispose();
    }

    // Using the module before its `Init` is a logic error.
    http::HttpAgent& Agent();

    std::unique_ptr<http::HttpAgent> agent_;
};

}  // namespace tessaro::framework::http
