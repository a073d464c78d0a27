#include "net/http/HttpManager.h"

#include <stdexcept>

#include "platform/engine/MainThread.h"

namespace tessaro::framework::http {

http::HttpAgent& HttpManager::Agent() {
    if (!agent_) throw std::logic_error("HttpManager is used before its Init");
    return *agent_;
}

void HttpManager::PostHttpRequest(const std::string& url, const std::optional<http::HttpAgent::Map>& header,
                                  std::vector<std::uint8_t> postData,
                                  const http::HttpAgent::Callback& callback) {
    BINGO_MAIN_THREAD_ONLY("http::HttpManager");
    Agent().PostBytes(url, std::move(postData), header, callback);
}

void HttpManager::GetHttpRequest(const std::string& url, const std::optional<http::HttpAgent::Map>& header,
                                 const std::optional<http::HttpAgent::Map>& args,
                                 const http::HttpAgent::Callback& callback) {
    BINGO_MAIN_THREAD_ONLY("http::HttpManager");
    Agent().GetByArgs(url, args, header, callback);
}

}  // namespace tessaro::framework::http
