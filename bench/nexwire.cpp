// Wrapping a request and unwrapping its answer through the packet helper, beside raw protobuf
// serialise/parse of the same messages. Each helper benchmark also times the raw exchange over the
// same number of rounds and reports the helper's throughput as a share of raw protobuf's: "vs_raw"
// with the answer parsed into its generated type, "vs_raw_by_name" with that type found by its full
// name through protobuf's generated pool (the look-up the helper does from its own registry).
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "net/NexwireUtil.h"
#include "net/msg/vantor.pb.h"
#include "net/netutils/cmds.pb.h"
#include "net/netutils/common.pb.h"

namespace {

using bingo::NexwireUtil;
using Clock = std::chrono::steady_clock;

struct Pair {
    std::unique_ptr<google::protobuf::Message> request;
    std::string answerName;
    const google::protobuf::Message* answerType;  // the generated default instance
    std::string answerBytes;
};

// The server-configuration request and its answer.
Pair VantorPair() {
    auto request = std::make_unique<msg::VantorReq>();
    request->set_playerid("1234567");
    request->set_appversion("1.4.0");
    request->set_channel("kp-online");
    request->set_vantorid("doc-1");
    msg::VantorResp answer;
    answer.set_vantorid("doc-1");
    answer.set_hotfixurl("https://cdn.example/hotfix/1.4.0");
    return {std::move(request), answer.GetDescriptor()->full_name(), &answer.default_instance(),
            answer.SerializeAsString()};
}

// A 64 KiB payload each way.
Pair LargePair() {
    auto request = std::make_unique<netutils::CmdCheckup>();
    request->set_code(1);
    request->set_custommeasurements(std::string(64 << 10, '\x5a'));
    netutils::ErrorResponse answer;
    answer.set_message("checked");
    answer.set_data(std::string(64 << 10, '\xa5'));
    return {std::move(request), answer.GetDescriptor()->full_name(), &answer.default_instance(),
            answer.SerializeAsString()};
}

Pair MakePair(std::int64_t which) { return which == 0 ? VantorPair() : LargePair(); }

void RawRound(const Pair& pair) {
    std::string bytes;
    pair.request->SerializeToString(&bytes);
    benchmark::DoNotOptimize(bytes.data());
    std::unique_ptr<google::protobuf::Message> answer(pair.answerType->New());
    benchmark::DoNotOptimize(answer->ParseFromString(pair.answerBytes));
}

// The same, with the answer's type found by its full name through protobuf's own generated pool.
void RawByNameRound(const Pair& pair) {
    std::string bytes;
    pair.request->SerializeToString(&bytes);
    benchmark::DoNotOptimize(bytes.data());
    const auto* type =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(pair.answerName);
    std::unique_ptr<google::protobuf::Message> answer(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
    benchmark::DoNotOptimize(answer->ParseFromString(pair.answerBytes));
}

void HelperRound(NexwireUtil& util, const Pair& pair) {
    bingo::RawProto wrapped = util.GetRawPorto(*pair.request);
    benchmark::DoNotOptimize(wrapped.MsgRaw.data());
    std::unique_ptr<google::protobuf::Message> answer(util.GetParser(pair.answerName)->New());
    benchmark::DoNotOptimize(answer->ParseFromString(pair.answerBytes));
}

template <class Round>
double SecondsFor(std::int64_t rounds, Round round) {
    const auto start = Clock::now();
    for (std::int64_t i = 0; i < rounds; ++i) round();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_RawProtobuf(benchmark::State& state) {
    const Pair pair = MakePair(state.range(0));
    for (auto _ : state) RawRound(pair);
    state.SetItemsProcessed(state.iterations());
}

void BM_NexwireUtil(benchmark::State& state) {
    const Pair pair = MakePair(state.range(0));
    NexwireUtil& util = NexwireUtil::Instance();
    util.Init();
    for (auto _ : state) HelperRound(util, pair);
    state.SetItemsProcessed(state.iterations());

    // Alternating chunks, so that the load of a shared machine falls on both sides alike.
    const std::int64_t chunk = std::max<std::int64_t>(state.iterations() / 20, 100);
    double raw = 0.0;
    double rawByName = 0.0;
    double ours = 0.0;
    for (int i = 0; i < 20; ++i) {
        raw += SecondsFor(chunk, [&] { RawRound(pair); });
        rawByName += SecondsFor(chunk, [&] { RawByNameRound(pair); });
        ours += SecondsFor(chunk, [&] { HelperRound(util, pair); });
    }
    state.counters["vs_raw"] = raw / ours;
    state.counters["vs_raw_by_name"] = rawByName / ours;
}

// 0: the server-configuration request and answer; 1: 64 KiB each way.
BENCHMARK(BM_RawProtobuf)->Arg(0)->Arg(1);
BENCHMARK(BM_NexwireUtil)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) {
    return bingo::bench::RunWithRatios(
        argc, argv,
        {{"BM_NexwireUtil/0", "BM_RawProtobuf/0", 0.8}, {"BM_NexwireUtil/1", "BM_RawProtobuf/1", 0}});
}
