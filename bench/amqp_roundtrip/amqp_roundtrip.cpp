// Broker round trip and throughput of our AMQP client next to librabbitmq, on the same
// broker in one run (PELORAX_TEST_BROKER_*; skipped when unset). Each side publishes to
// amq.direct and consumes its own auto-delete queue on one channel, with the game server's
// account (_DEALER_USER, _DEALER_PASS): the players' may bind and publish only on the
// table exchanges. Figures are read as ratios: throughput ours/reference and median round
// trip ours/reference. PELORAX_BENCH_SHORT=1 sends a tenth of the messages, to see that it
// runs; its figures are then rough.
#include "platform/net/AmqpConnection.h"
#include "platform/time/Clock.h"
#include "platform/time/Loop.h"
#include "support/BrokerFixture.h"
#include "support/ShortBenchmark.h"

#include <amqp.h>
#include <amqp_tcp_socket.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;
using Steady = std::chrono::steady_clock;

namespace {

// Drives two clients through the same two measurements: OurSide turns an event loop until its
// deliveries are counted, ReferenceSide blocks in library calls. Both classes offer roundTrip and
// throughput with the same signatures, so the function templates of those names accept either as
// Side, connect one for the benchmark and report the measured seconds by hand. The figures meet in
// g_results under a name per side, and main divides them once the benchmarks have run. An
// exception on the way sets g_failed, which becomes the exit status.
const int kScale = test::shortBenchmark() ? 10 : 1;
// In a short run these become 200, 20 and 2,000. kScale has to stay above them, because
// initialisation within a file runs from top to bottom.
const int kRoundTrips = 2000 / kScale;
const int kWarmUp = 200 / kScale;
const int kMessages = 20000 / kScale;
constexpr std::size_t kMessageSize = 300;
const char* kExchange = "amq.direct";

std::map<std::string, double> g_results;
bool g_failed = false;

double microsSince(Steady::time_point t) { return std::chrono::duration<double, std::micro>(Steady::now() - t).count(); }

// Sorts a copy, so the caller's samples keep their order. The list must not be empty; an even
// count gives the upper of the two middle values, v[1000] for 2,000 samples.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// ReferenceSide fills its own m_props with the same four values. Change both together, or the two
// sides no longer send the same headers.
AmqpProperties tableProperties()
{
    AmqpProperties p;
    p.contentType = "application/json";
    p.deliveryMode = 1;
    p.priority = 0;
    p.correlationId = "T";
    return p;
}

// Ours: one connection, one channel that both consumes and publishes.
class OurSide {
public:
    explicit OurSide(const AmqpConnection::Params& params)
        : m_conn(AmqpConnection::create(params, m_loop))
    {
        m_key = "bench.ours." + std::to_string(::getpid());
        m_ch = m_conn->openChannel();
        bool ready = false;
        // The queue's name arrives in the callback, and both consume and bindQueue need it. Only
        // the confirmed binding sets ready: a message published before that would match no queue,
        // the broker would drop it, and roundTrip would wait for it in vain.
        m_ch->declareQueue("", { .exclusive = true, .autoDelete = true }, [&](const std::string& q) {
            m_ch->consume(q, q, [this](AmqpMessage&) { ++m_received; });
            m_ch->bindQueue(q, kExchange, m_key, [&] { ready = true; });
        });
        m_conn->connect();
        // turnUntil tests this condition before its own check for closing, so a refused step ends
        // the wait here and gives the more exact message below.
        turnUntil([&] { return ready || m_ch->isClosed() || m_conn->state() == AmqpConnection::State::Closed; });
        if (!ready)
            throw std::runtime_error("our client did not get ready (the broker refused a step or closed)");
    }
    ~OurSide() { m_conn->close(); }

    double roundTrip(const std::string& body)
    {
        auto start = Steady::now();
        // The target counts from the deliveries so far, so earlier messages do not disturb it:
        // after 200 of them, want is 201. This holds only if none of the earlier ones is still on
        // its way.
        auto want = m_received + 1;
        m_ch->publish(kExchange, m_key, m_props, body);
        turnUntil([&] { return m_received >= want; });
        return microsSince(start);
    }
    double throughput(const std::string& body)
    {
        auto start = Steady::now();
        auto want = m_received + kMessages;
        // The whole batch is handed over before the loop is turned again, as ReferenceSide also
        // publishes everything before it receives.
        for (int i = 0; i < kMessages; ++i)
            m_ch->publish(kExchange, m_key, m_props, body);
        turnUntil([&] { return m_received >= want; });
        // 20,000 messages in 500,000 microseconds give 20,000 / 0.5 = 40,000 per second.
        return kMessages / (microsSince(start) / 1e6);
    }

private:
    // Runs the loop on the calling thread until done() holds. A closed channel or connection
    // brings no more deliveries, so it throws instead of turning for ever.
    template<typename F>
    void turnUntil(F done)
    {
        while (!done()) {
            if (m_ch->isClosed() || m_conn->state() == AmqpConnection::State::Closed)
                throw std::runtime_error("our connection or channel closed");
            m_loop.runOnce();
        }
    }

