#include "platform/net/AmqpConnection.h"

#include "platform/events/UncaughtError.h"
#include "platform/log/Log.h"
#include "platform/net/AmqpPropertyField.h"
#include "platform/net/AmqpWireReader.h"
#include "platform/net/AmqpWireWriter.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

constexpr std::uint32_t method(std::uint16_t classId, std::uint16_t methodId)
{
    return (static_cast<std::uint32_t>(classId) << 16) | methodId;
}

std::string methodName(std::uint32_t m) { return std::to_string(m >> 16) + "." + std::to_string(m & 0xFFFF); }

// Before Tune the frame maximum is not agreed yet; the broker's opening frames are small.
constexpr std::uint32_t kHandshakeFrameMax = 131072;
constexpr std::size_t kReadChunk = 65536;
// Bytes read in one wake-up before the loop gets its turn back.
constexpr std::size_t kReadPerTurn = 1 << 20;

bool offersMechanism(const std::string& list, const std::string& wanted)
{
    std::size_t pos = 0;
    while (pos <= list.size()) {
        auto end = list.find(' ', pos);
        if (end == std::string::npos)
            end = list.size();
        if (list.compare(pos, end - pos, wanted) == 0)
            return true;
        pos = end + 1;
    }
    return false;
}

}

std::shared_ptr<AmqpConnection> AmqpConnection::create(Params params, Loop& loop)
{
    return std::make_shared<AmqpConnection>(Token {}, std::move(params), loop);
}

AmqpConnection::AmqpConnection(Token, Params params, Loop& loop)
    : m_params(std::move(params))
    , m_loop(loop)
{
    Log::addSecret(m_params.password);
}

AmqpConnection::~AmqpConnection()
{
    if (m_state == State::Handshake || m_state == State::Open)
        sendCloseAndShutdown();
    shutdownSocket();
    for (auto& [id, ch] : m_channels)
        ch->m_connection = nullptr;
}

void AmqpConnection::connect()
{
    if (m_state != State::Idle)
        return;
    m_state = State::Connecting;
    m_resolver = std::make_unique<NetResolver>(m_loop, m_params.host, m_params.port,
        [this](std::vector<NetResolver::Address> addresses, const std::string& error) {
            onResolved(std::move(addresses), error);
        });
}

std::shared_ptr<AmqpChannel> AmqpConnection::openChannel()
{
    auto id = m_nextChannel++;
    auto ch = std::make_shared<AmqpChannel>(*this, id);
    m_channels.emplace(id, ch);
    if (m_state == State::Closed)
        ch->markClosed();
    return ch;
}

void AmqpConnection::close()
{
    if (m_state == State::Closed)
        return;
    if (m_state == State::Handshake || m_state == State::Open)
        sendCloseAndShutdown();
    shutdownSocket();
    m_state = State::Closed;
    report("closed by the client");
}

void AmqpConnection::sendCloseAndShutdown()
{
    AmqpWireWriter w(m_out);
    w.beginMethod(0, 10, 60);
    w.shortInt(200);
    w.shortString("Goodbye");
    w.shortInt(0);
    w.shortInt(0);
    w.endFrame();
    // One attempt without blocking; the socket closes now whatever got through.
    if (m_fd >= 0 && m_outPos < m_out.size())
        [[maybe_unused]] auto n = ::send(m_fd, m_out.data() + m_outPos, m_out.size() - m_outPos, MSG_NOSIGNAL | MSG_DONTWAIT);
    m_out.clear();
    m_outPos = 0;
}

void AmqpConnection::onResolved(std::vector<NetResolver::Address> addresses, const std::string& error)
{
    if (m_state != State::Connecting)
        return;
    if (!error.empty()) {
        fail(error);
        return;
    }
    m_addresses = std::move(addresses);
    m_nextAddress = 0;
    tryConnect();
}

void AmqpConnection::tryConnect()
{
    while (m_nextAddress < m_addresses.size()) {
        auto& a = m_addresses[m_nextAddress++];
        int fd = ::socket(a.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            m_lastError = std::strerror(errno);
            continue;
        }
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&a.storage), a.length) != 0 && errno != EINPROGRESS) {
            m_lastError = std::strerror(errno);
            ::close(fd);
            continue;
        }
        m_fd = fd;
        m_watch = m_loop.watchFd(m_fd, POLLOUT, [weak = weak_from_this()](short revents) {
            if (auto self = weak.lock())
                self->onSocketReady(revents);
        });
        return;
    }
    fail("cannot connect to " + m_params.host + ":" + std::to_string(m_params.port) + ": " + m_lastError);
}

