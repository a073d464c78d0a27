#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "updater/DeferredDownloadConfig.h"
#include "updater/FilesDeferredDownloadService.h"
#include "updater/ProgressData.h"

namespace bingo {

// The game module's entry to the deferred file sets: `Init` creates the service on its own object
// "FilesDeferredDownloader" (kept across scene loads); once it answered true, the other operations
// ask it and set its callbacks. Used before that, they throw a `NotInitializedError` (a
// `pkg::NullReferenceError`) naming the operation. A second `Init` while initialising or after a failure
// destroys the previous service first, so that only one ever runs and answers. Static, main thread only.
class FilesDeferredDownloadManager {
public:
    enum class InnerState : std::int32_t {
        UnInitialize = 0,
        Initializing = 1,
        InitializeError = 2,
        Initialized = 3,
    };
    using InitCallBack = std::function<void(bool success)>;
    using Service = FilesDeferredDownloadService;

    FilesDeferredDownloadManager() = delete;

    // Ignored once initialised. The settings are read first: a missing "deferreddownload" throws
    // here, before any state changes. The callback hears the service's answer once; an error it
    // throws is passed on after it was dropped.
    static void Init(InitCallBack callBack);
    static bool Initialized() { return state_ == InnerState::Initialized; }
    static InnerState State() { return state_; }
    // Read on first use.
    static const bingo::DeferredDownloadConfig& DeferredDownloadConfig();

    static bool IsFileSetPrepared(std::string_view fileSetName);
    static bool IsFileSetNameValid(std::string_view fileSetName);
    // Whether the names were accepted (see the service's `SyncFiles`).
    static bool SyncFiles(const std::vector<std::string>& fileSetNames);
    static const ProgressData& GetProgressData();
    static void SetOnFileDownloadCallBack(decltype(Service::InternalCallBacks::fileDownload) cb);
    static void SetOnFileSetDownloadCallBack(decltype(Service::InternalCallBacks::fileSetDownload) cb);
    static void SetDownloadCompletedCallBack(decltype(Service::InternalCallBacks::completed) cb);
    static void SetDownloadErrorCallBack(decltype(Service::InternalCallBacks::error) cb);

    // Forgets the state, the service and the settings (the engine that held the service is gone).
    static void ResetForTesting();

private:
    static Service& CheckIsInitialize(std::string_view operation);
    static void OnInitialized(std::uint64_t generation, bool success);

    static inline InnerState state_ = InnerState::UnInitialize;
    static inline engine::Weak<Service> service_;
    static inline InitCallBack initCallBack_;
    static inline std::optional<bingo::DeferredDownloadConfig> deferredDownloadConfig_;
    // Counts the services made, so that only the latest one's answer counts.
    static inline std::uint64_t generation_ = 0;
};

}  // namespace bingo