    // The order matters: the constructor passes m_loop to create(), so it must be declared before
    // m_conn, and destruction in reverse lets the channel and connection go before the loop and
    // clock.
    SystemClock m_clock;
    Loop m_loop { m_clock };
    std::shared_ptr<AmqpConnection> m_conn;
    std::shared_ptr<AmqpChannel> m_ch;
    AmqpProperties m_props = tableProperties();
    std::string m_key;
    long m_received { 0 };
};

// Any reply but a normal one throws, whether the broker refused the call or the library itself
// failed.
void check(amqp_rpc_reply_t r, const char* what)
{
    if (r.reply_type != AMQP_RESPONSE_NORMAL)
        throw std::runtime_error(std::string("librabbitmq: ") + what);
}

// The reference: librabbitmq's blocking API on one channel.
class ReferenceSide {
public:
    explicit ReferenceSide(const AmqpConnection::Params& params)
    {
        m_key = "bench.ref." + std::to_string(::getpid());
        m_conn = amqp_new_connection();
        amqp_socket_t* socket = amqp_tcp_socket_new(m_conn);
        if (amqp_socket_open(socket, params.host.c_str(), params.port) != AMQP_STATUS_OK)
            throw std::runtime_error("librabbitmq: cannot connect");
        // The two zeros ask for no channel limit and no heartbeats. Frames may hold 131072 bytes,
        // so a 300-byte body fits in one.
        check(amqp_login(m_conn, params.virtualHost.c_str(), 0, 131072, 0, AMQP_SASL_METHOD_PLAIN, params.login.c_str(),
                  params.password.c_str()),
            "login");
        amqp_channel_open(m_conn, 1);
        check(amqp_get_rpc_reply(m_conn), "channel.open");
        auto* declared = amqp_queue_declare(m_conn, 1, amqp_empty_bytes, 0, 0, 1, 1, amqp_empty_table);
        check(amqp_get_rpc_reply(m_conn), "queue.declare");
        // The check above must come first, since declared is null after a failure. The name lies
        // in memory that the connection owns, so a copy serves the next two calls and is freed
        // after them.
        amqp_bytes_t queue = amqp_bytes_malloc_dup(declared->queue);
        amqp_queue_bind(m_conn, 1, queue, amqp_cstring_bytes(kExchange), amqp_cstring_bytes(m_key.c_str()), amqp_empty_table);
        check(amqp_get_rpc_reply(m_conn), "queue.bind");
        // The 1 is no_ack: the broker expects no acknowledgement, so receive() sends none.
        amqp_basic_consume(m_conn, 1, queue, amqp_empty_bytes, 0, 1, 0, amqp_empty_table);
        check(amqp_get_rpc_reply(m_conn), "basic.consume");
        amqp_bytes_free(queue);
        // The library sends only properties whose flag is set; a value assigned below without its
        // flag would stay behind.
        m_props._flags = AMQP_BASIC_CONTENT_TYPE_FLAG | AMQP_BASIC_DELIVERY_MODE_FLAG | AMQP_BASIC_PRIORITY_FLAG
            | AMQP_BASIC_CORRELATION_ID_FLAG;
        m_props.content_type = amqp_cstring_bytes("application/json");
        m_props.delivery_mode = 1;
        m_props.priority = 0;
        m_props.correlation_id = amqp_cstring_bytes("T");
    }
    ~ReferenceSide()
    {
        amqp_connection_close(m_conn, AMQP_REPLY_SUCCESS);
        amqp_destroy_connection(m_conn);
    }

    double roundTrip(const std::string& body)
    {
        auto start = Steady::now();
        publish(body);
        receive();
        return microsSince(start);
    }
    double throughput(const std::string& body)
    {
        auto start = Steady::now();
        for (int i = 0; i < kMessages; ++i)
            publish(body);
        for (int i = 0; i < kMessages; ++i)
            receive();
        return kMessages / (microsSince(start) / 1e6);
    }

private:
    void publish(const std::string& body)
    {
        // This points at the body without copying it, so the string must outlive the call. The
        // cast is needed because amqp_bytes_t holds a plain void pointer.
        amqp_bytes_t bytes { body.size(), const_cast<char*>(body.data()) };
        if (amqp_basic_publish(m_conn, 1, amqp_cstring_bytes(kExchange), amqp_cstring_bytes(m_key.c_str()), 0, 0, &m_props, bytes)
            != AMQP_STATUS_OK)
            throw std::runtime_error("librabbitmq: publish failed");
    }
    void receive()
    {
        amqp_envelope_t envelope;
        // Lets the library reuse the memory of handled frames, which would otherwise pile up over
        // a batch. The null timeout below waits without limit, and the envelope is filled only on
        // success, so check has to throw before it is destroyed.
        amqp_maybe_release_buffers(m_conn);
        check(amqp_consume_message(m_conn, &envelope, nullptr, 0), "consume");
        amqp_destroy_envelope(&envelope);
    }