void AmqpConnection::onSocketReady(short revents)
{
    if (m_state == State::Connecting) {
        int error = 0;
        socklen_t len = sizeof error;
        ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &len);
        if (error == 0 && !(revents & POLLNVAL)) {
            onConnected();
            return;
        }
        m_lastError = std::strerror(error ? error : ECONNREFUSED);
        shutdownSocket();
        tryConnect();
        return;
    }
    if (revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))
        readAvailable();
    if (!stopped() && (revents & POLLOUT))
        flush();
}

void AmqpConnection::onConnected()
{
    m_state = State::Handshake;
    m_step = Step::AwaitStart;
    m_out.append("AMQP\x01\x01\x08\x00", 8);
    flush();
}

void AmqpConnection::readAvailable()
{
    std::size_t total = 0;
    while (m_fd >= 0 && total < kReadPerTurn) {
        // Keep the unread tail at the front so the buffer never grows for consumed bytes.
        if (m_inStart > 0 && (m_inStart == m_inEnd || m_inBuf.size() - m_inEnd < kReadChunk)) {
            std::memmove(m_inBuf.data(), m_inBuf.data() + m_inStart, m_inEnd - m_inStart);
            m_inEnd -= m_inStart;
            m_inStart = 0;
        }
        if (m_inBuf.size() - m_inEnd < kReadChunk)
            m_inBuf.resize(std::max(m_inBuf.size() * 2, m_inEnd + kReadChunk));
        auto n = ::recv(m_fd, m_inBuf.data() + m_inEnd, m_inBuf.size() - m_inEnd, MSG_DONTWAIT);
        if (n > 0) {
            m_inEnd += static_cast<std::size_t>(n);
            total += static_cast<std::size_t>(n);
            parseFrames();
            if (stopped())
                return;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        // The peer went away (an orderly close or a reset); in the handshake, the step it
        // left at says why.
        std::string detail = n < 0 ? std::string(": ") + std::strerror(errno) : std::string();
        switch (m_step) {
        case Step::AwaitStart:
            fail("the broker closed the connection during the handshake" + detail);
            break;
        case Step::AwaitTune:
            fail("the broker closed the connection after the login (login refused)" + detail);
            break;
        case Step::AwaitOpenOk:
            fail("the broker closed the connection before opening the virtual host" + detail);
            break;
        case Step::Done:
            fail(n < 0 ? "connection lost" + detail : "the broker closed the connection");
            break;
        }
        return;
    }
}

void AmqpConnection::parseFrames()
{
    while (!stopped()) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(m_inBuf.data() + m_inStart);
        std::size_t available = m_inEnd - m_inStart;
        if (m_step == Step::AwaitStart && available >= 4 && std::memcmp(b, "AMQP", 4) == 0) {
            fail("the broker refused the protocol version");
            return;
        }
        if (available < 7)
            return;
        std::uint8_t type = b[0];
        auto channel = static_cast<std::uint16_t>((b[1] << 8) | b[2]);
        std::uint32_t size = (std::uint32_t(b[3]) << 24) | (std::uint32_t(b[4]) << 16) | (std::uint32_t(b[5]) << 8) | b[6];
        std::uint32_t limit = m_step == Step::AwaitStart || m_step == Step::AwaitTune ? kHandshakeFrameMax : m_frameMax;
        if (size > limit) {
            fail("a frame of " + std::to_string(size) + " bytes is over the frame maximum of " + std::to_string(limit));
            return;
        }
        if (available < std::size_t(size) + 8)
            return;
        if (b[7 + size] != AmqpWireWriter::kFrameEnd) {
            fail("a frame does not end with the frame-end octet");
            return;
        }
        std::string_view payload(m_inBuf.data() + m_inStart + 7, size);
        m_inStart += std::size_t(size) + 8;
        handleFrame(type, channel, payload);
    }
}

