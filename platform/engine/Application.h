#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// Facts about the application and the device, and the few requests it can make of the platform.
class Application {
public:
    std::filesystem::path persistentDataPath;   // writable, survives restarts
    std::filesystem::path streamingAssetsPath;  // shipped read-only files
    std::filesystem::path dataPath;             // the installed application's own data
    std::string version = "1.0.0";
    std::string identifier = "com.bingo.shell";
    std::string platform = "Android";
    std::string engineVersion = "headless-1.0";
    bool isEditor = false;
    int targetFrameRate = -1;
    std::string systemLanguage = "English";
    NetworkReachability internetReachability = NetworkReachability::ViaLocalAreaNetwork;
    std::string deviceModel = "Headless Device";

    // Records the URL; nothing is ever run through a shell.
    void OpenURL(const std::string& url) { openedUrls_.push_back(url); }
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

    // The system clipboard; the headless engine keeps it in the process.
    void SetClipboardText(std::string text) { clipboard_ = std::move(text); }
    const std::string& ClipboardText() const { return clipboard_; }

    // The frame loop delivers the quit notices at the end of the current frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    std::vector<std::string> openedUrls_;
    std::string clipboard_;
    bool quitRequested_ = false;
};

}  // namespace engine
