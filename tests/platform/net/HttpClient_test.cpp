/*
 * Runs HttpClient over real loopback sockets against three kinds of peer: a cpp-httplib server on
 * its own threads, a scripted peer that sends just what the test says, and a small server that
 * resets a kept connection. A request returns a handle and later calls back from the loop, so a
 * test keeps the handle alive, turns the loop and reads the answer from reply, which has to be
 * reset before another answer is awaited. HttpClientTest runs on the system clock; HttpBoundsTest
 * moves time by hand, so limits can be met to the millisecond.
 */
#include "platform/device/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/time/Clock.h"
#include "platform/time/Loop.h"
#include "support/HttpLocalServer.h"
#include "support/HttpTestCertificate.h"
#include "support/ManualLoop.h"
#include "support/NetClosedPort.h"
#include "support/NetLoopWait.h"
#include "support/NetScriptedPeer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <poll.h>

using namespace platform;

namespace {

struct HttpClientTest : ::testing::Test {
    SystemClock clock;
    Loop loop { clock };
    // Declared after the loop it points to, so it is destroyed before it.
    HttpClient client { &loop };
    std::optional<HttpResponse> reply;

    HttpClient::Callback keep()
    {
        return [this](const HttpResponse& r) { reply = r; };
    }
    bool waitReply() { return test::runUntil(loop, [&] { return reply.has_value(); }); }
};

// The header names of a raw HTTP/1.1 request, in the order they came.
std::vector<std::string> headerNames(const std::string& raw)
{
    std::vector<std::string> names;
    auto end = raw.find("\r\n\r\n");
    // Starts behind the request line. The last header's line end is the very place where the blank
    // line is found, so the step past it ends the loop: for a 14-character request line and the
    // single header "Host: a", pos is 16, eol and end are both 23, and pos becomes 25. The text
    // has to hold the whole header block.
    auto pos = raw.find("\r\n") + 2;
    while (pos < end) {
        auto eol = raw.find("\r\n", pos);
        names.push_back(raw.substr(pos, raw.find(':', pos) - pos));
        pos = eol + 2;
    }
    return names;
}

using test::closedPort;

}

TEST_F(HttpClientTest, SendsOnlyTheCallersHeadersInTheirOrder)
{
    test::NetScriptedPeer peer(loop);
    // Long enough for curl to want "Expect: 100-continue" if it were left on.
    std::string body(2000, 'x');
    auto h = client.post("http://127.0.0.1:" + std::to_string(peer.port()) + "/management/x", body, keep(),
        { { "X-HTTP-Method-Override", "DELETE" }, { "signature", "c2ln" }, { "X-Auth-Token", "tok" } });
    ASSERT_TRUE(test::runUntil(loop, [&] { return peer.received().find(body) != std::string::npos; }));

    const auto& raw = peer.received();
    // rfind with position 0 looks only at the start. The override header is passed on as plain
    // data, so the request line still says POST.
    EXPECT_EQ(raw.rfind("POST /management/x HTTP/1.1\r\n", 0), 0u) << raw;
    std::vector<std::string> ours;
    for (auto& name : headerNames(raw)) {
        // The two headers HTTP/1.1 itself needs here. A User-Agent, Accept or Content-Type added
        // by curl would fail the comparison below.
        if (name == "Host" || name == "Content-Length")
            continue;
        ours.push_back(name);
    }
    EXPECT_EQ(ours, (std::vector<std::string> { "X-HTTP-Method-Override", "signature", "X-Auth-Token" })) << raw;
    EXPECT_NE(raw.find("X-HTTP-Method-Override: DELETE\r\n"), std::string::npos);

    peer.send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    ASSERT_TRUE(waitReply());
    EXPECT_FALSE(reply->transportError());
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, "ok");
}

TEST_F(HttpClientTest, PostsAnEncodedForm)
{
    test::HttpLocalServer http;
    std::string contentType, name, text, rawBody;
    // Runs on a server thread. The locals it fills are read only after the reply has arrived, when
    // the handler is done with them.
    http.server().Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
        contentType = req.get_header_value("Content-Type");
        name = req.get_param_value("name");
        text = req.get_param_value("text");
        rawBody = req.body;
        res.set_content("done", "text/plain");
    });
    http.start();
    auto h = client.postForm(http.base() + "/form", { { "name", "Zoë & co" }, { "text", "a=b c+d" } }, keep());
    ASSERT_TRUE(waitReply());
    ASSERT_FALSE(reply->transportError()) << reply->error;
    EXPECT_EQ(reply->body, "done");
    EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(name, "Zoë & co");
    EXPECT_EQ(text, "a=b c+d");
    // The decoded values alone would not tell %20 from a plus sign. The raw body pins it down: a
    // space is %20, a literal plus is %2B and ë is its two UTF-8 octets.
    EXPECT_EQ(rawBody, "name=Zo%C3%AB%20%26%20co&text=a%3Db%20c%2Bd");
}

