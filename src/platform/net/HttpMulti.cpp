#include "platform/net/HttpMulti.h"

#include "platform/events/UncaughtError.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

// The system's certificates and the extra CA file, read once into one store that the
// TLS context of every transfer with that file takes in place of one of curl's making.
struct HttpMulti::CaStore {
    std::string file;
    X509_STORE* store { nullptr };

    ~CaStore()
    {
        if (store)
            X509_STORE_free(store);
    }
};

struct HttpMulti::Transfer {
    std::uint64_t id { 0 };
    CURL* easy { nullptr };
    curl_slist* headers { nullptr };
    HttpRequest request;
    std::shared_ptr<CaStore> ca;
    // The host whose queue the request waits in or holds a place of; empty when it is
    // not queued.
    std::string host;
    HttpResponse response;
    Callback done;
    char errorText[CURL_ERROR_SIZE] {};
    bool retried { false };

    HttpMulti* multi { nullptr };
    HttpLimits limits;
    Delay timeLimit;
    Delay lowSpeed;
    // Bytes of the reply (headers and body) so far, and when the current low-speed
    // window began.
    std::size_t received { 0 };
    std::size_t windowStart { 0 };
    // Why the transfer broke a bound from inside curl's callbacks, for its error.
    std::string fault;

    ~Transfer()
    {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

namespace {

CURLM* asMulti(void* m) { return static_cast<CURLM*>(m); }

// A kept-alive connection the server closed as the request went out (its idle time-out):
// the send failed on a reused connection before any of the reply came, so the server
// cannot have taken the request. curl tries such a request again by itself when the
// failure shows while receiving, but not while sending.
bool diedBeforeTheRequestWent(CURL* easy, CURLcode result)
{
    long connects = -1;
    long header = -1;
    curl_easy_getinfo(easy, CURLINFO_NUM_CONNECTS, &connects);
    curl_easy_getinfo(easy, CURLINFO_HEADER_SIZE, &header);
    return result == CURLE_SEND_ERROR && connects == 0 && header == 0;
}

// Gives the transfer's TLS context the shared store of its CA file (none when the file
// could not be read).
CURLcode onSslContext(CURL*, void* sslContext, void* store)
{
    if (!store)
        return CURLE_SSL_CACERT_BADFILE;
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), static_cast<X509_STORE*>(store));
    return CURLE_OK;
}

// The queue a request waits in: scheme, host and port, in lower case.
std::string hostOf(const std::string& url)
{
    auto scheme = url.find("://");
    std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    auto end = url.find_first_of("/?#", start);
    auto authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (auto at = authority.rfind('@'); at != std::string::npos)
        authority.erase(0, at + 1);
    auto key = url.substr(0, start) + authority;
    for (auto& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// A URL for a log line: its query can carry a token.
std::string loggable(const std::string& url) { return url.substr(0, url.find('?')); }

std::string millisText(double ms) { return std::to_string(static_cast<long long>(ms)) + " ms"; }

void ensureCurlInitialised()
{
    static const bool initialised = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)initialised;
}

}

HttpMulti::HttpMulti(Loop* loop)
    : m_fixedLoop(loop)
{
    ensureCurlInitialised();
    m_multi = curl_multi_init();
    curl_multi_setopt(asMulti(m_multi), CURLMOPT_SOCKETFUNCTION, &HttpMulti::onSocket);
    curl_multi_setopt(asMulti(m_multi), CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(asMulti(m_multi), CURLMOPT_TIMERFUNCTION, &HttpMulti::onTimer);
    curl_multi_setopt(asMulti(m_multi), CURLMOPT_TIMERDATA, this);
}

std::shared_ptr<HttpMulti::CaStore> HttpMulti::caStore()
{
    if (caFile.empty())
        return nullptr;
    if (m_caStore && m_caStore->file == caFile)
        return m_caStore;
    // Every client of the process shares the store of one file while any holds it.
    static std::map<std::string, std::weak_ptr<CaStore>> stores;
    if (auto kept = stores[caFile].lock()) {
        m_caStore = kept;
        return kept;
    }
    auto ca = std::make_shared<CaStore>();
    ca->file = caFile;
    if (X509_STORE* store = X509_STORE_new()) {
        // The certificates curl itself trusts by default, then the extra file.
        CURL* probe = curl_easy_init();
        char* bundle = nullptr;
        char* folder = nullptr;
        curl_easy_getinfo(probe, CURLINFO_CAINFO, &bundle);
        curl_easy_getinfo(probe, CURLINFO_CAPATH, &folder);
        bool system = bundle || folder ? X509_STORE_load_locations(store, bundle, folder) == 1 : X509_STORE_set_default_paths(store) == 1;
        curl_easy_cleanup(probe);
        if (!system)
            Log::warning("http: cannot load the system's certificates");
        if (X509_STORE_load_locations(store, caFile.c_str(), nullptr) == 1) {
            // As curl sets up its own: a trusted certificate may end the chain.
            X509_STORE_set_flags(store, X509_V_FLAG_PARTIAL_CHAIN);
            ca->store = store;
        } else {
            X509_STORE_free(store);
        }
    }
    if (!ca->store)
        Log::warning("http: cannot load the CA file " + caFile);
    m_caStore = ca;
    stores[caFile] = ca;
    return ca;
}

HttpMulti::~HttpMulti()
{
    shutdown();
    curl_multi_cleanup(asMulti(m_multi));
}

void HttpMulti::shutdown()
{
    auto transfers = std::move(m_transfers);
    m_transfers.clear();
    m_hosts.clear();
    for (auto& [id, t] : transfers)
        if (t->easy)
            curl_multi_remove_handle(asMulti(m_multi), t->easy);
    transfers.clear();
    m_sockets.clear();
    m_timer.cancel();
    m_loop = nullptr;
}

Loop& HttpMulti::loop()
{
    if (!m_loop)
        m_loop = m_fixedLoop ? m_fixedLoop : &Loop::current();
    return *m_loop;
}

std::uint64_t HttpMulti::start(HttpRequest request, Callback done)
{
    auto owned = std::make_unique<Transfer>();
    auto& t = *owned;
    t.id = m_nextId++;
    t.request = std::move(request);
    t.ca = caStore();
    t.done = std::move(done);
    t.multi = this;
    t.limits = HttpLimits::current();
    auto id = t.id;
    // The caller may ask for less time than the client's own limit, never for more.
    double limit = t.request.timeoutMillis > 0 ? std::min(t.request.timeoutMillis, t.limits.timeMillis) : t.limits.timeMillis;
    t.timeLimit = loop().callLater(limit, [weak = weak_from_this(), id, limit] {
        if (auto self = weak.lock())
            self->expire(id, "no complete reply within " + millisText(limit));
    });
    m_transfers.emplace(id, std::move(owned));
    if (t.request.queued) {
        auto host = hostOf(t.request.url);
        auto& queue = m_hosts[host];
        if (queue.active >= HttpClient::kQueuedPerHost) {
            if (queue.waiting.size() >= HttpClient::kQueueLength) {
                // Said once until the host's queue has drained.
                if (!queue.refusalLogged)
                    Log::warning("http: requests to " + host + " refused: " + std::to_string(queue.waiting.size()) + " already wait");
                queue.refusalLogged = true;
                fail(id, "too many requests wait for " + host);
                return id;
            }
            t.host = host;
            queue.waiting.push_back(id);
            return id;
        }
        t.host = host;
        ++queue.active;
    }
    begin(t);
    return id;
}

void HttpMulti::begin(Transfer& transfer)
{
    auto* t = &transfer;
    auto& r = t->request;
    CURL* e = t->easy = curl_easy_init();

    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpMulti::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpMulti::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t->limits.connectMillis));
    // A reply that announces a larger body fails before any of it is read.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limits.maxReplyBytes));
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(t->id)));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (t->ca) {
        // The shared store holds the system's certificates too: curl reads none of its own,
        // which it would do again for every connection, and keeps no store of its own
        // (a kept one would stand in for the shared store of another file).
        curl_easy_setopt(e, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
        curl_easy_setopt(e, CURLOPT_CA_CACHE_TIMEOUT, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &onSslContext);
        curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, t->ca->store);
    }
    if (r.followRedirects) {
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }

    if (r.method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (r.method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
        if (r.method != "POST")
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        if (r.method == "POST" || !r.body.empty()) {
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        }
    }

    // The caller's headers in order, then curl's own defaults switched off unless the
    // caller gave them: no Accept, no Content-Type of curl's choosing, no Expect.
    bool hasAccept = false, hasContentType = false, hasExpect = false;
    for (auto& [name, value] : r.headers) {
        auto line = name + ": " + value;
        if (value.empty())
            line = name + ";"; // curl's way of sending a header with an empty value
        t->headers = curl_slist_append(t->headers, line.c_str());
        hasAccept = hasAccept || strcasecmp(name.c_str(), "Accept") == 0;
        hasContentType = hasContentType || strcasecmp(name.c_str(), "Content-Type") == 0;
        hasExpect = hasExpect || strcasecmp(name.c_str(), "Expect") == 0;
    }
    if (!hasAccept)
        t->headers = curl_slist_append(t->headers, "Accept:");
    if (!hasContentType)
        t->headers = curl_slist_append(t->headers, "Content-Type:");
    if (!hasExpect)
        t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    if (auto rc = curl_multi_add_handle(asMulti(m_multi), e); rc != CURLM_OK)
        fail(t->id, curl_multi_strerror(rc));
}

