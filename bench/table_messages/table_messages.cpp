// A recorded stream of 10,000 table messages of a busy hand at a full table, decoded and
// dispatched to the listeners a table screen has (nine seats, the chip layer, the cards,
// the action bar, the dealer log, the chat and the gifts), next to parsing the same stream
// as raw JSON. The figure that matters is the ratio of the two rates in one run: checking
// and dispatching should cost no more than the parse itself (a ratio of at least 0.5).
#include "core/channel/TableChannel.h"
#include "core/events/ChatEvent.h"
#include "core/events/GiftEvent.h"
#include "core/events/HouseEvent.h"
#include "support/ChannelHandMessages.h"
#include "support/ManualLoop.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace pelorax;

namespace {

constexpr std::size_t kStream = 10000;

const std::vector<std::string>& stream()
{
    static const auto recorded = test::recordedStream(kStream);
    return recorded;
}

void BM_RawJsonParse(benchmark::State& state)
{
    auto& messages = stream();
    for (auto _ : state) {
        for (auto& text : messages) {
            auto parsed = nlohmann::json::parse(text, nullptr, false);
            benchmark::DoNotOptimize(parsed);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * messages.size()));
}

void BM_DecodeAndDispatch(benchmark::State& state)
{
    test::ManualLoop time;
    platform::EventDispatcher hub;
    TableChannel channel(hub);
    std::vector<platform::Subscription> listeners;
    std::size_t seen = 0;
    auto reader = [&seen](auto& e) {
        // What a listener does first: look at the key it acts on.
        if (e.data.is_object() && e.data.contains("seatNumber"))
            ++seen;
    };
    const std::string_view seatEvents[] = { HouseEvent::TABLE_RECEIVED, HouseEvent::TABLE_SITDOWN, HouseEvent::TABLE_STANDUP,
        HouseEvent::GAMEROUND_NEW, HouseEvent::GAMEROUND_WINNERS, HouseEvent::PLAYER_WAITING, HouseEvent::PLAYER_ACTION,
        HouseEvent::GAMEROUND_COMPLETED };
    const std::string_view handEvents[] = { HouseEvent::GAMEROUND_NEW, HouseEvent::GAMEROUND_COMPLETED, HouseEvent::GAMEROUND_WINNERS,
        HouseEvent::BETTINGROUND_NEW, HouseEvent::BETTINGROUND_COMPLETED, HouseEvent::GAMEROUND_HAND_DEALT,
        HouseEvent::GAMEROUND_FLOP_DEALT, HouseEvent::GAMEROUND_TURN_DEALT, HouseEvent::GAMEROUND_RIVER_DEALT,
        HouseEvent::GAMEROUND_HAND_SHOWN, HouseEvent::PLAYER_WAITING, HouseEvent::PLAYER_ACTION, HouseEvent::TABLE_RECEIVED,
        HouseEvent::TABLE_STANDUP, HouseEvent::PONG };
    for (int seat = 0; seat < 9; ++seat)
        for (auto type : seatEvents)
            listeners.push_back(hub.on<HouseEvent>(type, reader));
    for (int part = 0; part < 5; ++part) // chip layer, cards, action bar, dealer log, table screen
        for (auto type : handEvents)
            listeners.push_back(hub.on<HouseEvent>(type, reader));
    listeners.push_back(hub.on<ChatEvent>(ChatEvent::CHAT, reader));
    for (auto type : { GiftEvent::GIFT_RECEIVED, GiftEvent::GIFTALL_RECEIVED })
        listeners.push_back(hub.on<GiftEvent>(type, reader));

    auto& messages = stream();
    for (auto _ : state) {
        for (auto& text : messages)
            channel.onReceiveGameMessage(TableChannel::deserialize(text));
    }
    benchmark::DoNotOptimize(seen);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * messages.size()));
}

BENCHMARK(BM_RawJsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndDispatch)->Unit(benchmark::kMillisecond);

// Prints the usual table, then messages per second of each and their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (auto& run : runs) {
            auto it = run.counters.find("items_per_second");
            if (it != run.counters.end() && run.run_type == Run::RT_Iteration)
                rates[run.run_name.function_name] = it->second.value;
        }
    }
    std::map<std::string, double> rates;
};

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto raw = reporter.rates["BM_RawJsonParse"];
    auto full = reporter.rates["BM_DecodeAndDispatch"];
    if (raw > 0 && full > 0)
        std::printf("table messages: %.0f/s decoded and dispatched, %.0f/s raw JSON parse, ratio %.2f (target at least 0.50)\n",
            full, raw, full / raw);
    benchmark::Shutdown();
    return 0;
}