void AmqpConnection::handleFrame(std::uint8_t type, std::uint16_t channel, std::string_view payload)
{
    if (type == 8) // heartbeat
        return;
    if (type != 1 && type != 2 && type != 3) {
        fail("a frame of unknown type " + std::to_string(type));
        return;
    }
    AmqpWireReader in(payload);
    std::uint32_t id = 0;
    if (type == 1) {
        auto classId = in.shortInt();
        id = method(classId, in.shortInt());
        if (!in.ok()) {
            fail("a truncated method frame");
            return;
        }
    }
    if (channel == 0) {
        if (type != 1) {
            fail("content on channel 0");
            return;
        }
        handleConnectionMethod(id, in);
        return;
    }
    auto it = m_channels.find(channel);
    if (it == m_channels.end() || m_step != Step::Done) {
        fail("a frame for channel " + std::to_string(channel) + ", which is not open");
        return;
    }
    auto ch = it->second;
    if (ch->m_closed) // late frames after the broker closed the channel
        return;
    switch (type) {
    case 1:
        handleChannelMethod(*ch, id, in);
        break;
    case 2:
        handleContentHeader(*ch, payload);
        break;
    case 3:
        handleContentBody(*ch, payload);
        break;
    }
}

void AmqpConnection::handleConnectionMethod(std::uint32_t id, AmqpWireReader& in)
{
    switch (id) {
    case method(10, 10): { // start
        if (m_step != Step::AwaitStart)
            break;
        in.octet();
        in.octet();
        in.skipTable();
        auto mechanisms = in.longString();
        in.longString(); // locales
        if (!in.ok()) {
            fail("a malformed Connection.Start");
            return;
        }
        if (!offersMechanism(mechanisms, "AMQPLAIN")) {
            fail("the broker does not offer AMQPLAIN");
            return;
        }
        sendStartOk();
        m_step = Step::AwaitTune;
        return;
    }
    case method(10, 30): { // tune
        if (m_step != Step::AwaitTune)
            break;
        auto channelMax = in.shortInt();
        auto frameMax = in.longInt();
        auto heartbeat = in.shortInt();
        if (!in.ok()) {
            fail("a malformed Connection.Tune");
            return;
        }
        // 0 is no limit: the client's own applies then too.
        m_frameMax = frameMax == 0 || frameMax > kFrameMaxLimit ? kFrameMaxLimit : frameMax;
        sendTuneOkAndOpen(channelMax, m_frameMax, heartbeat);
        if (!stopped())
            m_step = Step::AwaitOpenOk;
        return;
    }
    case method(10, 41): { // open-ok
        if (m_step != Step::AwaitOpenOk)
            break;
        m_step = Step::Done;
        m_state = State::Open;
        auto self = shared_from_this();
        for (auto& [n, ch] : m_channels)
            ch->sendNext();
        if (onOpen)
            UncaughtError::guard(onOpen);
        return;
    }
    case method(10, 60): { // close
        auto code = in.shortInt();
        auto text = in.shortString();
        if (!in.ok())
            text = "(malformed)";
        AmqpWireWriter w(m_out);
        w.beginMethod(0, 10, 61);
        w.endFrame();
        flush();
        fail("the broker closed the connection: " + std::to_string(code) + " " + text);
        return;
    }
    case method(10, 61): // close-ok: never waited for
        return;
    default:
        break;
    }
    fail("an unexpected method " + methodName(id) + " on channel 0");
}