void HttpMulti::release(const std::string& host)
{
    auto it = m_hosts.find(host);
    if (it == m_hosts.end())
        return;
    auto& queue = it->second;
    if (queue.active > 0)
        --queue.active;
    while (queue.active < HttpClient::kQueuedPerHost && !queue.waiting.empty()) {
        auto next = m_transfers.find(queue.waiting.front());
        queue.waiting.pop_front();
        if (next == m_transfers.end())
            continue;
        ++queue.active;
        begin(*next->second);
    }
    if (queue.active == 0 && queue.waiting.empty())
        m_hosts.erase(it);
}

// A request that could not start still answers from the loop, never from start().
void HttpMulti::fail(std::uint64_t id, std::string error)
{
    loop().defer([weak = weak_from_this(), id, error = std::move(error)] {
        auto self = weak.lock();
        if (!self)
            return;
        auto it = self->m_transfers.find(id);
        if (it == self->m_transfers.end())
            return;
        auto t = std::move(it->second);
        self->m_transfers.erase(it);
        if (t->easy)
            curl_multi_remove_handle(asMulti(self->m_multi), t->easy);
        if (!t->host.empty())
            self->release(t->host);
        t->response.error = error;
        UncaughtError::guard([&] { t->done(t->response); });
        self->releaseLoopIfIdle();
    });
}

