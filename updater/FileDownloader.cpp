#include "updater/FileDownloader.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "core/AssetsFileSystem.h"
#include "core/InvariantText.h"
#include "core/utilities/CryptoUtility.h"
#include "platform/engine/MainThread.h"
#include "updater/HttpDownloadComponent.h"
#include "updater/ManifestName.h"
#include "updater/SourceChain.h"

namespace bingo {

namespace {

using tessaro::core::utilities::CryptoUtility;
using tessaro::core::utilities::HashType;

using State = FileDownloader::InnerState;
constexpr SourceChain<State>::Step kSteps[] = {
    {FileServerType::CDN, State::StartDownloadFromCDN, State::DownloadingFromCDN},
    {FileServerType::CDN2, State::StartDownloadFromCDN2, State::DownloadingFromCDN2},
    {FileServerType::OSS, State::StartDownloadFromOSS, State::DownloadingFromOSS}};
constexpr SourceChain<State> kSources{kSteps};

// Hex digests carry no case: "AB12" and "ab12" name the same content.
bool HasDigest(const std::string& path, const std::string& md5) {
    std::error_code error;
    // An entry without a digest can't be matched, so it is fetched each time. The error code
    // overload makes a missing file a plain false instead of an exception.
    if (md5.empty() || !std::filesystem::is_regular_file(path, error)) return false;
    try {
        return InvariantText::EqualsIgnoreCase(CryptoUtility::GetHash(path, HashType::MD5), md5);
    } catch (const std::exception&) {
        return false;  // an unreadable file is fetched again
    }
}

}  // namespace

FileDownloader::FileDownloader(HttpDownloadComponent& downloadCore, DeferredDownloadConfig sources)
    : downloadCore_(downloadCore), sources_(std::move(sources)) {}

FileDownloader::~FileDownloader() { Clear(); }

std::optional<std::string> FileDownloader::LocalPathOf(const FileDesc& fileDesc) {
    // Checked before the lookup, so that a refused name never reaches the file system. The local
    // path comes from `N`; `RN` serves only for the URL.
    if (!IsSafeRelativePath(fileDesc.N)) return std::nullopt;
    try {
        return AssetsFileSystem::GetWritePath(fileDesc.N, false, std::nullopt);
    } catch (const std::filesystem::filesystem_error&) {
        return std::nullopt;
    }
}

void FileDownloader::Download(const FileDesc& fileDesc) {
    BINGO_MAIN_THREAD_ONLY("FileDownloader");
    if (state_ != InnerState::Idle) return;
    Collect(fileDesc);
    DownloadInternal();
}

void FileDownloader::Collect(const FileDesc& fileDesc) {
    BINGO_MAIN_THREAD_ONLY("FileDownloader");
    curDownloadInfo_ = fileDesc;
}

void FileDownloader::DownloadInternal() {
    if (!curDownloadInfo_) return;
    const auto local = LocalPathOf(*curDownloadInfo_);
    if (local && HasDigest(*local, curDownloadInfo_->H)) {
        state_ = InnerState::DownloadSuccess;
    } else {
        state_ = kSources.First();
    }
}

void FileDownloader::Update() {
    BINGO_MAIN_THREAD_ONLY("FileDownloader");
    if (const auto* step = kSources.Due(state_)) {
        StartFrom(step->source, step->asking);
        return;
    }
    switch (state_) {
        case InnerState::DownloadFailure:
            Report(false);
            break;
        case InnerState::DownloadSuccess:
            Report(true);
            break;
        default:
            break;
    }
}

float FileDownloader::GetProgress() const {
    const HttpDownloadComponent* core = downloadCore_.Get();
    return core != nullptr ? core->Progress() : 0.0f;
}

void FileDownloader::Clear() {
    BINGO_MAIN_THREAD_ONLY("FileDownloader");
    if (kSources.IsAsking(state_)) {
        if (HttpDownloadComponent* core = downloadCore_.Get()) core->Clear();
    }
    state_ = InnerState::Idle;
    curDownloadInfo_.reset();
}

// A type other than OSS or CDN2 uses the first CDN's base. For a remote name "ui#10#ab" the result
// is that base, a slash and "ui%2310%23ab".
std::string FileDownloader::GetDownloadUrl(FileServerType fileServerType) const {
    const std::string* base = &sources_.cdnUrl;
    if (fileServerType == FileServerType::OSS) base = &sources_.ossUrl;
    if (fileServerType == FileServerType::CDN2) base = &sources_.cdnUrl2;
    return *base + "/" + (curDownloadInfo_ ? curDownloadInfo_->GetRNUTF8() : std::string());
}

void FileDownloader::StartFrom(FileServerType fileServerType, InnerState downloading) {
    HttpDownloadComponent* core = downloadCore_.Get();
    const auto local = curDownloadInfo_ ? LocalPathOf(*curDownloadInfo_) : std::nullopt;
    // Without its component, or for a name that must not become a path, the file cannot be fetched.
    if (core == nullptr || !local) {
        state_ = InnerState::DownloadFailure;
        return;
    }
    // A busy component would drop the call and never answer: wait for the next frame.
    if (!core->IsCanWorking()) return;
    // Set before the call, because `OnCoreCompleted` ignores an answer that finds any other state.
    state_ = downloading;
    core->Download(GetDownloadUrl(fileServerType), *local, curDownloadInfo_->H,
                   [this, alive = life_.Watch()](bool success) {
                       if (!alive.expired()) OnCoreCompleted(success);
                   });
}

void FileDownloader::OnCoreCompleted(bool success) {
    if (!kSources.IsAsking(state_)) return;  // cleared meanwhile
    if (success) {
        state_ = InnerState::DownloadSuccess;
    } else {
        state_ = kSources.NextAfterFailure(state_).value_or(InnerState::DownloadFailure);
    }
}

// Idle before the call, so that the owner may start the next file from inside it.
void FileDownloader::Report(bool success) {
    state_ = InnerState::Idle;
    // Dropped before the call too: a reset after it would erase the entry of a file that the
    // callback had just started.
    curDownloadInfo_.reset();
    if (callBack_) callBack_(success);
}

}  // namespace bingo
