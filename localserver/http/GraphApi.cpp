#include "localserver/http/GraphApi.h"

#include "localserver/http/HttpReply.h"
#include "localserver/http/PngPicture.h"

#include <algorithm>

namespace localserver {

using nlohmann::json;

namespace {

constexpr int kPending = 1349174;
constexpr int kExpired = 1349152;
constexpr std::int64_t kCodeLifeMillis = 420'000;

void graphError(httplib::Response& res, int status, const std::string& message, int code, int subcode = 0)
{
    json error = { { "message", message }, { "type", "OAuthException" }, { "code", code } };
    if (subcode)
        error["error_subcode"] = subcode;
    HttpReply::json(res, { { "error", error } }, status);
}

std::vector<std::string> commaList(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at <= text.size()) {
        auto comma = text.find(',', at);
        auto part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (!part.empty())
            out.push_back(part);
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return out;
}

}

GraphApi::GraphApi(World& world, std::string base)
    : m_world(world)
    , m_base(std::move(base))
{
}

void GraphApi::install(httplib::Server& server)
{
    HttpReply::guard(server);
    server.Post("/device/login", [this](const httplib::Request& req, httplib::Response& res) { deviceLogin(req, res); });
    server.Post("/device/login_status", [this](const httplib::Request& req, httplib::Response& res) { deviceStatus(req, res); });
    server.Get("/device", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body><p>This local stand-in approves device logins by itself; just wait.</p></body></html>", "text/html");
    });
    server.Get("/me", [this](const httplib::Request& req, httplib::Response& res) { me(req, res, "me"); });
    server.Get(R"(/v[0-9.]+/me)", [this](const httplib::Request& req, httplib::Response& res) { me(req, res, "me"); });
    server.Get(R"(/v[0-9.]+/me/(permissions|friends))", [this](const httplib::Request& req, httplib::Response& res) {
        me(req, res, req.matches[1].str());
    });
    server.Get(R"(/(?:v[0-9.]+/)?([A-Za-z0-9_-]{1,64})/picture)", [](const httplib::Request& req, httplib::Response& res) { picture(req, res); });
}

void GraphApi::deviceLogin(const httplib::Request& req, httplib::Response& res)
{
    if (req.get_param_value("access_token").empty())
        return graphError(res, 400, "A client access token is required", 190);
    auto reply = m_world.with([&](WorldState& s) -> json {
        auto who = s.rules.loginAs;
        if (who.empty() && !s.players.empty())
            who = s.players.begin()->second.profile.facebookId;
        if (s.deviceCodes.size() > 1000)
            s.deviceCodes.clear();
        auto code = s.newToken();
        s.deviceCodes[code] = { who, s.now(), commaList(req.get_param_value("scope")) };
        return { { "code", code }, { "user_code", code.substr(0, 8) }, { "verification_uri", m_base + "/device" },
            { "expires_in", kCodeLifeMillis / 1000 }, { "interval", 1 } };
    });
    HttpReply::json(res, reply);
}

void GraphApi::deviceStatus(const httplib::Request& req, httplib::Response& res)
{
    enum class Answer { Unknown, Pending, Expired, Token } answer = Answer::Unknown;
    std::string token;
    m_world.with([&](WorldState& s) {
        auto it = s.deviceCodes.find(req.get_param_value("code"));
        if (it == s.deviceCodes.end() || it->second.used)
            return;
        auto age = s.now() - it->second.issuedMillis;
        if (age > kCodeLifeMillis) {
            answer = Answer::Expired;
            return;
        }
        if (age < s.rules.deviceLoginDelayMillis) {
            answer = Answer::Pending;
            return;
        }
        it->second.used = true;
        token = s.newToken();
        auto permissions = it->second.scope;
        if (std::find(permissions.begin(), permissions.end(), "public_profile") == permissions.end())
            permissions.push_back("public_profile");
        s.issueFacebookToken(token, { it->second.facebookId, permissions, s.now() });
        answer = Answer::Token;
    });
    switch (answer) {
    case Answer::Unknown:
        return graphError(res, 400, "This login code is not known", 100);
    case Answer::Pending:
        return graphError(res, 400, "The login is waiting for the user", 31, kPending);
    case Answer::Expired:
        return graphError(res, 400, "The login code has expired", 463, kExpired);
    case Answer::Token:
        HttpReply::json(res, { { "access_token", token }, { "expires_in", 60 * 24 * 3600 } });
    }
}

void GraphApi::me(const httplib::Request& req, httplib::Response& res, const std::string& what)
{
    std::optional<json> reply;
    m_world.with([&](WorldState& s) {
        auto* known = s.facebookToken(req.get_param_value("access_token"));
        if (!known)
            return;
        auto& token = *known;
        json permissions = json::array();
        for (auto& p : token.permissions)
            permissions.push_back({ { "permission", p }, { "status", "granted" } });
        auto* player = s.findPlayerByFacebookId(token.facebookId);
        if (what == "permissions") {
            reply = json { { "data", permissions } };
        } else if (what == "friends") {
            json data = json::array();
            bool allowed = std::find(token.permissions.begin(), token.permissions.end(), "user_friends") != token.permissions.end();
            if (player && allowed)
                for (auto& id : player->friends)
                    if (auto* f = s.findPlayer(id)) {
                        auto space = f->profile.name.find(' ');
                        data.push_back({ { "id", f->profile.facebookId }, { "installed", true }, { "first_name", f->profile.name.substr(0, space) } });
                    }
            reply = json { { "data", data }, { "summary", { { "total_count", data.size() } } } };
        } else {
            reply = json { { "id", token.facebookId }, { "name", player ? player->profile.name : "New Player" },
                { "permissions", { { "data", permissions } } } };
        }
    });
    if (!reply)
        return graphError(res, 400, "Invalid OAuth access token", 190);
    HttpReply::json(res, *reply);
}

void GraphApi::picture(const httplib::Request& req, httplib::Response& res)
{
    auto id = req.matches[1].str();
    auto type = req.get_param_value("type");
    int size = type == "small" ? 50 : type == "normal" ? 100 : 200;
    PngPicture picture(size, size, PngPicture::colourOf(id));
    auto face = PngPicture::colourOf(id, 1);
    face.r = static_cast<std::uint8_t>(std::min(255, face.r + 80));
    face.g = static_cast<std::uint8_t>(std::min(255, face.g + 60));
    face.b = static_cast<std::uint8_t>(std::min(255, face.b + 40));
    picture.disc(size * 0.5, size * 0.4, size * 0.2, face);
    picture.disc(size * 0.5, size * 1.05, size * 0.4, face);
    picture.roundOff();
    res.set_content(picture.png(), "image/png");
}

}