void HttpMulti::expire(std::uint64_t id, const std::string& reason)
{
    auto it = m_transfers.find(id);
    if (it == m_transfers.end())
        return;
    auto t = std::move(it->second);
    m_transfers.erase(it);
    if (t->easy)
        curl_multi_remove_handle(asMulti(m_multi), t->easy);
    if (!t->host.empty()) {
        if (t->easy)
            release(t->host);
        else if (auto host = m_hosts.find(t->host); host != m_hosts.end())
            std::erase(host->second.waiting, id);
    }
    Log::warning("http: " + t->request.method + " " + loggable(t->request.url) + " failed: " + reason);
    t->response = HttpResponse {};
    t->response.error = reason;
    UncaughtError::guard([&] { t->done(t->response); });
    releaseLoopIfIdle();
}

std::size_t HttpMulti::onHeader(char*, std::size_t size, std::size_t count, void* transfer)
{
    auto* t = static_cast<Transfer*>(transfer);
    t->multi->onReceived(*t, size * count);
    return size * count;
}

std::size_t HttpMulti::onBody(char* data, std::size_t size, std::size_t count, void* transfer)
{
    auto* t = static_cast<Transfer*>(transfer);
    auto bytes = size * count;
    // A reply that never said how long it is ends as soon as it is longer than the bound.
    if (t->response.body.size() + bytes > t->limits.maxReplyBytes) {
        t->fault = "the reply is larger than " + std::to_string(t->limits.maxReplyBytes) + " bytes";
        return 0;
    }
    t->response.body.append(data, bytes);
    t->multi->onReceived(*t, bytes);
    return bytes;
}

void HttpMulti::onReceived(Transfer& t, std::size_t bytes)
{
    bool first = t.received == 0;
    t.received += bytes;
    if (!first || bytes == 0)
        return;
    t.windowStart = 0;
    armLowSpeed(t);
}

void HttpMulti::armLowSpeed(Transfer& t)
{
    t.lowSpeed = loop().callLater(t.limits.lowSpeedMillis, [weak = weak_from_this(), id = t.id] {
        if (auto self = weak.lock())
            self->checkLowSpeed(id);
    });
}

void HttpMulti::checkLowSpeed(std::uint64_t id)
{
    auto it = m_transfers.find(id);
    if (it == m_transfers.end())
        return;
    auto& t = *it->second;
    double wanted = t.limits.lowSpeedBytesPerSecond * t.limits.lowSpeedMillis / 1000;
    if (static_cast<double>(t.received - t.windowStart) < wanted) {
        auto bytes = std::to_string(static_cast<long long>(std::ceil(wanted)));
        expire(id, "the reply is too slow: fewer than " + bytes + " bytes in " + millisText(t.limits.lowSpeedMillis));
        return;
    }
    t.windowStart = t.received;
    armLowSpeed(t);
}

void HttpMulti::cancel(std::uint64_t id)
{
    auto it = m_transfers.find(id);
    if (it == m_transfers.end())
        return;
    auto t = std::move(it->second);
    m_transfers.erase(it);
    if (t->easy) {
        curl_multi_remove_handle(asMulti(m_multi), t->easy);
        if (!t->host.empty())
            release(t->host);
    } else if (auto host = m_hosts.find(t->host); host != m_hosts.end()) {
        std::erase(host->second.waiting, id);
    }
    t.reset();
    releaseLoopIfIdle();
}