TEST_F(HttpClientTest, AnErrorStatusIsAReplyNotATransportError)
{
    test::HttpLocalServer http;
    http.server().Post("/fail", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content(R"({"code":500,"error":"boom"})", "application/json");
    });
    http.server().Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/here"); });
    http.server().Get("/here", [](const httplib::Request&, httplib::Response& res) { res.set_content("here", "text/plain"); });
    http.start();

    auto h = client.post(http.base() + "/fail", "{}", keep());
    ASSERT_TRUE(waitReply());
    EXPECT_FALSE(reply->transportError()) << reply->error;
    EXPECT_EQ(reply->status, 500);
    EXPECT_EQ(reply->body, R"({"code":500,"error":"boom"})");

    // Redirects come back as they are unless the request asks to follow them.
    struct Case {
        bool follow;
        long status;
    };
    for (auto c : { Case { false, 302 }, Case { true, 200 } }) {
        reply.reset();
        HttpRequest r;
        r.url = http.base() + "/moved";
        r.followRedirects = c.follow;
        auto h2 = client.request(r, keep());
        ASSERT_TRUE(waitReply());
        EXPECT_EQ(reply->status, c.status) << "follow " << c.follow;
    }
}

TEST_F(HttpClientTest, TransportFailuresComeBackAsErrorsFromTheLoop)
{
    // Nothing listens on the port.
    auto h = client.get("http://127.0.0.1:" + std::to_string(closedPort()) + "/", keep());
    EXPECT_FALSE(reply.has_value()); // never from inside the call
    ASSERT_TRUE(waitReply());
    EXPECT_TRUE(reply->transportError());
    EXPECT_EQ(reply->status, 0);

    // A server that takes the request and hangs up without a word.
    test::NetScriptedPeer peer(loop);
    reply.reset();
    auto h2 = client.get("http://127.0.0.1:" + std::to_string(peer.port()) + "/", keep());
    ASSERT_TRUE(test::runUntil(loop, [&] { return peer.received().find("\r\n\r\n") != std::string::npos; }));
    // Hangs up only once the request has come in whole, so the failure is a missing answer and not
    // a refused connection.
    peer.hangUp();
    ASSERT_TRUE(waitReply());
    EXPECT_TRUE(reply->transportError());

    // Schemes other than HTTP(S) are refused.
    reply.reset();
    auto h3 = client.get("file:///etc/passwd", keep());
    ASSERT_TRUE(waitReply());
    EXPECT_TRUE(reply->transportError());
    EXPECT_TRUE(reply->body.empty());
}

TEST_F(HttpClientTest, TimeoutOnlyWhenTheRequestSetsOne)
{
    test::NetScriptedPeer peer(loop);
    HttpRequest r;
    r.url = "http://127.0.0.1:" + std::to_string(peer.port()) + "/slow";
    // Real milliseconds on the system clock. The peer never answers, so only a time limit can
    // bring the reply that waitReply waits for.
    r.timeoutMillis = 50;
    auto h = client.request(r, keep());
    ASSERT_TRUE(waitReply());
    EXPECT_TRUE(reply->transportError());
}

