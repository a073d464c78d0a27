/*
 * Answers packets posted to the lobby route. Serve parses the body, copies the packet-wide fields,
 * then calls AnswerTo once per carried message, keeping their order. AnswerTo uses up a planned
 * error first, then checks the message's name and bytes, and only then builds a real answer.
 * Planned errors and metadata are shared with the planning calls, so the mutex is held wherever
 * they are touched.
 */
#include "devserver/Lobby.h"

#include <fstream>
#include <iterator>
#include <optional>

#include <nlohmann/json.hpp>

#include "net/msg/vantor.pb.h"
#include "net/netutils/common.pb.h"
#include "net/netutils/packet.pb.h"

namespace bingo::devserver {

namespace {

// Parsing is told not to throw: malformed text gives a discarded value, which is not an object. A
// missing file, bad JSON and a top-level array therefore all end as nullopt.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    return document;
}

std::string ErrorBytes(const Lobby::CommonError& error) {
    netutils::ErrorResponse response;
    response.set_code(error.code);
    response.set_message(error.message);
    response.set_logicexception(error.logicException);
    return response.SerializeAsString();
}

}  // namespace

Lobby::Lobby(DevServer& server) : server_(server) {
    server.Post(R"((/.*)?/api/auth)", [this](const httplib::Request& request, httplib::Response& response) {
        Serve(request, response);
    });
}

// Errors are used up per message, not per packet: with `times` = 2, an empty queue and a packet of
// three messages, the first two get the error and the third its normal answer.
void Lobby::AddError(const CommonError& error, int times) {
    const engine::MutexLock lock(mutex_);
    for (int i = 0; i < times; ++i) errors_.push_back(error);
}

void Lobby::SetMetadata(std::vector<std::string> metadata) {
    const engine::MutexLock lock(mutex_);
    metadata_ = std::move(metadata);
}

std::string Lobby::AnswerTo(const std::string& uri, const std::string& raw, std::string& answerUri) {
    // Preset to the error type, so each early return below is labelled as an error; only the
    // success path overwrites it.
    answerUri = netutils::ErrorResponse::descriptor()->full_name();
    {
        const engine::MutexLock lock(mutex_);
        if (!errors_.empty()) {
            const CommonError error = errors_.front();
            errors_.pop_front();
            return ErrorBytes(error);
        }
    }
    msg::VantorReq request;
    if (uri != msg::VantorReq::descriptor()->full_name())
        return ErrorBytes({2, "not implemented: " + uri, false});
    if (!request.ParseFromString(raw)) return ErrorBytes({16, "packet parsed error", false});
    msg::VantorResp answer;
    answer.set_vantorid(request.vantorid());
    // Read again for each message, so an edited file counts without a restart; a key it lacks
    // keeps the default given here.
    if (const auto planned = ReadJson(server_.ContentRoot() / "lobby" / "vantor_resp.json")) {
        answer.set_vantorid(planned->value("VantorId", request.vantorid()));
        answer.set_maintenance(planned->value("Maintenance", false));
        answer.set_forceupdate(planned->value("ForceUpdate", false));
        answer.set_hotfixurl(planned->value("HotfixURL", std::string()));
    }
    answerUri = answer.GetDescriptor()->full_name();
    return answer.SerializeAsString();
}

void Lobby::Serve(const httplib::Request& request, httplib::Response& response) {
    netutils::RawPacket packet;
    if (!packet.ParseFromString(request.body)) {
        response.status = 400;
        response.set_content("not a packet", "text/plain");
        return;
    }
    netutils::RawPacket answer;
    answer.set_version(1);
    answer.set_sequenceid(packet.sequenceid());
    {
        const engine::MutexLock lock(mutex_);
        for (const std::string& text : metadata_) answer.add_metadata(text);
    }
    for (const netutils::RawAny& carried : packet.rawany()) {
        netutils::RawAny* reply = answer.add_rawany();
        std::string uri;
        // AnswerTo fills `uri` while producing the bytes, so it must run before set_uri.
        reply->set_raw(AnswerTo(carried.uri(), carried.raw(), uri));
        reply->set_uri(uri);
        reply->set_passthrough(carried.passthrough());
    }
    response.set_content(answer.SerializeAsString(), "application/x-protobuf");
}

}  // namespace bingo::devserver
