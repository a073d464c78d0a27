/*
 * Names the reasons an update run can fail, from reading the built-in record to running out of
 * disk space. None stands for no error, and Unknow is the default for an error raised inside an
 * answer's handling.
 */
#pragma once

#include <cstdint>

namespace bingo {

// The values are written out, so a name added in between does not shift the numbers of the others.
enum class AppUpdaterErrorType : std::int32_t {
    None = 0,
    LoadBuiltinAppInfoFailure = 1,
    ParseBuiltinAppInfoFailure = 2,
    ParseLocalAppInfoFailure = 3,
    DownloadVantorFailure = 4,
    ParseVantorConfigError = 5,
    VantorConfigServersIsUnReachable = 6,
    DownloadVantorConfigInvalid = 7,
    RequestGetVersionFailure = 8,
    RequestDataResVersionFailure = 9,
    RequestVessaResVersionFailure = 10,
    RequestAppRevisionNumIsSmallToLocal = 11,
    RequestAppRevisionNumFailure = 12,
    RequestResManifestFailure = 13,
    ParseLocalResManifestFailure = 14,
    ParseRemoteResManifestFailure = 15,
    DownloadFileFailure = 16,
    DiskIsNotEnoughToDownPatchFiles = 17,
    Unknow = 18,
};

}  // namespace bingo
