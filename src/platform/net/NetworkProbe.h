#pragma once
#include "platform/net/HttpClient.h"

#include <functional>
#include <string>

namespace platform {

// One availability check of an address: an HTTP GET whose reply, whatever its status,
// means the network is there; no reply within the time limit means it is not. The
// answer comes once, from the loop. Destroying the probe drops the check.
class NetworkProbe {
public:
    using Done = std::function<void(bool available)>;
    static constexpr double kDefaultTimeoutMillis = 10000;

    NetworkProbe(std::string url, Done done, double timeoutMillis = kDefaultTimeoutMillis,
        HttpClient& client = HttpClient::shared());

    const std::string& url() const { return m_url; }
    bool pending() const { return m_request.pending(); }

private:
    std::string m_url;
    HttpRequestHandle m_request;
};

}
