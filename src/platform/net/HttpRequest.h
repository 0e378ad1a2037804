#pragma once
#include <string>
#include <utility>
#include <vector>

namespace platform {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One HTTP request as the caller wants it on the wire. The client adds only what HTTP
// itself needs (Host, Content-Length); every other header is the caller's, in this order.
struct HttpRequest {
    std::string method { "GET" };
    std::string url;
    HttpHeaders headers;
    std::string body;
    // Milliseconds for the whole exchange, when shorter than the client's own limit
    // (HttpLimits); 0 keeps that limit.
    double timeoutMillis { 0 };
    bool followRedirects { false };
    // A request of a kind that can come many at once (profiles, pictures): it waits its
    // turn in a bounded queue of its host (HttpClient::kQueuedPerHost in flight,
    // HttpClient::kQueueLength waiting); beyond that it fails at once.
    bool queued { false };
};

}