TEST_F(HttpClientTest, DroppingTheHandleCancels)
{
    test::NetScriptedPeer peer(loop);
    bool called = false;
    {
        auto h = client.get("http://127.0.0.1:" + std::to_string(peer.port()) + "/", [&](const HttpResponse&) { called = true; });
        ASSERT_TRUE(test::runUntil(loop, [&] { return peer.received().find("\r\n\r\n") != std::string::npos; }));
        EXPECT_TRUE(h.pending());
        EXPECT_EQ(client.pending(), 1u);
    }
    // The handle went out of scope with the block, and the request is gone from the client at
    // once, without a turn of the loop.
    EXPECT_EQ(client.pending(), 0u);
    // An answer that comes too late: the client closes the connection, and the callback, which
    // refers to a local, stays uncalled.
    peer.send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    ASSERT_TRUE(test::runUntil(loop, [&] { return peer.clientClosed(); }));
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, SelfSignedCertificateNeedsTheCaOption)
{
    test::HttpTestCertificate cert;
    test::HttpLocalServer https(cert.certFile(), cert.keyFile());
    https.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
    https.start();

    struct Case {
        bool trustIt;
        bool refused;
    };
    for (auto c : { Case { false, true }, Case { true, false } }) {
        // A new client for each row, so that neither a kept connection nor an earlier CA file can
        // influence the result.
        HttpClient fresh(&loop);
        if (c.trustIt)
            fresh.setCaFile(cert.certFile());
        reply.reset();
        auto h = fresh.get(https.base() + "/hello", keep());
        ASSERT_TRUE(waitReply());
        EXPECT_EQ(reply->transportError(), c.refused) << reply->error;
        if (!c.refused) {
            EXPECT_EQ(reply->body, "hi");
        }
    }
}

TEST_F(HttpClientTest, TheCaFileIsReadOnceForEveryRequest)
{
    test::HttpTestCertificate cert;
    auto serve = [&](test::HttpLocalServer& https) {
        https.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
        https.start();
    };
    // Two servers with one certificate: the second request cannot reuse the first one's
    // connection, so it needs a TLS handshake of its own and with it the CA.
    test::HttpLocalServer first(cert.certFile(), cert.keyFile()), second(cert.certFile(), cert.keyFile());
    serve(first);
    serve(second);
    auto ca = cert.certFile() + ".copy";
    std::filesystem::copy_file(cert.certFile(), ca);
    client.setCaFile(ca);
    auto h = client.get(first.base() + "/hello", keep());
    ASSERT_TRUE(waitReply());
    EXPECT_FALSE(reply->transportError()) << reply->error;
    // Gone from the disk, the file still vouches for a new connection to another server.
    std::filesystem::remove(ca);
    reply.reset();
    auto h2 = client.get(second.base() + "/hello", keep());
    ASSERT_TRUE(waitReply());
    EXPECT_FALSE(reply->transportError()) << reply->error;
    EXPECT_EQ(reply->body, "hi");
}

TEST_F(HttpClientTest, QueuedRequestsWaitTheirTurnPerHostInABoundedQueue)
{
    // The server holds every request until the gate opens, and counts how many it holds.
    std::mutex mutex;
    // The handlers use these variables from server threads, so they are declared before the
    // servers and outlive them.
    std::condition_variable changed;
    bool open = false;
    std::size_t held = 0, mostHeld = 0;
    test::HttpLocalServer busy, other;
    busy.server().Get("/p", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(mutex);
        // The count goes up before the wait and down after it, so mostHeld is the largest number
        // of requests inside the handler at one time. The wait gives the mutex up, which lets
        // further requests in to be counted.
        mostHeld = std::max(mostHeld, ++held);
        changed.wait(lock, [&] { return open; });
        --held;
        res.set_content("ok", "text/plain");
    });
    other.server().Get("/p", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    busy.start();
    other.start();
    // Called twice when the test passes: once by the test and once by gate below, whose deleter
    // runs even though its pointer is null. The second call changes nothing. gate is declared
    // after the servers, so it is destroyed before them.
    auto release = [&] {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        changed.notify_all();
    };
    // However the test ends, the held requests are let go before the servers stop.
    std::shared_ptr<void> gate(nullptr, [&](void*) { release(); });
    auto queued = [](std::string url) {
        HttpRequest r;
        r.url = std::move(url);
        r.queued = true;
        return r;
    };
    auto holding = [&] {
        std::lock_guard lock(mutex);
        return held;
    };

    // Enough to fill the running places and the queue, with three left over. If, say, 2 could run
    // and 5 wait, total would be 10: 3 are refused, 7 stay pending, and after the one cancel 6 are
    // answered.
    const std::size_t total = HttpClient::kQueuedPerHost + HttpClient::kQueueLength + 3;
    std::vector<HttpRequestHandle> handles;
    std::size_t answered = 0, refused = 0;
    for (std::size_t i = 0; i < total; ++i)
        handles.push_back(client.request(queued(busy.base() + "/p"), [&](const HttpResponse& r) { ++(r.transportError() ? refused : answered); }));
    // The three beyond the queue fail at once; only the first few reach the server.
    ASSERT_TRUE(test::runUntil(loop, [&] { return refused == 3 && holding() == HttpClient::kQueuedPerHost; }));
    EXPECT_EQ(client.pending(), total - 3);
    // Another host's queue is its own.
    auto elsewhere = client.request(queued(other.base() + "/p"), keep());
    ASSERT_TRUE(waitReply());
    EXPECT_EQ(reply->body, "ok");
    // A waiting request that is cancelled never starts.
    handles[HttpClient::kQueuedPerHost].cancel();

    release();
    ASSERT_TRUE(test::runUntil(loop, [&] { return client.pending() == 0; }));
    // Three were refused and one was cancelled. The cancelled one is in neither count, as its
    // callback is not called.
    EXPECT_EQ(answered, total - 4);
    EXPECT_EQ(refused, 3u);
    // Equal and not merely at most: the limit is reached, and it still holds while the waiting
    // requests move up after the release.
    EXPECT_EQ(mostHeld, HttpClient::kQueuedPerHost);
}

