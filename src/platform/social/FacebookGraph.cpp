#include "platform/social/FacebookGraph.h"

#include "platform/log/Log.h"
#include "platform/net/JsonText.h"

#include <algorithm>

namespace platform {

namespace {

bool plainSegment(std::string_view s)
{
    return !s.empty() && s != "." && s != ".." && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
    });
}

// User ids are plain words of digits (and, in test data, letters).
bool plainId(const std::string& id)
{
    return id.size() <= 64 && plainSegment(id) && id.find('.') == std::string::npos;
}

}

FacebookGraph::FacebookGraph(HttpClient& http, std::string host)
    : m_http(http)
    , m_host(std::move(host))
{
    while (!m_host.empty() && m_host.back() == '/')
        m_host.pop_back();
}

bool FacebookGraph::validPath(std::string_view path)
{
    if (path.size() < 2 || path.front() != '/')
        return false;
    path.remove_prefix(1);
    while (true) {
        auto slash = path.find('/');
        if (!plainSegment(path.substr(0, slash)))
            return false;
        if (slash == std::string_view::npos)
            return true;
        path.remove_prefix(slash + 1);
    }
}

std::optional<std::string> FacebookGraph::url(std::string_view path, const Params& params, const std::string& accessToken) const
{
    if (!validPath(path))
        return std::nullopt;
    HttpClient::Fields fields;
    for (auto& param : params)
        if (param.first != "access_token")
            fields.push_back(param);
    if (!accessToken.empty())
        fields.emplace_back("access_token", accessToken);
    auto query = HttpClient::formEncode(fields);
    return m_host + std::string(path) + (query.empty() ? "" : "?" + query);
}

std::optional<nlohmann::json> FacebookGraph::object(const HttpResponse& response)
{
    if (response.transportError())
        return std::nullopt;
    auto json = JsonText::parse(response.body);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    return json;
}

std::string FacebookGraph::errorMessage(const HttpResponse& response)
{
    if (response.transportError())
        return response.error;
    auto json = object(response);
    if (json && json->contains("error")) {
        auto& error = (*json)["error"];
        if (error.is_object() && error.contains("message") && error["message"].is_string())
            return error["message"].get<std::string>();
        return "Facebook reported an error";
    }
    if (response.status >= 200 && response.status < 300)
        return {};
    return "Facebook answered with HTTP status " + std::to_string(response.status);
}

std::string FacebookGraph::commaList(const std::vector<std::string>& list)
{
    std::string out;
    for (auto& item : list)
        out += (out.empty() ? "" : ",") + item;
    return out;
}

int FacebookGraph::errorSubcode(const HttpResponse& response)
{
    auto json = object(response);
    if (!json || !json->contains("error") || !(*json)["error"].is_object())
        return 0;
    auto& error = (*json)["error"];
    return error.contains("error_subcode") && error["error_subcode"].is_number_integer() ? error["error_subcode"].get<int>() : 0;
}

HttpRequestHandle FacebookGraph::fetchIdentity(FacebookAccessToken token, std::vector<std::string> requested, IdentityDone done)
{
    Log::addSecret(token.token);
    auto address = url("/me", { { "fields", "id,permissions" } }, token.token);
    return m_http.get(*address, [token, requested = std::move(requested), done = std::move(done)](const HttpResponse& response) mutable {
        auto failure = errorMessage(response);
        auto json = object(response);
        if (!failure.empty() || !json) {
            done(std::nullopt, failure.empty() ? "Facebook sent an unreadable reply" : failure);
            return;
        }
        auto id = json->find("id");
        if (id == json->end() || !id->is_string() || !plainId(id->get<std::string>())) {
            done(std::nullopt, "Facebook did not say who is logged in");
            return;
        }
        token.userId = id->get<std::string>();
        token.permissions = requested;
        auto permissions = json->find("permissions");
        if (permissions != json->end() && permissions->is_object() && (*permissions)["data"].is_array()) {
            token.permissions.clear();
            for (auto& entry : (*permissions)["data"]) {
                if (!entry.is_object() || !entry["permission"].is_string() || !entry["status"].is_string())
                    continue;
                auto name = entry["permission"].get<std::string>();
                auto status = entry["status"].get<std::string>();
                if (status == "granted")
                    token.permissions.push_back(name);
                else if (status == "declined")
                    token.declinedPermissions.push_back(name);
            }
        }
        done(std::move(token), {});
    });
}

HttpRequestHandle FacebookGraph::post(std::string_view path, const HttpClient::Fields& fields, HttpClient::Callback done)
{
    return m_http.postForm(m_host + std::string(path), fields, std::move(done));
}

}