void AmqpConnection::handleChannelMethod(AmqpChannel& ch, std::uint32_t id, AmqpWireReader& in)
{
    if (ch.m_incoming.active) {
        fail("a method frame inside a message's content on channel " + std::to_string(ch.m_id));
        return;
    }
    switch (id) {
    case method(60, 60): { // deliver
        auto& m = ch.m_incoming.message;
        m.consumerTag = in.shortString();
        m.deliveryTag = in.longLong();
        m.redelivered = in.octet() & 1;
        m.exchange = in.shortString();
        m.routingKey = in.shortString();
        if (!in.ok()) {
            fail("a malformed Basic.Deliver");
            return;
        }
        ch.m_incoming.active = true;
        return;
    }
    case method(60, 50): // return: its content is read and dropped
        ch.m_incoming.active = true;
        ch.m_incoming.drop = true;
        return;
    case method(20, 20): { // flow
        auto active = in.octet() & 1;
        AmqpWireWriter w(m_out);
        w.beginMethod(ch.m_id, 20, 21);
        w.octet(static_cast<std::uint8_t>(active));
        w.endFrame();
        scheduleFlush();
        return;
    }
    case method(20, 40): { // close
        auto code = in.shortInt();
        auto text = in.shortString();
        AmqpWireWriter w(m_out);
        w.beginMethod(ch.m_id, 20, 41);
        w.endFrame();
        scheduleFlush();
        auto reason = "the broker closed channel " + std::to_string(ch.m_id) + ": " + std::to_string(code) + " " + text;
        Log::warning("amqp: " + reason);
        ch.markClosed();
        ch.reportClosed(reason);
        return;
    }
    default:
        break;
    }
    if (ch.m_awaiting == 0 || ch.m_requests.front().reply != id) {
        fail("an unexpected method " + methodName(id) + " on channel " + std::to_string(ch.m_id));
        return;
    }
    auto request = std::move(ch.m_requests.front());
    ch.m_requests.pop_front();
    --ch.m_awaiting;
    auto self = shared_from_this();
    bool wellFormed = true;
    UncaughtError::guard([&] { wellFormed = request.onReply(in); });
    if (!wellFormed) {
        fail("a malformed answer " + methodName(id) + " on channel " + std::to_string(ch.m_id));
        return;
    }
    if (!stopped())
        ch.sendNext();
}

void AmqpConnection::handleContentHeader(AmqpChannel& ch, std::string_view payload)
{
    auto& incoming = ch.m_incoming;
    if (!incoming.active || incoming.headerSeen) {
        fail("a content header without a delivery on channel " + std::to_string(ch.m_id));
        return;
    }
    AmqpWireReader in(payload);
    auto classId = in.shortInt();
    in.shortInt(); // weight
    incoming.bodySize = in.longLong();
    std::uint16_t flags = in.shortInt();
    auto& p = incoming.message.properties;
    for (auto& f : kAmqpPropertyFields) {
        if (!((flags >> f.bit) & 1))
            continue;
        switch (f.kind) {
        case AmqpPropertyField::Kind::Text:
            p.*f.text = in.shortString();
            break;
        case AmqpPropertyField::Kind::Octet:
            p.*f.octet = in.octet();
            break;
        case AmqpPropertyField::Kind::Timestamp:
            p.timestamp = in.longLong();
            break;
        case AmqpPropertyField::Kind::Headers:
            in.skipTable();
            break;
        }
    }
    if (!in.ok() || classId != 60) {
        fail("a malformed content header on channel " + std::to_string(ch.m_id));
        return;
    }
    if (incoming.bodySize > kMaxBodySize) {
        fail("a message body of " + std::to_string(incoming.bodySize) + " bytes is over the client's limit of "
            + std::to_string(kMaxBodySize) + " on channel " + std::to_string(ch.m_id));
        return;
    }
    incoming.headerSeen = true;
    incoming.message.body.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(incoming.bodySize, kReadChunk)));
    if (incoming.bodySize == 0)
        deliver(ch);
}

void AmqpConnection::handleContentBody(AmqpChannel& ch, std::string_view payload)
{
    auto& incoming = ch.m_incoming;
    if (!incoming.active || !incoming.headerSeen) {
        fail("a body frame without a content header on channel " + std::to_string(ch.m_id));
        return;
    }
    if (payload.size() > incoming.bodySize - incoming.message.body.size()) {
        fail("a message body longer than its header said on channel " + std::to_string(ch.m_id));
        return;
    }
    incoming.message.body.append(payload);
    if (incoming.message.body.size() == incoming.bodySize)
        deliver(ch);
}

void AmqpConnection::deliver(AmqpChannel& ch)
{
    auto message = std::move(ch.m_incoming.message);
    bool drop = ch.m_incoming.drop;
    ch.m_incoming = AmqpChannel::Incoming {};
    if (drop)
        return;
    auto it = ch.m_consumers.find(message.consumerTag);
    if (it == ch.m_consumers.end())
        return;
    auto handler = it->second;
    if (*handler)
        UncaughtError::guard([&] { (*handler)(message); });
}

void AmqpConnection::sendStartOk()
{
    std::string response;
    {
        AmqpWireWriter r(response);
        r.stringEntry("LOGIN", m_params.login);
        r.stringEntry("PASSWORD", m_params.password);
    }
    AmqpWireWriter w(m_out);
    w.beginMethod(0, 10, 11);
    auto table = w.beginTable();
    w.stringEntry("product", "Pelorax");
    w.stringEntry("version", "1.0");
    w.stringEntry("platform", "C++");
    w.endTable(table);
    w.shortString("AMQPLAIN");
    w.longString(response); // the entries without the table's own size
    w.shortString("en_US");
    w.endFrame();
    std::fill(response.begin(), response.end(), '\0');
    flush();
}