TEST_F(HttpClientTest, SharedClientFollowsTheCurrentLoop)
{
    test::HttpLocalServer http;
    http.server().Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("one", "text/plain"); });
    http.start();
    // No loop is passed in; the reply arrives because the shared client works on the loop this
    // fixture turns. The handle ends with the test, so a client that outlives the fixture has no
    // request left that would call back into it.
    auto h = HttpClient::shared().get(http.base() + "/", keep());
    ASSERT_TRUE(waitReply());
    EXPECT_EQ(reply->body, "one");
}

TEST(HttpClientEncoding, PercentEncodesAllButUnreserved)
{
    // Encoding works on octets, so é becomes %C3%A9. In a form, a name with an empty value keeps
    // its equals sign.
    EXPECT_EQ(HttpClient::urlEncode("aZ09-._~ /?&=é"), "aZ09-._~%20%2F%3F%26%3D%C3%A9");
    EXPECT_EQ(HttpClient::formEncode({ { "a", "1" }, { "b c", "" } }), "a=1&b%20c=");
}

namespace {

// A plain HTTP server on the test's loop whose first connection answers one request with
// keep-alive and then resets as soon as the next request starts to come in: the moment a
// server closes an idle kept-alive connection just as the client reuses it. Later
// connections read a whole request and answer "fresh".
class ClosingKeptAlivePeer {
public:
    explicit ClosingKeptAlivePeer(platform::Loop& loop)
        : m_loop(loop)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        // The port stays 0, which lets the system choose a free one; getsockname reads it back
        // after the bind.
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_listener, 4);
        socklen_t len = sizeof addr;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_listen = m_loop.watchFd(m_listener, POLLIN, [this](short) { onAccept(); });
    }
    ~ClosingKeptAlivePeer()
    {
        // Watches are cancelled before their descriptors are closed, so the loop is not left
        // polling a number that is closed or already given to something else.
        m_listen.cancel();
        for (auto& c : m_connections) {
            c->watch.cancel();
            if (c->fd >= 0)
                ::close(c->fd);
        }
        ::close(m_listener);
    }
    int port() const { return m_port; }
    // Entries are never removed from the list, so this counts each connection accepted, closed or
    // not.
    std::size_t connections() const { return m_connections.size(); }

