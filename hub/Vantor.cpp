#include "hub/Vantor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/ArgumentNullError.h"
#include "core/BLog.h"
#include "core/FormatError.h"
#include "hub/GameEntity.h"
#include "hub/JsonNode.h"
#include "hub/LobbyAddressRule.h"
#include "platform/engine/JsonReadError.h"
#include "platform/engine/MainThread.h"

namespace bingo {

namespace {

// The document's read rules: a key a step reads must be there; a text must be a JSON string; an
// integer is the low 32 bits of a number written as an integer, anything else 0; a flag is true only
// for JSON true.
std::string Text(const JsonNode& object, std::string_view key) {
    const JsonNode& node = object.Require(key);
    if (!node.IsString()) throw engine::JsonReadError("Vantor: \"" + std::string(key) + "\" is not a text");
    return node.Text();
}

std::int32_t Integer(const JsonNode& object, std::string_view key) {
    return object.Require(key).LowInt32().value_or(0);
}

bool Flag(const JsonNode& object, std::string_view key) { return object.Require(key).IsTrue(); }

FourPartVersion VersionAt(const JsonNode& object, std::string_view key) {
    return FourPartVersion::Parse(Text(object, key));
}

std::vector<std::string> Texts(const JsonNode& array, std::string_view what) {
    std::vector<std::string> texts;
    texts.reserve(array.Elements().size());
    for (const JsonNode& element : array.Elements()) {
        if (!element.IsString())
            throw engine::JsonReadError("Vantor: \"" + std::string(what) +
                                        "\" holds a value that is not a text");
        texts.push_back(element.Text());
    }
    return texts;
}

const JsonNode& TopLevelArray(const JsonNode& document, const std::string& key) {
    const JsonNode* node = document.Find(key);
    if (node == nullptr) throw ArgumentNullError(key);
    if (!node->IsArray()) throw FormatError(key);
    return *node;
}

// A server's fallback list: it must be an array, else the format error names the server.
std::vector<std::string> FallbackList(const JsonNode& server, std::string_view key,
                                      const std::string& errorPrefix, const std::string& serverName) {
    const JsonNode* node = server.Find(key);
    if (node == nullptr || !node->IsArray()) throw FormatError(errorPrefix + serverName);
    return Texts(*node, key);
}

void RequireAllowedLobby(const std::string& url, const std::string& serverName) {
    if (!LobbyAddressRule::IsAllowed(url, GameEntity::Dev())) {
        throw FormatError("lobby address refused in server:" + serverName + ": \"" + url + "\"");
    }
}

}  // namespace

Vantor::ResVersionConfig::ResVersionConfig(std::int32_t open, std::int32_t offset, std::int32_t version,
                                           std::int32_t confVersion, std::string appVersionMin,
                                           std::string appVersionMax, bool forceUpdate, bool maintenance,
                                           bool prerelease)
    : open_(open),
      offset_(offset),
      version_(version),
      confVersion_(confVersion),
      appVersionMin_(std::move(appVersionMin)),
      appVersionMax_(std::move(appVersionMax)),
      forceUpdate_(forceUpdate),
      maintenance_(maintenance),
      prerelease_(prerelease) {}

Vantor::Vantor(std::string_view appVersion, std::string_view qpid, AccountIdSource currentAccountId)
    : appVersion_(FourPartVersion::Parse(appVersion)),
      weight_(WeightOf(qpid)),
      qpid_(qpid),
      currentAccountId_(std::move(currentAccountId)) {}

std::int32_t Vantor::WeightOf(std::string_view qpid) {
    if (qpid.empty()) return 0;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (qpid.size() < 3 || !isDigit(qpid[qpid.size() - 3]) || !isDigit(qpid[qpid.size() - 2])) {
        // An unusual id must not stop the sign-in: it only falls into the first bucket.
        BLog::Warning("Vantor::Vantor no rollout weight in qpid=" + std::string(qpid) + ", weight 0");
        return 0;
    }
    return (qpid[qpid.size() - 3] - '0') * 10 + (qpid[qpid.size() - 2] - '0');
}

void Vantor::Parse(std::string_view json) {
    BINGO_MAIN_THREAD_ONLY("Vantor");
    Read(json, AppVersionMax::Inclusive, std::nullopt);
}

void Vantor::SelectServer(std::string_view json, std::string_view serverName) {
    BINGO_MAIN_THREAD_ONLY("Vantor");
    Read(json, AppVersionMax::Exclusive, serverName);
}

void Vantor::Read(std::string_view json, AppVersionMax bound,
                  const std::optional<std::string_view>& serverName) {
    // Into a scratch copy, committed whole: a read that fails part-way leaves no record that mixes
    // the new document's id with the old document's server.
    Vantor next(*this);
    const JsonNode document = JsonNode::Parse(json, "the server configuration");
    const JsonNode* meta = document.Find("_meta_auto_gen_");
    if (meta == nullptr) throw ArgumentNullError("_meta_auto_gen_");
    const JsonNode& banList = TopLevelArray(document, "ban_list");
    const JsonNode& rollout = TopLevelArray(document, "res_version");
    const JsonNode& servers = TopLevelArray(document, "servers");

    next.id_ = Text(*meta, "id");
    next.whitelist_ = Texts(banList, "ban_list");
    next.ReadRollout(rollout, bound);

    if (serverName.has_value()) {
        for (const JsonNode& server : servers.Elements()) {
            if (Text(server, "name") == *serverName) {
                next.TakeServer(server, std::string(*serverName));
                break;
            }
        }
    } else {
        const FourPartVersion resource = FourPartVersion::Parse("0.0." + std::to_string(next.resVersion_));
        for (const JsonNode& server : servers.Elements()) {
            const FourPartVersion min = VersionAt(server, "version_min");
            const FourPartVersion max = VersionAt(server, "version_max");
            if (min <= resource && resource < max) {
                next.TakeServer(server, Text(server, "name"));
                break;
            }
        }
    }
    *this = std::move(next);
}

void Vantor::ReadRollout(const JsonNode& rollout, AppVersionMax bound) {
    std::vector<ResVersionConfig> candidates;
    for (const JsonNode& entry : rollout.Elements()) {
        const FourPartVersion min = VersionAt(entry, "app_version_min");
        const FourPartVersion max = VersionAt(entry, "app_version_max");
        const bool belowMax = bound == AppVersionMax::Inclusive ? appVersion_ <= max : appVersion_ < max;
        if (!(min <= appVersion_ && belowMax)) continue;
        const std::int32_t open = Integer(entry, "open");
        const std::int32_t offset = Integer(entry, "offset");
        const std::int32_t version = Integer(entry, "version");
        const std::int32_t confVersion = Integer(entry, "conf_version");
        const bool forceUpdate = Flag(entry, "force_update");
        const bool maintenance = Flag(entry, "maintenance");
        const bool prerelease = Flag(entry, "prerelease");
        candidates.emplace_back(open, offset, version, confVersion, Text(entry, "app_version_min"),
                                Text(entry, "app_version_max"), forceUpdate, maintenance, prerelease);
    }
    if (const std::optional<ResVersionConfig> chosen = Search(std::move(candidates))) {
        resVersion_ = chosen->Version();
        confVersion_ = chosen->ConfVersion();
        forceUpdate_ = chosen->ForceUpdate();
        maintenance_ = chosen->Maintenance();
        prerelease_ = chosen->Prerelease();
    }
}

void Vantor::TakeServer(const JsonNode& server, std::string name) {
    std::string room = Text(server, "room");
    std::vector<std::string> roomFallback =
        FallbackList(server, "room_fallback", "room_fallback in server:", name);
    std::string lobby = Text(server, "url");
    std::vector<std::string> lobbyFallback =
        FallbackList(server, "url_fallback", "lobbyFallback in server:", name);
    RequireAllowedLobby(lobby, name);
    for (const std::string& url : lobbyFallback) RequireAllowedLobby(url, name);

    name_ = std::move(name);
    room_ = std::move(room);
    roomFallback_ = std::move(roomFallback);
    lobby_ = std::move(lobby);
    lobbyFallback_ = std::move(lobbyFallback);
}

bool Vantor::InWhitelist(std::string_view qpid) const {
    if (!whitelist_.has_value() || qpid.empty()) return false;
    return std::find(whitelist_->begin(), whitelist_->end(), qpid) != whitelist_->end();
}

bool Vantor::UpdateConfVersion(std::int32_t newVersion) {
    BINGO_MAIN_THREAD_ONLY("Vantor");
    if (confVersion_ >= newVersion) return false;
    confVersion_ = newVersion;
    return true;
}

std::optional<Vantor::ResVersionConfig> Vantor::Search(std::vector<ResVersionConfig> entries) const {
    BINGO_MAIN_THREAD_ONLY("Vantor");
    if (entries.empty()) return std::nullopt;
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const ResVersionConfig& x, const ResVersionConfig& y) { return Comparison(x, y) < 0; });
    const std::string account = currentAccountId_ ? currentAccountId_() : qpid_;
    if (InWhitelist(account)) return entries.front();
    for (const ResVersionConfig& entry : entries) {
        // Floored into 0..99 and summed in 64 bits: a negative offset must not admit an account to an
        // entry whose "open" share is 0, and no sum may overflow.
        const std::int64_t sum = std::int64_t{weight_} + entry.Offset();
        const std::int64_t bucket = ((sum % 100) + 100) % 100;
        if (bucket < entry.Open()) return entry;
    }
    return std::nullopt;
}

int Vantor::Comparison(const ResVersionConfig& x, const ResVersionConfig& y) {
    if (y.Version() < x.Version()) return -1;
    if (y.Version() == x.Version()) return 0;
    return 1;
}

}  // namespace bingo
