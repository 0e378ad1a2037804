/*
 * Turns the convenience calls into one HttpRequest shape and hands it to the HttpMulti that does
 * the transfers. get and post both end in request(), and postForm goes through post after encoding
 * its fields.
 */
#include "platform/net/HttpClient.h"

#include "platform/net/HttpMulti.h"

namespace platform {

HttpClient::HttpClient(Loop* loop)
    : m_multi(std::make_shared<HttpMulti>(loop))
{
}

// Ends the transfers explicitly, since HttpMulti can outlive this pointer: deliverFinished holds a
// reference of its own while callbacks run.
HttpClient::~HttpClient() { m_multi->shutdown(); }

HttpClient& HttpClient::shared()
{
    static HttpClient client;
    return client;
}

HttpRequestHandle HttpClient::request(HttpRequest request, Callback done)
{
    // An id comes back even for a request refused by a full queue; its error reaches the callback
    // later, from the loop.
    auto id = m_multi->start(std::move(request), std::move(done));
    return HttpRequestHandle(m_multi, id);
}

HttpRequestHandle HttpClient::get(std::string url, Callback done, HttpHeaders headers)
{
    return request(HttpRequest { "GET", std::move(url), std::move(headers), {} }, std::move(done));
}

HttpRequestHandle HttpClient::post(std::string url, std::string body, Callback done, HttpHeaders headers)
{
    return request(HttpRequest { "POST", std::move(url), std::move(headers), std::move(body) }, std::move(done));
}

HttpRequestHandle HttpClient::postForm(std::string url, const Fields& fields, Callback done, HttpHeaders headers)
{
    // With this header in the list, HttpMulti::begin does not add its line that switches
    // Content-Type off.
    headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    return post(std::move(url), formEncode(fields), std::move(done), std::move(headers));
}

void HttpClient::setCaFile(std::string path) { m_multi->caFile = std::move(path); }

const std::string& HttpClient::caFile() const { return m_multi->caFile; }

std::size_t HttpClient::pending() const { return m_multi->pending(); }

std::string HttpClient::urlEncode(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // The worst case is three characters for each byte, so the string never grows again.
    out.reserve(text.size() * 3);
    // Unsigned, so that bytes above 127 give table indexes from 0 to 15: 0xE9 splits into 14 and 9
    // and becomes %E9. A space becomes %20, not '+'.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
            || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string HttpClient::formEncode(const Fields& fields)
{
    std::string out;
    for (auto& [name, value] : fields) {
        // Empty only before the first pair, since even a pair of empty strings adds '='.
        if (!out.empty())
            out += '&';
        out += urlEncode(name);
        out += '=';
        out += urlEncode(value);
    }
    return out;
}

}