private:
    struct Connection {
        // Set back to -1 once the reset has closed it, so the destructor does not close it a
        // second time.
        int fd { -1 };
        bool first { false };
        int answered { 0 };
        std::string in;
        platform::FdWatch watch;
    };
    void onAccept()
    {
        int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        auto c = std::make_unique<Connection>();
        c->fd = fd;
        c->first = m_connections.empty();
        // The watch's callback keeps this pointer. It stays valid when the vector grows, because
        // the entries are held through unique_ptr.
        auto* raw = c.get();
        c->watch = m_loop.watchFd(fd, POLLIN, [this, raw](short) { onReadable(*raw); });
        m_connections.push_back(std::move(c));
    }
    void onReadable(Connection& c)
    {
        char buf[65536];
        auto n = ::recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
        // End of stream or an error: only the watch stops here, and the descriptor stays open
        // until the destructor closes it.
        if (n <= 0) {
            c.watch.cancel();
            return;
        }
        c.in.append(buf, static_cast<std::size_t>(n));
        if (c.first && c.answered == 1) { // the reused connection: a reset, nothing read
            // Linger switched on with a time of 0 makes close send a reset instead of an orderly
            // end.
            linger off { 1, 0 };
            ::setsockopt(c.fd, SOL_SOCKET, SO_LINGER, &off, sizeof off);
            c.watch.cancel();
            ::close(c.fd);
            c.fd = -1;
            return;
        }
        auto end = c.in.find("\r\n\r\n");
        if (end == std::string::npos)
            return;
        auto length = c.in.find("Content-Length: ");
        // 16 is the length of the text searched for, and stoul stops at the line end. A match
        // behind end lies in the body and does not count. For the body "{}" this gives 2, so the
        // request is whole at end + 4 + 2 octets; until then the method returns and waits for
        // more.
        std::size_t body = length == std::string::npos || length > end ? 0 : std::stoul(c.in.substr(length + 16));
        if (c.in.size() < end + 4 + body)
            return;
        c.in.erase(0, end + 4 + body);
        std::string text = c.first ? "kept" : "fresh";
        auto reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(text.size()) + "\r\n\r\n" + text;
        ::send(c.fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        ++c.answered;
    }

    platform::Loop& m_loop;
    int m_listener { -1 };
    int m_port { 0 };
    platform::FdWatch m_listen;
    std::vector<std::unique_ptr<Connection>> m_connections;
};

}

// A request whose kept-alive connection the server has just closed goes out again on a
// new connection, once, instead of failing: the server never had it.
TEST_F(HttpClientTest, ARequestOnAKeptAliveConnectionTheServerClosedGoesAgainOnANewOne)
{
    ClosingKeptAlivePeer peer(loop);
    auto url = "http://127.0.0.1:" + std::to_string(peer.port()) + "/management/x";
    auto h1 = client.post(url, "{}", keep());
    ASSERT_TRUE(waitReply());
    EXPECT_EQ(reply->body, "kept");
    // Large enough that it cannot all be sent before the reset comes back.
    reply.reset();
    auto h2 = client.post(url, std::string(8 << 20, 'x'), keep());
    ASSERT_TRUE(waitReply());
    EXPECT_FALSE(reply->transportError()) << reply->error;
    EXPECT_EQ(reply->body, "fresh");
    // One connection that was kept and then reset, and one new one; a third would mean the request
    // was sent again more than once.
    EXPECT_EQ(peer.connections(), 2u);
}

namespace {

// A client on a manual clock against a scripted peer on the same loop: the peer's bytes
// go out when the test says, and the client's bounds run out only as the test moves time.
struct HttpBoundsTest : ::testing::Test {
    test::ManualLoop manual;
    HttpClient client { &manual.loop };
    std::optional<HttpResponse> reply;

    void SetUp() override
    {
        // The client member already exists when this runs, so these limits apply only because it
        // reads them later than its construction.
        auto& s = Settings::instance();
        s.setOverride("httpTimeLimit", "3000");
        s.setOverride("httpLowSpeedLimit", "200");
        s.setOverride("httpLowSpeedTime", "1000");
        s.setOverride("httpMaxReplyBytes", "1000");
    }
    // The settings are one shared instance, so overrides left behind would reach later tests in
    // the same process.
    void TearDown() override { Settings::instance().reset(); }

    // Lets the bytes in flight on the loopback reach the client without moving time.
    void pump()
    {
        // Up to 20 turns of about one real millisecond each, fewer if a reply arrives. advance(0)
        // turns the loop while the manual clock stands still.
        for (int i = 0; i < 20 && !reply; ++i) {
            manual.advance(0);
            ::poll(nullptr, 0, 1);
        }
    }
    // Starts a GET and turns until the peer holds the whole request.
    HttpRequestHandle start(test::NetScriptedPeer& peer)
    {
        // The caller has to keep the returned handle, since dropping it cancels the request. If
        // the request never arrives, the wait gives up after 2000 turns and the handle is returned
        // all the same.
        auto handle = client.get("http://127.0.0.1:" + std::to_string(peer.port()) + "/p", [this](const HttpResponse& r) { reply = r; });
        for (int i = 0; i < 2000 && peer.received().find("\r\n\r\n") == std::string::npos; ++i) {
            manual.advance(0);
            ::poll(nullptr, 0, 1);
        }
        return handle;
    }
};

}

