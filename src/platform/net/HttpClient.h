#pragma once
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpRequestHandle.h"
#include "platform/net/HttpResponse.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Loop;

// HTTP(S) over curl's multi interface, driven by the Loop: nothing blocks, and each
// reply or transport error comes back as a callback from the loop, never from inside
// the call that started the request. Peer certificates are always verified. Every
// request ends exactly once, within the bounds of HttpLimits: a time limit, a connect
// and a low-speed limit and a reply-size bound; one that breaks a bound ends as a
// transport error saying which, with a log line.
//
//     m_handle = HttpClient::shared().post(url, "{}", [this](const HttpResponse& r) { ... },
//                                          { { "X-HTTP-Method-Override", "GET" } });
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // The queue of queued requests, per host (scheme, host and port).
    static constexpr std::size_t kQueuedPerHost = 6;
    static constexpr std::size_t kQueueLength = 200;

    // With no loop, each burst of requests runs on Loop::current() as it is when the
    // burst starts (what the shared client does).
    explicit HttpClient(Loop* loop = nullptr);
    // Cancels every request in flight; their callbacks never run.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The process-wide client. It follows the current loop between bursts of requests, so
    // a loop may only be destroyed while none of its requests is in flight.
    static HttpClient& shared();

    [[nodiscard]] HttpRequestHandle request(HttpRequest request, Callback done);
    [[nodiscard]] HttpRequestHandle get(std::string url, Callback done, HttpHeaders headers = {});
    // The body goes as it is; a Content-Type is sent only when `headers` carries one.
    [[nodiscard]] HttpRequestHandle post(std::string url, std::string body, Callback done, HttpHeaders headers = {});
    // An application/x-www-form-urlencoded post of the fields, in order.
    [[nodiscard]] HttpRequestHandle postForm(std::string url, const Fields& fields, Callback done, HttpHeaders headers = {});

    // A CA certificate file (PEM) trusted in addition to the system's, for local servers
    // with their own certificates. Applies to requests started afterwards; it is read
    // once, with the system's certificates, into one store that every request shares.
    void setCaFile(std::string path);
    const std::string& caFile() const;

    // Requests started and neither answered nor cancelled yet.
    std::size_t pending() const;

    // Percent-encodes everything but RFC 3986's unreserved characters (bytes as UTF-8).
    static std::string urlEncode(std::string_view text);
    // name=value pairs joined by '&', both sides percent-encoded.
    static std::string formEncode(const Fields& fields);

private:
    std::shared_ptr<HttpMulti> m_multi;
};

}
