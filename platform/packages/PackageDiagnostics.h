#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pkg {

enum class DiagnosticLevel { Log, Warning, Error };

// Where the package system's lines go. Its own warnings and errors always reach the engine console;
// the lines the shell files in its own log (downloads, host changes, failed loads) go to a sink that
// the shell installs, since the platform layer knows nothing of the shell's log.
class PackageDiagnostics {
public:
    static constexpr std::string_view kSystemName = "[AssetPackageSystem]";

    struct Sink {
        std::function<void(DiagnosticLevel, const std::string&)> line;
        // A bundle fetch began outside any known fetch: the bundle name and the last load location.
        std::function<void(const std::string& bundleName, const std::string& lastLoadPath)> downloadStarted;
    };
    static void SetSink(Sink sink);

    // To the sink only.
    static void Log(const std::string& line);
    static void Error(const std::string& line);
    static void DownloadStarted(const std::string& bundleName, const std::string& lastLoadPath);
    // To the console only.
    static void ConsoleWarning(std::string_view what);
    static void ConsoleError(std::string_view what);
    // To the console and the sink, as "<system name> Warning: ..." or "<system name> Error: ...".
    static void ReportWarning(std::string_view what);
    static void ReportError(std::string_view what);

    static void ResetForTesting();

private:
    static Sink& CurrentSink();
    static void ToSink(DiagnosticLevel level, const std::string& line);
};

}  // namespace pkg
