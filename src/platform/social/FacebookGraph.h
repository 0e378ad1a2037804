#pragma once
#include "platform/net/HttpClient.h"
#include "platform/social/FacebookAccessToken.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Requests to the Graph API host (the graphHost setting). Every path and parameter is
// checked or encoded here, so nothing from outside can change where a request goes.
class FacebookGraph {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;

    FacebookGraph(HttpClient& http, std::string host);

    const std::string& host() const { return m_host; }

    // A path of plain segments: "/v2.12/me/friends", "/1234/picture". No "..", no query.
    static bool validPath(std::string_view path);
    // host + path + "?" + the parameters and the access token, all percent-encoded.
    // Nothing when the path is not valid. A caller's own access_token is dropped.
    std::optional<std::string> url(std::string_view path, const Params& params, const std::string& accessToken) const;

    // The error a reply stands for: Graph's error.message, the transport error, or the
    // HTTP status; empty for a 2xx reply.
    static std::string errorMessage(const HttpResponse& response);
    // "a,b,c": how Graph takes a list of permissions or fields.
    static std::string commaList(const std::vector<std::string>& list);
    // Graph's error.error_subcode, or 0.
    static int errorSubcode(const HttpResponse& response);
    // The reply's body as a JSON object, or nothing.
    static std::optional<nlohmann::json> object(const HttpResponse& response);

    // Who the token belongs to and what it grants: GET /me?fields=id,permissions. The
    // token's permissions are those Graph lists as granted, else `requested`.
    using IdentityDone = std::function<void(std::optional<FacebookAccessToken> token, std::string error)>;
    [[nodiscard]] HttpRequestHandle fetchIdentity(FacebookAccessToken token, std::vector<std::string> requested, IdentityDone done);

    [[nodiscard]] HttpRequestHandle post(std::string_view path, const HttpClient::Fields& fields, HttpClient::Callback done);

private:
    HttpClient& m_http;
    std::string m_host;
};

}
