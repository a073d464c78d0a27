/*
 * Drives many libcurl transfers through one multi handle. After `Add`, the caller repeats
 * `Perform` to move data, `TakeDone` to collect results and `Poll` to wait for socket activity or
 * the timeout. Finished easy handles stay attached until `Remove`, and this class does not free
 * them.
 */
#include "platform/web/CurlMulti.h"

#include <mutex>
#include <stdexcept>
#include <string>

namespace web {

namespace {

void InitialiseLibcurlOnce() {
    static std::once_flag once;
    // If the start fails, the exception leaves the flag unset, so the next construction tries
    // again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("libcurl failed to start");
    });
}

void Check(CURLMcode code, const char* what) {
    if (code != CURLM_OK) throw std::runtime_error(std::string(what) + ": " + curl_multi_strerror(code));
}

}  // namespace

CurlMulti::CurlMulti() {
    InitialiseLibcurlOnce();
    multi_ = curl_multi_init();
    if (multi_ == nullptr) throw std::runtime_error("libcurl could not make a multi handle");
}

CurlMulti::~CurlMulti() { curl_multi_cleanup(multi_); }

void CurlMulti::Add(CURL* easy) { Check(curl_multi_add_handle(multi_, easy), "cannot start a transfer"); }

void CurlMulti::Remove(CURL* easy) { curl_multi_remove_handle(multi_, easy); }

void CurlMulti::Perform() {
    int running = 0;
    Check(curl_multi_perform(multi_, &running), "transfers failed");
}

std::vector<std::pair<CURL*, CURLcode>> CurlMulti::TakeDone() {
    std::vector<std::pair<CURL*, CURLcode>> done;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        // The result is copied out at once, because libcurl's message does not outlive removal of
        // its handle.
        if (message->msg == CURLMSG_DONE) done.emplace_back(message->easy_handle, message->data.result);
    }
    return done;
}

int CurlMulti::Poll(std::chrono::milliseconds timeout) {
    int ready = 0;
    Check(curl_multi_poll(multi_, nullptr, 0, static_cast<int>(timeout.count()), &ready),
          "waiting for sockets failed");
    return ready;
}

// May be called from another thread to end a `Poll` early.
void CurlMulti::Wakeup() { curl_multi_wakeup(multi_); }

}  // namespace web
