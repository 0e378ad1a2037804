#pragma once
#include "platform/net/AmqpChannel.h"
#include "platform/net/NetResolver.h"
#include "platform/time/Loop.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AmqpWireReader;

// An AMQP 0-8 client connection over a non-blocking TCP socket on the Loop: the protocol
// header, Start/Start-Ok with AMQPLAIN, Tune/Tune-Ok echoing the broker's values, Open
// with the virtual host, then channels. Heartbeats from the broker are skipped; the client
// sends its own only when its owner asks (Params::sendHeartbeats). Anything broken or
// hostile from the peer closes the connection, logged and reported once through onClosed.
// The password never reaches a log line.
//
// The client keeps its own bounds whatever the broker says: a frame maximum above
// kFrameMaxLimit (or none at all) is answered in Tune-Ok with kFrameMaxLimit, and a
// message whose content header announces a body above kMaxBodySize closes the connection.
//
// Host names other than numeric addresses and "localhost" are resolved on a worker thread
// (NetResolver), so the loop never waits on DNS.
//
// Callbacks run from the loop. A callback may close the connection or drop the last
// reference to it; nothing is called after that.
class AmqpConnection : public std::enable_shared_from_this<AmqpConnection> {
    struct Token {};

public:
    struct Params {
        std::string host;
        int port { 5672 };
        std::string virtualHost;
        std::string login;
        std::string password;
        // Sends a heartbeat frame at half the interval agreed in Tune, for an owner whose
        // link may stay silent longer than the broker waits (a server process). Off, the
        // client agrees to the broker's interval and sends none.
        bool sendHeartbeats { false };
    };
    enum class State { Idle, Connecting, Handshake, Open, Closed };

    // Well above what brokers use (RabbitMQ offers 131072) and what a table message needs.
    static constexpr std::uint32_t kFrameMaxLimit = 1 << 20;
    static constexpr std::uint64_t kMaxBodySize = 1 << 20;

    static std::shared_ptr<AmqpConnection> create(Params params, Loop& loop = Loop::current());
    AmqpConnection(Token, Params params, Loop& loop);
    // Closes as close() does, without calling back.
    ~AmqpConnection();
    AmqpConnection(const AmqpConnection&) = delete;
    AmqpConnection& operator=(const AmqpConnection&) = delete;

    void connect();
    // A new channel, numbered from 1 in the order they are made; opened as soon as the
    // connection is (or at once when it already is).
    std::shared_ptr<AmqpChannel> openChannel();
    // Sends Connection.Close (200, "Goodbye") and closes the socket at once, without
    // waiting for Close-Ok. Closing again does nothing.
    void close();

    State state() const { return m_state; }
    bool isOpen() const { return m_state == State::Open; }
    // The frame maximum agreed in Tune (at most kFrameMaxLimit); 0 until then.
    std::uint32_t frameMax() const { return m_frameMax; }

    std::function<void()> onOpen;
    // Why the connection ended ("closed by the client" after close()); reported once.
    std::function<void(const std::string& reason)> onClosed;

private:
    friend class AmqpChannel;

    void onResolved(std::vector<NetResolver::Address> addresses, const std::string& error);
    void tryConnect();
    void onSocketReady(short revents);
    void onConnected();
    void readAvailable();
    void parseFrames();
    void handleFrame(std::uint8_t type, std::uint16_t channel, std::string_view payload);
    void handleConnectionMethod(std::uint32_t id, AmqpWireReader& in);
    void handleChannelMethod(AmqpChannel& ch, std::uint32_t id, AmqpWireReader& in);
    void handleContentHeader(AmqpChannel& ch, std::string_view payload);
    void handleContentBody(AmqpChannel& ch, std::string_view payload);
    void deliver(AmqpChannel& ch);
    void sendStartOk();
    void sendTuneOkAndOpen(std::uint16_t channelMax, std::uint32_t frameMax, std::uint16_t heartbeat);
    void sendCloseAndShutdown();
    void startHeartbeats(std::uint16_t seconds);
    void sendHeartbeat(double everyMillis);

    // Frames are appended here and flushed once the current callback returns.
    std::string& output() { return m_out; }
    void scheduleFlush();
    void flush();
    // A fault: logged, the socket closed, reported once.
    void fail(const std::string& reason);
    void shutdownSocket();
    void report(const std::string& reason);
    // True when nothing more may run: closed, or nobody holds the connection any more.
    bool stopped() const;

    Params m_params;
    Loop& m_loop;
    State m_state { State::Idle };
    int m_fd { -1 };
    FdWatch m_watch;
    std::unique_ptr<NetResolver> m_resolver;
    std::vector<NetResolver::Address> m_addresses;
    std::size_t m_nextAddress { 0 };
    std::string m_lastError;
    enum class Step { AwaitStart, AwaitTune, AwaitOpenOk, Done } m_step { Step::AwaitStart };

    std::vector<char> m_inBuf;
    std::size_t m_inStart { 0 };
    std::size_t m_inEnd { 0 };
    std::string m_out;
    std::size_t m_outPos { 0 };
    bool m_flushScheduled { false };
    bool m_reported { false };

    Delay m_heartbeat;
    std::uint32_t m_frameMax { 0 };
    std::map<std::uint16_t, std::shared_ptr<AmqpChannel>> m_channels;
    std::uint16_t m_nextChannel { 1 };
};

}