void AmqpConnection::sendTuneOkAndOpen(std::uint16_t channelMax, std::uint32_t frameMax, std::uint16_t heartbeat)
{
    AmqpWireWriter w(m_out);
    w.beginMethod(0, 10, 31);
    w.shortInt(channelMax);
    w.longInt(frameMax);
    w.shortInt(heartbeat);
    w.endFrame();
    w.beginMethod(0, 10, 40);
    w.shortString(m_params.virtualHost);
    w.shortString(""); // capabilities
    w.octet(1); // insist
    w.endFrame();
    if (!w.ok()) {
        fail("the virtual host name is too long");
        return;
    }
    flush();
    if (m_params.sendHeartbeats && !stopped())
        startHeartbeats(heartbeat);
}

void AmqpConnection::scheduleFlush()
{
    if (m_flushScheduled || m_state == State::Closed)
        return;
    m_flushScheduled = true;
    m_loop.defer([weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->flush();
    });
}

void AmqpConnection::flush()
{
    m_flushScheduled = false;
    if (m_fd < 0 || (m_state != State::Handshake && m_state != State::Open))
        return;
    while (m_outPos < m_out.size()) {
        auto n = ::send(m_fd, m_out.data() + m_outPos, m_out.size() - m_outPos, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            m_outPos += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        fail(std::string("connection lost: ") + std::strerror(errno));
        return;
    }
    if (m_outPos == m_out.size()) {
        m_out.clear();
        m_outPos = 0;
    } else if (m_outPos > (1u << 20)) {
        m_out.erase(0, m_outPos);
        m_outPos = 0;
    }
    m_loop.setWatchEvents(m_watch, static_cast<short>(POLLIN | (m_out.empty() ? 0 : POLLOUT)));
}

void AmqpConnection::fail(const std::string& reason)
{
    if (m_state == State::Closed)
        return;
    Log::warning("amqp: " + reason);
    shutdownSocket();
    m_state = State::Closed;
    report(reason);
}

void AmqpConnection::shutdownSocket()
{
    m_heartbeat.cancel();
    m_watch.cancel();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_out.clear();
    m_outPos = 0;
    m_inStart = m_inEnd = 0;
    for (auto& [id, ch] : m_channels)
        ch->markClosed();
}

void AmqpConnection::report(const std::string& reason)
{
    m_loop.defer([weak = weak_from_this(), reason] {
        auto self = weak.lock();
        if (!self || self->m_reported)
            return;
        self->m_reported = true;
        if (self->onClosed)
            UncaughtError::guard([&] { self->onClosed(reason); });
        for (auto& [id, ch] : self->m_channels) {
            if (self.use_count() <= 1) // the owner let go in its callback
                return;
            ch->reportClosed(reason);
        }
    });
}

bool AmqpConnection::stopped() const
{
    // The loop's callback holds one reference; when it is the only one, the owner let go.
    return m_state == State::Closed || weak_from_this().use_count() <= 1;
}

// ---- Heartbeats ------------------------------------------------------------------------

void AmqpConnection::startHeartbeats(std::uint16_t seconds)
{
    // A broker that asks for none gets none.
    if (seconds == 0)
        return;
    const double every = seconds * 1000.0 / 2;
    m_heartbeat = m_loop.callLater(every, [this, every] { sendHeartbeat(every); });
}

void AmqpConnection::sendHeartbeat(double everyMillis)
{
    if (m_state == State::Closed || m_fd < 0)
        return;
    // Type 8 on channel 0 with an empty payload. Frames are always appended whole, so the
    // heartbeat never lands inside another frame.
    static constexpr char kFrame[] = { 8, 0, 0, 0, 0, 0, 0, static_cast<char>(AmqpWireWriter::kFrameEnd) };
    m_out.append(kFrame, sizeof kFrame);
    flush();
    if (m_state != State::Closed)
        m_heartbeat = m_loop.callLater(everyMillis, [this, everyMillis] { sendHeartbeat(everyMillis); });
}

}