    amqp_connection_state_t m_conn;
    amqp_basic_properties_t m_props {};
    std::string m_key;
};

std::string messageBody()
{
    // Padding to 298 characters and adding the closing quote and brace gives exactly 300. A fixed
    // part longer than 298 would be cut and the JSON broken.
    std::string body = R"({"eventName":"ping","playerId":"p1","tableId":"T","authToken":"k","pad":")";
    body.resize(kMessageSize - 2, 'x');
    return body + "\"}";
}

template<typename Side>
void roundTrip(benchmark::State& state, const char* name)
{
    Side side(*test::BrokerFixture::dealerParams());
    auto body = messageBody();
    for (auto _ : state) {
        for (int i = 0; i < kWarmUp; ++i)
            side.roundTrip(body);
        std::vector<double> samples;
        samples.reserve(kRoundTrips);
        for (int i = 0; i < kRoundTrips; ++i)
            samples.push_back(side.roundTrip(body));
        auto m = median(samples);
        // The time reported is one median round trip, not the whole iteration. It is given in
        // seconds: 250 microseconds become 0.00025.
        state.SetIterationTime(m / 1e6);
        state.counters["median_us"] = m;
        g_results[name] = m;
    }
}

template<typename Side>
void throughput(benchmark::State& state, const char* name)
{
    Side side(*test::BrokerFixture::dealerParams());
    auto body = messageBody();
    side.throughput(body); // warm-up
    for (auto _ : state) {
        auto rate = side.throughput(body);
        // Turns the rate back into seconds: 20,000 / 40,000 = 0.5. The counter ends with the last
        // iteration's rate, while g_results keeps the best one for the ratio, starting from the 0
        // that the first look-up creates.
        state.SetIterationTime(kMessages / rate);
        state.counters["msgs_per_s"] = rate;
        g_results[name] = std::max(g_results[name], rate);
    }
}

// A side that cannot go on (a refused step, a closed connection) ends its benchmark with
// the reason, and the program with a failure.
template<typename Run>
void reporting(benchmark::State& state, Run run)
{
    // The side is constructed inside run, so a failed login lands here too. If no figure was
    // stored before the failure, main leaves that ratio out.
    try {
        run();
    } catch (const std::exception& e) {
        g_failed = true;
        state.SkipWithError(e.what());
    }
}

// These names are the keys main looks up; if the two differ, the ratio is silently missing.
void BM_RoundTrip_Reference(benchmark::State& s) { reporting(s, [&] { roundTrip<ReferenceSide>(s, "rtt_ref"); }); }
void BM_RoundTrip_Ours(benchmark::State& s) { reporting(s, [&] { roundTrip<OurSide>(s, "rtt_ours"); }); }
void BM_Throughput_Reference(benchmark::State& s) { reporting(s, [&] { throughput<ReferenceSide>(s, "tput_ref"); }); }
void BM_Throughput_Ours(benchmark::State& s) { reporting(s, [&] { throughput<OurSide>(s, "tput_ours"); }); }

}

BENCHMARK(BM_RoundTrip_Reference)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundTrip_Ours)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Throughput_Reference)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Throughput_Ours)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Stands before Initialize, so without a broker the program ends with status 0 whatever its
    // arguments.
    if (!test::BrokerFixture::brokerParams()) {
        std::printf("amqp_roundtrip: PELORAX_TEST_BROKER_* is not set; skipped (source scripts/broker; broker_start)\n");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A benchmark filter may leave one side out, so both entries must exist before dividing.
    // Missing a target changes only the printed figure, not the exit status.
    if (g_results.count("tput_ours") && g_results.count("tput_ref"))
        std::printf("throughput ours/reference: %.2f (target >= 0.9)\n", g_results["tput_ours"] / g_results["tput_ref"]);
    if (g_results.count("rtt_ours") && g_results.count("rtt_ref"))
        std::printf("median round trip ours/reference: %.2f (target <= 1.1)\n", g_results["rtt_ours"] / g_results["rtt_ref"]);
    return g_failed ? 1 : 0;
}