bool HttpMulti::isPending(std::uint64_t id) const { return m_transfers.count(id) > 0; }

int HttpMulti::onSocket(void*, int fd, int what, void* selfPtr, void*)
{
    auto* self = static_cast<HttpMulti*>(selfPtr);
    if (what == CURL_POLL_REMOVE) {
        self->m_sockets.erase(fd);
        return 0;
    }
    short events = 0;
    if (what == CURL_POLL_IN || what == CURL_POLL_INOUT)
        events |= POLLIN;
    if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT)
        events |= POLLOUT;
    auto it = self->m_sockets.find(fd);
    if (it != self->m_sockets.end()) {
        self->loop().setWatchEvents(it->second, events);
        return 0;
    }
    self->m_sockets.emplace(fd,
        self->loop().watchFd(fd, events, [weak = self->weak_from_this(), fd](short revents) {
            if (auto s = weak.lock())
                s->onSocketReady(fd, revents);
        }));
    return 0;
}

int HttpMulti::onTimer(void*, long timeoutMillis, void* selfPtr)
{
    auto* self = static_cast<HttpMulti*>(selfPtr);
    if (timeoutMillis < 0) {
        self->m_timer.cancel();
        return 0;
    }
    self->m_timer = self->loop().callLater(static_cast<double>(timeoutMillis), [weak = self->weak_from_this()] {
        if (auto s = weak.lock())
            s->onTimeout();
    });
    return 0;
}

void HttpMulti::onSocketReady(int fd, short revents)
{
    if (revents & POLLNVAL) { // closed behind curl's back: stop watching it
        m_sockets.erase(fd);
        revents = POLLERR;
    }
    int flags = 0;
    if (revents & (POLLIN | POLLHUP))
        flags |= CURL_CSELECT_IN;
    if (revents & POLLOUT)
        flags |= CURL_CSELECT_OUT;
    if (revents & (POLLERR | POLLHUP))
        flags |= CURL_CSELECT_ERR;
    int running = 0;
    curl_multi_socket_action(asMulti(m_multi), fd, flags, &running);
    deliverFinished();
}

void HttpMulti::onTimeout()
{
    int running = 0;
    curl_multi_socket_action(asMulti(m_multi), CURL_SOCKET_TIMEOUT, 0, &running);
    deliverFinished();
}

void HttpMulti::deliverFinished()
{
    std::vector<std::pair<std::uint64_t, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(asMulti(m_multi), &left)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        void* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        finished.emplace_back(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(priv)), msg->data.result);
    }
    // A callback may cancel a later one, start requests or drop the client.
    auto keepAlive = shared_from_this();
    for (auto [id, result] : finished) {
        auto it = m_transfers.find(id);
        if (it == m_transfers.end())
            continue;
        auto t = std::move(it->second);
        m_transfers.erase(it);
        curl_multi_remove_handle(asMulti(m_multi), t->easy);
        if (!t->retried && diedBeforeTheRequestWent(t->easy, result)) {
            // Once more, on a connection of its own.
            t->retried = true;
            t->response = HttpResponse {};
            t->errorText[0] = '\0';
            t->received = 0;
            t->lowSpeed.cancel();
            curl_easy_setopt(t->easy, CURLOPT_FRESH_CONNECT, 1L);
            if (curl_multi_add_handle(asMulti(m_multi), t->easy) == CURLM_OK) {
                // The query may carry what no log may show.
                Log::info("http: a kept-alive connection had closed; sending " + t->request.url.substr(0, t->request.url.find('?'))
                    + " again");
                m_transfers.emplace(id, std::move(t));
                continue;
            }
        }
        if (!t->host.empty())
            release(t->host);
        if (result == CURLE_OK) {
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &t->response.status);
        } else {
            std::string bound;
            if (result == CURLE_WRITE_ERROR && !t->fault.empty())
                bound = t->fault;
            else if (result == CURLE_FILESIZE_EXCEEDED)
                bound = "the reply announces more than " + std::to_string(t->limits.maxReplyBytes) + " bytes";
            else if (result == CURLE_OPERATION_TIMEDOUT)
                bound = "no connection within " + millisText(t->limits.connectMillis);
            if (!bound.empty()) {
                Log::warning("http: " + t->request.method + " " + loggable(t->request.url) + " failed: " + bound);
                t->response.error = bound;
            } else {
                t->response.error = t->errorText[0] ? t->errorText : curl_easy_strerror(result);
            }
            t->response.body.clear();
        }
        UncaughtError::guard([&] { t->done(t->response); });
    }
    releaseLoopIfIdle();
}

void HttpMulti::releaseLoopIfIdle()
{
    if (m_transfers.empty() && m_sockets.empty() && !m_timer.pending()) {
        m_timer.cancel();
        m_loop = nullptr;
    }
}

}