TEST_F(HttpBoundsTest, EveryReplyEndsWithinTheClientsBounds)
{
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    const std::string chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
    auto chunk = [](std::size_t n) {
        char size[16];
        // Chunk sizes are hexadecimal: 30 is written as 1e and 600 as 258.
        std::snprintf(size, sizeof size, "%zx", n);
        return std::string(size) + "\r\n" + std::string(n, 'x') + "\r\n";
    };
    struct Step {
        std::string bytes; // sent by the peer
        double thenMillis; // time moved afterwards
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // The error's telling words, or empty for a reply that arrives whole.
        std::string error;
    };
    // Each chunk of 4 takes 9 octets on the wire with its size and line ends, so 81 come in 900
    // ms. The last step then moves time past the 1000 ms window with fewer than 200 received,
    // headers included.
    std::vector<Step> trickle { { chunked, 0 } };
    for (int i = 0; i < 9; ++i)
        trickle.push_back({ chunk(4), 100 }); // 90 bytes a second, its headers aside
    trickle.push_back({ "", 200 });
    // 25 chunks take 2500 ms and carry 750 bytes. That stays inside the limits on total time and
    // size, and shows that a reply may last longer than the 1000 ms window.
    std::vector<Step> steady { { chunked, 0 } };
    for (int i = 0; i < 25; ++i)
        steady.push_back({ chunk(30), 100 }); // 360 bytes a second
    steady.push_back({ "0\r\n\r\n", 0 });
    // The host that never answers is ended at 3000 ms and not at 1000, so the speed rule does not
    // apply before some of the reply has come. The size rule is exact: an announced 1001 is
    // refused from the headers alone, 600 + 401 is refused as the body passes 1000, and 1000 gets
    // through.
    const std::vector<Case> cases {
        { "a host that never answers", { { "", 2999 }, { "", 1 } }, "no complete reply within 3000 ms" },
        { "a reply that stops after its headers", { { ok + "Content-Length: 10\r\n\r\nab", 1000 } }, "too slow" },
        { "a trickle", trickle, "too slow: fewer than 200 bytes in 1000 ms" },
        { "a slow but steady reply", steady, "" },
        { "a body announced over the bound", { { ok + "Content-Length: 1001\r\n\r\n", 0 } }, "announces more than 1000 bytes" },
        { "a body that grows over the bound unannounced", { { chunked + chunk(600) + chunk(401), 0 } }, "larger than 1000 bytes" },
        { "a body of the bound itself", { { ok + "Content-Length: 1000\r\n\r\n" + std::string(1000, 'x'), 0 } }, "" },
    };
    for (const auto& c : cases) {
        reply.reset();
        test::NetScriptedPeer peer(manual.loop);
        auto handle = start(peer);
        for (const auto& step : c.steps) {
            ASSERT_FALSE(reply) << c.name << ": ended early: " << reply->error;
            if (!step.bytes.empty())
                peer.send(step.bytes);
            // Bytes are delivered before time moves, so they count in the window they belong to.
            // The second pump lets the outcome of the move arrive.
            pump();
            manual.advance(step.thenMillis);
            pump();
        }
        ASSERT_TRUE(reply) << c.name;
        if (c.error.empty()) {
            EXPECT_FALSE(reply->transportError()) << c.name << ": " << reply->error;
            EXPECT_EQ(reply->status, 200) << c.name;
        } else {
            EXPECT_NE(reply->error.find(c.error), std::string::npos) << c.name << ": " << reply->error;
            // A reply that is cut off hands over none of the body that had already come.
            EXPECT_TRUE(reply->body.empty()) << c.name;
        }
        EXPECT_EQ(client.pending(), 0u) << c.name;
    }
}

TEST_F(HttpBoundsTest, ARequestsOwnTimeLimitCanOnlyBeShorter)
{
    // One limit below the client's 3000 ms and one above it: 500 ends the request at 500, while
    // 60000 still ends it at 3000.
    for (double own : { 500.0, 60000.0 }) {
        reply.reset();
        test::NetScriptedPeer peer(manual.loop);
        HttpRequest r;
        r.url = "http://127.0.0.1:" + std::to_string(peer.port()) + "/p";
        r.timeoutMillis = own;
        auto handle = client.request(r, [this](const HttpResponse& answer) { reply = answer; });
        double ends = std::min(own, 3000.0);
        manual.advance(ends - 1);
        pump();
        EXPECT_FALSE(reply) << own;
        manual.advance(1);
        pump();
        ASSERT_TRUE(reply) << own;
        EXPECT_TRUE(reply->transportError()) << own;
    }
}
