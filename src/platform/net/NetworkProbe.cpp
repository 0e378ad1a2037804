/*
 * Sends one request and reports whether any reply came: a 404 or 500 still counts as reachable,
 * and only a transport error gives false.
 */
#include "platform/net/NetworkProbe.h"

#include "platform/log/Log.h"

namespace platform {

NetworkProbe::NetworkProbe(std::string url, Done done, double timeoutMillis, HttpClient& client)
    : m_url(std::move(url))
{
    HttpRequest request;
    request.url = m_url;
    request.timeoutMillis = timeoutMillis;
    // Captures copies, not the probe itself.
    m_request = client.request(std::move(request), [done = std::move(done), url = m_url](const HttpResponse& r) {
        if (r.transportError())
            Log::info("probe: " + url + " unavailable: " + r.error);
        if (done)
            done(!r.transportError());
    });
}

}
