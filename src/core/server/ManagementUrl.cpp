/*
 * Builds a request address piece by piece in two texts, the real one and a twin for logs. path
 * adds text raw, while segment and query percent-encode a value once takes has checked its length;
 * a value over the limit is left out and noted as the refusal. passQuery decodes a foreign query
 * and feeds its pairs back through query, so they meet the same checks.
 */
#include "core/server/ManagementUrl.h"

#include "platform/net/HttpClient.h"

#include <algorithm>

namespace pelorax {

using platform::HttpClient;

ManagementUrl::ManagementUrl(std::string base)
    : m_text(std::move(base))
    , m_shown(m_text)
{
}

ManagementUrl& ManagementUrl::path(std::string_view fixed)
{
    m_text += fixed;
    m_shown += fixed;
    return *this;
}

bool ManagementUrl::takes(std::string_view value, std::size_t most, std::string_view what)
{
    if (value.size() <= most)
        return true;
    // The first refusal stays; later ones do not replace it.
    if (m_refusal.empty())
        m_refusal = std::string(what) + " of " + std::to_string(value.size()) + " bytes";
    return false;
}

ManagementUrl& ManagementUrl::segment(std::string_view value)
{
    if (!takes(value, kMaxSegmentBytes, "a path value"))
        return *this;
    auto encoded = HttpClient::urlEncode(value);
    m_text += encoded;
    m_shown += encoded;
    return *this;
}

void ManagementUrl::separator()
{
    // The first parameter gets "?", later ones "&". When the text already ends in "?", as after
    // path("/claimFanBonus?"), nothing is added.
    char sep = m_text.find('?') == std::string::npos ? '?' : '&';
    if (sep == '&' && m_text.back() == '?')
        return;
    m_text += sep;
    m_shown += sep;
}

ManagementUrl& ManagementUrl::query(std::string_view key, std::string_view value, bool secret)
{
    if (!takes(key, kMaxValueBytes, "a query key")
        || !takes(value, kMaxValueBytes, "the query value " + std::string(key.substr(0, 64))))
        return *this;
    separator();
    auto k = HttpClient::urlEncode(key);
    auto v = HttpClient::urlEncode(value);
    m_text += k + "=" + v;
    m_shown += k + "=" + (secret ? std::string("***") : v);
    return *this;
}

ManagementUrl& ManagementUrl::passQuery(std::string_view outside, const std::vector<std::string>& taken)
{
    std::size_t start = 0;
    // "a=1&b" takes two passes: "a=1", then "b" with an empty value. The last pass sets start past
    // the size, which ends the loop. An empty query makes one pass with an empty key, dropped
    // below.
    while (start <= outside.size()) {
        auto end = std::min(outside.find('&', start), outside.size());
        auto pair = outside.substr(start, end - start);
        start = end + 1;
        auto eq = pair.find('=');
        auto key = decode(pair.substr(0, eq));
        auto value = eq == std::string_view::npos ? std::string() : decode(pair.substr(eq + 1));
        if (key.empty() || std::find(taken.begin(), taken.end(), key) != taken.end())
            continue;
        query(key, value);
    }
    return *this;
}

std::string ManagementUrl::decode(std::string_view text)
{
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}
