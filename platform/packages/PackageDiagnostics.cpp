/*
 * Builds prefixed lines and routes them to the engine console, to a replaceable process-wide sink,
 * or to both. The sink's two callbacks are optional, and what reaches an unset one is dropped
 * rather than kept for later.
 */
#include "platform/packages/PackageDiagnostics.h"

#include "platform/engine/Console.h"

namespace pkg {

namespace {

// The label brings its own colon and space: "Error: " and "no file" give "[AssetPackageSystem]
// Error: no file".
std::string Prefixed(std::string_view label, std::string_view what) {
    return std::string(PackageDiagnostics::kSystemName) + " " + std::string(label) + std::string(what);
}

}  // namespace

PackageDiagnostics::Sink& PackageDiagnostics::CurrentSink() {
    // Built on first use, so code that runs during static initialisation can already reach it.
    static Sink sink;
    return sink;
}

void PackageDiagnostics::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void PackageDiagnostics::ToSink(DiagnosticLevel level, const std::string& line) {
    if (const auto& write = CurrentSink().line) write(level, line);
}

void PackageDiagnostics::Log(const std::string& line) { ToSink(DiagnosticLevel::Log, line); }
void PackageDiagnostics::Error(const std::string& line) { ToSink(DiagnosticLevel::Error, line); }

void PackageDiagnostics::DownloadStarted(const std::string& bundleName, const std::string& lastLoadPath) {
    if (const auto& record = CurrentSink().downloadStarted) record(bundleName, lastLoadPath);
}

void PackageDiagnostics::ConsoleWarning(std::string_view what) {
    engine::CurrentConsole().Warning(Prefixed("Warning: ", what));
}

void PackageDiagnostics::ConsoleError(std::string_view what) {
    engine::CurrentConsole().Error(Prefixed("Error: ", what));
}

void PackageDiagnostics::ReportWarning(std::string_view what) {
    // One string serves both targets, so console and sink get the same text.
    const std::string line = Prefixed("Warning: ", what);
    engine::CurrentConsole().Warning(line);
    ToSink(DiagnosticLevel::Warning, line);
}

void PackageDiagnostics::ReportError(std::string_view what) {
    const std::string line = Prefixed("Error: ", what);
    engine::CurrentConsole().Error(line);
    ToSink(DiagnosticLevel::Error, line);
}

// With an empty sink, lines are dropped again until the next `SetSink`.
void PackageDiagnostics::ResetForTesting() { CurrentSink() = Sink{}; }

}  // namespace pkg
