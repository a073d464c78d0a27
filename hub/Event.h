#pragma once

#include <cstdint>

namespace bingo {

// The shell's keys on the integer event bus. All have the top bit set, so the game module's own ids
// (small numbers from 0 up) travel on the same bus without colliding. Payloads are noted per key.
enum class Event : std::int32_t {
    PackagesInited = static_cast<std::int32_t>(0x80000000U),        // none
    PackagesUpdated = static_cast<std::int32_t>(0x80000001U),       // none
    TQSdkInitSuccess = static_cast<std::int32_t>(0x80000002U),      // none
    TQSdkInitError = static_cast<std::int32_t>(0x80000003U),        // TQError
    PolicyAccepted = static_cast<std::int32_t>(0x80000004U),        // none
    TQLoginSuccess = static_cast<std::int32_t>(0x80000005U),        // bool: replaced an expired session
    TQLoginError = static_cast<std::int32_t>(0x80000006U),          // TQError
    TQBindOrLoginSuccess = static_cast<std::int32_t>(0x80000007U),  // bool: true for a bind
    TQBindOrLoginError = static_cast<std::int32_t>(0x80000008U),    // TQError
    TestServerChanged = static_cast<std::int32_t>(0x80000009U),     // std::string: the test-server id
    VantorParsed = static_cast<std::int32_t>(0x8000000AU),          // none
    VantorReceived = static_cast<std::int32_t>(0x8000000BU),        // the answer: shared_ptr<const Message>
    VantorMatched = static_cast<std::int32_t>(0x8000000CU),         // none
    DownloadProgress = static_cast<std::int32_t>(0x8000000DU),      // float: share downloaded, 0 to 1
    DownloadOver = static_cast<std::int32_t>(0x8000000EU),          // none
    DownloadError = static_cast<std::int32_t>(0x8000000FU),         // none
    CodePatchAvailable = static_cast<std::int32_t>(0x80000010U),    // none
    SystemsInitSuccess = static_cast<std::int32_t>(0x80000011U),    // none
    BackToLogin = static_cast<std::int32_t>(0x80000012U),           // none
    LoginToServer = static_cast<std::int32_t>(0x80000013U),         // none
    ConfPackageUpdated = static_cast<std::int32_t>(0x80000014U),    // none
};

}  // namespace bingo
