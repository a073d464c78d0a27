/*
 * Maps updater error types to a message and a name through one table. Both getters go through
 * Find, which returns null for a value outside the table, and each then picks its own fallback.
 * The table is read by position, so a new error type needs its row at the index equal to its
 * value.
 */
#include "updater/ErrorTypeHelper.h"

#include <array>
#include <cstdint>

namespace bingo {

namespace {

// Views of string literals, so nothing is owned and the pointers Find returns stay usable for the
// whole run.
struct ErrorText {
    std::string_view name;
    std::string_view text;
};

// Shared by the None and Unknow rows and by values outside the table, so only the name tells these
// apart.
constexpr std::string_view kUnknownText = "Error ! Unknow appupdater error! ";

// Indexed by the enumerator's value.
constexpr std::array<ErrorText, 19> kErrors = {{
    {"None", kUnknownText},
    {"LoadBuiltinAppInfoFailure", "Load builtin appinfo.x failure!"},
    {"ParseBuiltinAppInfoFailure", "Parse builtin appinfo.x failure !"},
    {"ParseLocalAppInfoFailure", "Parse local appinfo.x failure !"},
    {"DownloadVantorFailure", "Download vantor config failure!"},
    {"ParseVantorConfigError", "Parser vantor config error!"},
    {"VantorConfigServersIsUnReachable", "The servers data from vantor config is not reachable!"},
    {"DownloadVantorConfigInvalid", "Download vantor config is invalid!"},
    {"RequestGetVersionFailure", "Request verison check data from remote http serve failure!"},
    {"RequestDataResVersionFailure", "Request table data resource version failure!"},
    {"RequestVessaResVersionFailure", "Request vessa resource data version failure!"},
    {"RequestAppRevisionNumIsSmallToLocal", "The revision that receive is small to local revision ."},
    {"RequestAppRevisionNumFailure", "Request app revision number failure!"},
    {"RequestResManifestFailure", "Request resource manifest that from remote file server failure!"},
    {"ParseLocalResManifestFailure", "Parse local resource manifest failure!"},
    {"ParseRemoteResManifestFailure", "Parse remote resource manifest failure!"},
    {"DownloadFileFailure", "Download file that from remote file server failure!"},
    {"DiskIsNotEnoughToDownPatchFiles", "The disk available space is not enough to download path files !"},
    {"Unknow", kUnknownText},
}};

const ErrorText* Find(AppUpdaterErrorType type) {
    // Widened to a signed type so that a negative value is caught by the range check and not
    // turned into a large index.
    const auto index = static_cast<std::int64_t>(type);
    if (index < 0 || index >= static_cast<std::int64_t>(kErrors.size())) return nullptr;
    return &kErrors[static_cast<std::size_t>(index)];
}

}  // namespace

std::string ErrorTypeHelper::GetErrorString(AppUpdaterErrorType type) {
    const ErrorText* error = Find(type);
    return std::string(error == nullptr ? kUnknownText : error->text);
}

std::string ErrorTypeHelper::GetErrorName(AppUpdaterErrorType type) {
    const ErrorText* error = Find(type);
    // A value without a row shows as its number: 25 gives "25", while 14 gives
    // "ParseLocalResManifestFailure".
    return error == nullptr ? std::to_string(static_cast<std::int32_t>(type)) : std::string(error->name);
}

}  // namespace bingo
