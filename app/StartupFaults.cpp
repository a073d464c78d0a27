/*
 * Translates the text of a fault plan into changes to the embedded server. Apply splits the plan
 * at commas; an item without "=" goes to ApplyNamed, and an item with one is parsed as a fault for
 * a single path. Named failures either register faults on groups of URL paths or edit the
 * server-configuration document and publish it again. Items take effect in order, so those ahead
 * of a bad item are already applied when the exception leaves.
 */
#include "app/StartupFaults.h"

#include <charconv>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "app/EmbeddedServer.h"
#include "devserver/Fault.h"

namespace bingo::app {

namespace {

using devserver::Fault;

// The parts are views into text and are valid only as long as its characters are. Empty parts are
// kept: "a,,b" gives three parts and an empty text gives one, so callers decide what an empty part
// means.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Accepts only a complete, non-negative number that fits in long. item is the whole plan entry and
// serves only the message, so the user can see which entry was wrong.
long Number(std::string_view text, std::string_view item) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
        throw std::invalid_argument("--fault: '" + std::string(item) + "' needs a whole number, not '" +
                                    std::string(text) + "'");
    }
    return value;
}

// For "status:503" the colon is at 6, so kind is "status" and argument is "503". Without a colon
// the kind is the whole text and the argument is empty, which Number then refuses for the kinds
// that need one.
Fault ParseFault(std::string_view text, std::string_view item) {
    const std::size_t colon = text.find(':');
    const std::string_view kind = text.substr(0, colon);
    const std::string_view argument =
        colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 1);
    // The only kind without an argument, so "drop:" with a colon falls through to the
    // unknown-fault error.
    if (kind == "drop" && colon == std::string_view::npos) return Fault::Drop();
    if (kind == "status") return Fault::Status(static_cast<int>(Number(argument, item)));
    if (kind == "delay") return Fault::Delay(std::chrono::milliseconds(Number(argument, item)));
    if (kind == "cut") return Fault::CutAfter(static_cast<std::size_t>(Number(argument, item)));
    if (kind == "corrupt") return Fault::Corrupt(static_cast<std::size_t>(Number(argument, item)));
    throw std::invalid_argument("--fault: unknown fault '" + std::string(text) + "' in '" +
                                std::string(item) + "'");
}

void AlwaysFail(EmbeddedServer& server, const std::vector<std::string>& paths, int status) {
    for (const std::string& path : paths) server.Server().Faults().Always(path, Fault::Status(status));
}

void SetRolloutFlag(EmbeddedServer& server, const char* flag) {
    // The flag is set on each entry, so it holds whichever entry the shell picks. The edit reaches
    // clients only through Publish.
    for (auto& entry : server.Document()["res_version"]) entry[flag] = true;
    server.Publish();
}

// True when `item` names a failure of its own.
bool ApplyNamed(std::string_view item, EmbeddedServer& server, const std::string& qpid) {
    if (item == "document") {
        // Covers each source and channel, with and without the document's id, so no fallback
        // address can still deliver it.
        AlwaysFail(server, server.DocumentPaths(), 404);
    } else if (item == "packages") {
        std::vector<std::string> paths;
        for (const char* package : {"ConfPkg", "ResPkg"}) {
            for (std::string& path : server.PackagePaths(package, false)) {
                // The bundles are left out so that this failure hits the version files and
                // manifests, a step before the one that "download" breaks.
                if (!path.ends_with(".bundle")) paths.push_back(std::move(path));
            }
        }
        AlwaysFail(server, paths, 500);
    } else if (item == "download") {
        for (const char* package : {"ConfPkg", "ResPkg"})
            AlwaysFail(server, server.PackagePaths(package, true), 500);
    } else if (item == "maintenance") {
        SetRolloutFlag(server, "maintenance");
    } else if (item == "force-update") {
        SetRolloutFlag(server, "force_update");
    } else if (item == "refused-module") {
        for (auto& entry : server.Document()["res_version"])
            entry["version"] = EmbeddedServer::kRefusedModuleVersion;
        server.Publish();
    } else if (item == "whitelist") {
        // The key reads like a block list, but an account on it passes maintenance and a forced
        // update. Combined as "maintenance,whitelist", the start-up therefore continues for this
        // account.
        server.Document()["ban_list"].push_back(qpid);
        server.Publish();
    } else {
        return false;
    }
    return true;
}

}  // namespace

void StartupFaults::Apply(std::string_view plan, EmbeddedServer& server, const std::string& qpid) {
    for (const std::string_view item : Split(plan, ',')) {
        // Skipping empty items makes an empty plan, a doubled comma and a trailing comma harmless.
        if (item.empty()) continue;
        // The split is at the first "=", so a path in a plan can contain neither "=" nor a comma.
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) {
            if (!ApplyNamed(item, server, qpid)) {
                throw std::invalid_argument("--fault: unknown failure '" + std::string(item) + "'");
            }
            continue;
        }
        const std::string path(item.substr(0, equals));
        if (!path.starts_with("/")) {
            throw std::invalid_argument("--fault: the path in '" + std::string(item) + "' must start with /");
        }
        std::string_view faultText = item.substr(equals + 1);
        // In "/cdn1/a=status:503*2" the fault text is "status:503*2" with the star at 10, which
        // leaves "status:503" as the fault and "2" as the count. A star with nothing after it is
        // an error, because Number refuses an empty text.
        const std::size_t star = faultText.find('*');
        const std::string_view times =
            star == std::string_view::npos ? std::string_view{} : faultText.substr(star + 1);
        faultText = faultText.substr(0, star);
        const Fault fault = ParseFault(faultText, item);
        if (star == std::string_view::npos) {
            server.Server().Faults().Always(path, fault);
        } else {
            server.Server().Faults().Add(path, fault, static_cast<int>(Number(times, item)));
        }
    }
}

std::string StartupFaults::Help() {
    return "                   document, packages, download, maintenance, force-update, refused-module,\n"
           "                   or PATH=status:CODE|drop|delay:MS|cut:BYTES|corrupt:OFFSET[*TIMES];\n"
           "                   beside them, whitelist puts the player's account on the document's\n"
           "                   whitelist, so that it passes maintenance and a forced update\n";
}

}  // namespace bingo::app
