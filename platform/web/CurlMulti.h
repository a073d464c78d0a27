#pragma once

#include <chrono>
#include <utility>
#include <vector>

#include <curl/curl.h>

namespace web {

// The libcurl multi handle that drives every remote transfer of one web service: each `Perform`
// moves what the sockets allow and returns at once. Used by the web I/O thread only, but for
// `Wakeup`. Internal to the web layer.
class CurlMulti {
public:
    CurlMulti();
    ~CurlMulti();
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    void Add(CURL* easy);
    void Remove(CURL* easy);
    void Perform();
    // The transfers that ended since the last call, with libcurl's verdict.
    std::vector<std::pair<CURL*, CURLcode>> TakeDone();
    // Blocks until a socket is ready, `Wakeup` is called or `timeout` passes; the number of sockets
    // that are ready.
    int Poll(std::chrono::milliseconds timeout);
    // Ends a `Poll` at once, from any thread.
    void Wakeup();

private:
    CURLM* multi_;
};

}  // namespace web
