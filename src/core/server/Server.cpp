/*
 * Turns the client's calls into HTTP requests to the management API and the table host, and the
 * replies into events, hook calls and callbacks. The methods build a ManagementUrl and pass it to
 * send, which drops requests made while logged out; onReply then sorts out unusable answers and
 * 401s before a handler sees the reply. The login reply sets the logged-in flag, token and player
 * id that later requests rely on. Finding, creating or joining a table ends in openFoundTable,
 * which hands the table to the table channel.
 */
#include "core/server/Server.h"

#include "core/Constants.h"
#include "core/Game.h"
#include "core/debug/Debug.h"
#include "core/debug/Utils.h"
#include "core/events/ChipPackageEvent.h"
#include "core/events/GameEvent.h"
#include "core/events/NotificationHandleEvent.h"
#include "core/events/RequestFailedEvent.h"
#include "core/events/TableEvent.h"
#include "core/model/Table.h"
#include "core/server/FacebookUtils.h"
#include "core/server/ManagementUrl.h"
#include "core/server/ReplyFields.h"
#include "core/server/ReplyLimits.h"
#include "core/stores/ReplyNumbers.h"
#include "platform/device/Settings.h"
#include "platform/log/Log.h"
#include "platform/net/JsonText.h"
#include "platform/time/Loop.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>

namespace pelorax {

using platform::Log;
using platform::Settings;
using R = ReplyFields;

namespace {

// The compiled-in settings of the server link, under the system's own names.
const std::string& kAdminHost = Settings::define("ADMIN_HOST", "https://api.pelorax.example/",
    "Management API base URL: an https:// URL ending in /");
const std::string& kAdminHostOverride = Settings::define("ADMIN_HOST_OVERRIDE", "",
    "Replaces ADMIN_HOST when not empty");
const std::string& kTableHost = Settings::define("TABLE_HOST", "table.pelorax.example",
    "Table host: the broker host and the host of the table-host HTTP endpoints (a bare host name)");
const std::string& kTableHostOverride = Settings::define("TABLE_HOST_OVERRIDE", "",
    "Replaces TABLE_HOST when not empty");
const std::string& kTableVhost = Settings::define("TABLE_VHOST", "/peloraxProd", "Broker virtual host");
const std::string& kTableVhostOverride = Settings::define("TABLE_VHOST_OVERRIDE", "",
    "Replaces TABLE_VHOST when not empty");
const std::string& kTableUser = Settings::define("TABLE_USER", "pelox", "Broker login name");
const std::string& kTablePass = Settings::define("TABLE_PASS", "Tq7Lm2Vx9Rk4Hz", "Broker password", true);
const std::string& kTableHttpsPort = Settings::define("tableHttpsPort", "",
    "Port of the table host's HTTPS endpoints; empty for the standard port");
const std::string& kTableHttpPort = Settings::define("tableHttpPort", "",
    "Port of the table host's plain HTTP endpoint (install reward); empty for the standard port");

// Both names are looked up, and the override wins as soon as it holds text; clearing it brings the
// plain setting back.
std::string setting(const std::string& name, const std::string& overrideName)
{
    auto& s = Settings::instance();
    auto over = s.get(overrideName);
    return over.empty() ? s.get(name) : over;
}

// Numbers in URLs are their decimal text: whole numbers without a fraction.
std::string numberText(double value)
{
    // A price of 5.0 becomes "5" and 4.99 stays "4.99". Below the bound a whole number has at most
    // 21 digits, so with its sign it fits the 32-character buffer. Other values fall through to
    // the shortest text that reads back as the same double.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e21) {
        std::array<char, 32> buf {};
        auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, 0);
        if (ec == std::errc())
            return std::string(buf.data(), end);
    }
    std::array<char, 64> buf {};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return ec == std::errc() ? std::string(buf.data(), end) : std::string("NaN");
}

std::string boolText(bool value) { return value ? "true" : "false"; }

// The longest login address sent: servers commonly refuse request lines over 8 KiB.
constexpr std::size_t kMaxLoginUrl = 8000;

std::int64_t wallMillis()
{
    // The loop's clock comes first, so that code running on a loop shares its time; the system
    // clock serves when there is no loop.
    if (auto* loop = platform::Loop::currentOrNull())
        return loop->wallMillis();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}


}

Server::Server(platform::HttpClient* http)
    : m_http(http ? *http : platform::HttpClient::shared())
{
    // The settings are copied into members here, so a setting changed later does not reach this
    // object by itself.
    auto& s = Settings::instance();
    m_adminHost = setting(kAdminHost, kAdminHostOverride);
    m_tableHost = setting(kTableHost, kTableHostOverride);
    m_tableVhost = setting(kTableVhost, kTableVhostOverride);
    m_tableUser = s.get(kTableUser);
    m_tablePass = s.get(kTablePass);
    // Registered before the password is passed on, so that the log knows it from the start.
    Log::addSecret(m_tablePass);
    m_tableHttpsPort = s.get(kTableHttpsPort);
    m_tableHttpPort = s.get(kTableHttpPort);
    m_numPlayersOnline = 0;
    m_tableChannel.setConnectParams(TableChannel::makeConnectParams(m_tableHost, m_tableVhost, m_tableUser, m_tablePass));
    auto& channel = m_tableChannel.hooks();
    // The channel gets functions rather than values because the player id and token are still
    // empty here. Each call reads the members as they are then, so a new login needs no second
    // hand-over.
    channel.playerId = [this] { return m_playerId; };
    channel.authToken = [this] { return m_loginToken; };
}

Server::~Server() = default;

// ---- Framing -----------------------------------------------------------------------------

void Server::doRequest(std::string verb, std::string url, ReplyHandler handler, std::string body,
    nlohmann::json userData, Headers extraHeaders)
{
    // The url counts as a finished address: it becomes the base as it is, so nothing in it is
    // encoded or measured, and its values must already be percent-encoded.
    send(Auth::Token, std::move(verb), ManagementUrl(std::move(url)), std::move(handler), std::move(body),
        std::move(userData), std::move(extraHeaders));
}

void Server::doRequestNoAuth(std::string verb, std::string url, ReplyHandler handler, std::string body,
    nlohmann::json userData, Headers extraHeaders)
{
    // NoToken only leaves out the token header. Like a request with a token, this one is dropped
    // while logged out.
    send(Auth::NoToken, std::move(verb), ManagementUrl(std::move(url)), std::move(handler), std::move(body),
        std::move(userData), std::move(extraHeaders));
}

void Server::doLoginRequest(std::string verb, std::string url, ReplyHandler handler)
{
    send(Auth::Login, std::move(verb), ManagementUrl(std::move(url)), std::move(handler), {});
}

void Server::send(Auth auth, std::string verb, const ManagementUrl& url, ReplyHandler handler, std::string body,
    nlohmann::json userData, Headers extraHeaders, std::function<void()> onNoAnswer, bool queued)
{
    // A request dropped here runs neither handler nor onNoAnswer. A caller that must hear back
    // while logged out has to test m_loggedIn itself, as androidInAppPurchase does.
    if (auth != Auth::Login && !m_loggedIn)
        return;
    if (!url.refusal().empty()) {
        refuse(verb, url, std::move(handler), std::move(userData), std::move(onNoAnswer));
        return;
    }

    platform::HttpRequest request;
    request.queued = queued;
    // The transport method is POST for reads too; the real verb travels in the override header. A
    // "GET" of the buddies list thus leaves as POST with X-HTTP-Method-Override: GET.
    request.method = "POST";
    request.url = url.text();
    request.headers.emplace_back("X-HTTP-Method-Override", verb);
    // A login has no token yet, and it carries neither extra headers nor a body, even if they were
    // passed.
    if (auth != Auth::Login) {
        for (auto& header : extraHeaders)
            request.headers.push_back(std::move(header));
        // The token never travels over plain HTTP.
        if (auth == Auth::Token)
            request.headers.emplace_back("X-Auth-Token", m_loginToken);
        request.body = std::move(body);
    }
    if (m_debugManagementMessages) {
        // Parsing with exceptions off gives a discarded value for a body that is empty or not
        // JSON, and such a body is shown as text. The masking works on this parsed copy, so the
        // body that is sent keeps its values.
        auto parsed = nlohmann::json::parse(request.body, nullptr, false);
        ReplyFields::maskSecrets(parsed);
        auto shownBody = parsed.is_discarded() ? request.body : parsed.dump();
        trace("request " + verb + " " + url.shown() + (shownBody.empty() ? "" : " " + shownBody));
    }

    // The id is fixed before the request is made because the callback needs it to find its own
    // entry in m_requests.
    auto id = m_nextRequest++;
    // The shown address is copied since url is a reference that need not live until the reply
    // comes.
    auto shown = url.shown();
    m_requests.emplace(id,
        m_http.request(std::move(request),
            [this, id, shown, handler = std::move(handler), userData = std::move(userData),
                onNoAnswer = std::move(onNoAnswer)](const platform::HttpResponse& response) {
                onReply(id, shown, response, handler, userData, onNoAnswer);
            }));
}

void Server::refuse(const std::string& verb, const ManagementUrl& url, ReplyHandler handler, nlohmann::json userData,
    std::function<void()> onNoAnswer)
{
    // The address up to the value that spoiled it: the value itself is never logged.
    auto line = "Server: refused to send " + verb + " " + url.shown() + ": " + url.refusal();
    Log::warning(line);
    Utils::debugError(line);
    // Without a loop there is nothing to run the answer on, so the caller gets none and only the
    // log tells of the refusal.
    auto* loop = platform::Loop::currentOrNull();
    if (!loop)
        return;
    // Answered as a request that failed in transport, on a later turn as that would be.
    auto id = m_nextRequest++;
    // The delay, even of 0, lets the calling method return first. A handler can therefore count on
    // running after the code that sent the request, whether the request was refused or really went
    // out.
    m_refused.emplace(id,
        loop->callLater(0,
            [this, id, handler = std::move(handler), userData = std::move(userData), onNoAnswer = std::move(onNoAnswer)] {
                m_refused.erase(id);
                if (onNoAnswer)
                    onNoAnswer();
                else if (handler)
                    handler(false, nullptr, userData);
            }));
}

// The checks run from the outside in: transport, JSON, shape, HTTP status, then the API's own
// code. Each early failure ends in noAnswer, so a handler that gets a non-null reply can take it
// to be an object or an array.
void Server::onReply(std::uint64_t id, const std::string& shownUrl, const platform::HttpResponse& response,
    const ReplyHandler& handler, const nlohmann::json& userData, const std::function<void()>& onNoAnswer)
{
    m_requests.erase(id);
    // No usable answer reaches the caller as a failure without a reply, whatever the cause.
    auto noAnswer = [&](const std::string& what) {
        Log::warning("Server: " + what);
        Utils::debugError("Server: " + what);
        trace(what);
        // onNoAnswer replaces the handler, it does not add to it. A request without one sees the
        // failure in its handler, with a null reply.
        if (onNoAnswer)
            onNoAnswer();
        else if (handler)
            handler(false, nullptr, userData);
    };
    if (response.transportError()) {
        noAnswer("no reply from " + shownUrl + ": " + response.error);
        return;
    }
    platform::JsonText::Fault fault;
    bool trimmed = false;
    // An oversized reply is trimmed, not refused: what fits is still used and the flag only causes
    // the warning below.
    auto reply = platform::JsonText::parse(response.body, &fault,
        { ReplyLimits::kPagedEntries, ReplyLimits::kParsedStringBytes }, &trimmed);
    if (trimmed)
        Log::warning("Server: a reply from " + shownUrl + " held more than " + std::to_string(ReplyLimits::kPagedEntries)
            + " entries in a list or a text over " + std::to_string(ReplyLimits::kParsedStringBytes) + " bytes: the rest was left out");
    // A bare value such as 42 is valid JSON but has no keys to read, so it is treated like a reply
    // that is not JSON. The fault is set by hand there, because the parse itself found none.
    if (reply.is_discarded() || !(reply.is_object() || reply.is_array())) {
        if (!reply.is_discarded())
            fault = platform::JsonText::Fault::NotJson;
        noAnswer("a reply that is " + std::string(response.body.empty() ? "empty" : platform::JsonText::describe(fault))
            + " (HTTP " + std::to_string(response.status) + ") from " + shownUrl + " counts as a failure");
        return;
    }
    // An error status speaks for the reply unless its body is the API's own failure.
    if (response.status >= 400 && !(reply.is_object() && R::has(reply, "code"))) {
        noAnswer("an HTTP " + std::to_string(response.status) + " reply without the API's failure from " + shownUrl
            + " counts as a failure");
        return;
    }
    if (m_debugManagementMessages) {
        // Masked on a copy, since the handler still needs the real values, such as the login's
        // authToken.
        auto masked = reply;
        ReplyFields::maskSecrets(masked);
        trace("reply " + shownUrl + ": " + masked.dump());
    }
    // A request sent with neither callback, as setPlayerImage does, is finished here, before the
    // code is looked at.
    if (!handler && !onNoAnswer)
        return;
    // A 401 never reaches the handler: the player is logged out and only onNoAnswer, if given,
    // hears of it. The log-out has to come first, because the callback of rouletteMakeSpin reads
    // m_loggedIn to tell a 401 from a lost reply.
    if (R::codeIs(reply, 401)) {
        if (m_facebook)
            m_facebook->logoutFacebook();
        else
            setLoggedIn(false);
        if (onNoAnswer)
            onNoAnswer();
        return;
    }
    if (!handler)
        return;
    handler(R::succeeded(reply), reply, userData);
}

void Server::trace(const std::string& line) const
{
    // Tested here as well, because noAnswer calls trace without looking at the flag.
    if (!m_debugManagementMessages)
        return;
    auto text = Log::redact("Server " + line);
    Debug::Trace(text);
    Utils::debug(text);
}

ManagementUrl Server::admin(std::string_view path) const
{
    // The admin host ends in "/", so the paths given here start without one. The table hosts are
    // bare names, so the paths for tableHttps and tableHttp start with "/".
    ManagementUrl url(m_adminHost);
    url.path(path);
    return url;
}

ManagementUrl Server::tableHttps(std::string_view path) const
{
    ManagementUrl url("https://" + m_tableHost + (m_tableHttpsPort.empty() ? "" : ":" + m_tableHttpsPort));
    url.path(path);
    return url;
}

ManagementUrl Server::tableHttp(std::string_view path) const
{
    ManagementUrl url("http://" + m_tableHost + (m_tableHttpPort.empty() ? "" : ":" + m_tableHttpPort));
    url.path(path);
    return url;
}

ManagementUrl Server::ownProfile(std::string_view rest) const
{
    // The id is read when the address is built, so a request belongs to the player logged in at
    // that moment. It goes in as a segment and is percent-encoded.
    auto url = admin("management/profile/");
    url.segment(m_playerId).path(rest);
    return url;
}

void Server::fire(std::string_view type, nlohmann::json data) { dispatchEvent(GameEvent(type, std::move(data))); }

// A failure is named by the event type that a success would have fired. Listeners of
// onRequestFailed match on that name, and subject tells them which player or table was asked for.
void Server::failed(std::string_view request, const nlohmann::json& reply, nlohmann::json subject)
{
    dispatchEvent(RequestFailedEvent(request, reply, std::move(subject)));
}

platform::Subscription Server::onRequestFailed(std::vector<std::string_view> requests, std::function<void(RequestFailedEvent&)> onFailed)
{
    // The names are kept as views for as long as the subscription lasts, so they must refer to
    // constants, not to temporary strings. Returning at the first match calls onFailed once per
    // event, even when a name is listed twice.
    return on<RequestFailedEvent>(RequestFailedEvent::REQUEST_FAILED,
        [requests = std::move(requests), onFailed = std::move(onFailed)](RequestFailedEvent& e) {
            for (auto request : requests)
                if (e.request == request) {
                    onFailed(e);
                    return;
                }
        });
}

// Makes the usual handler: success fires type with the reply, or with one field of it when key is
// given, and failure goes to failed under the same name. With the key "drawTime", {"drawTime":5}
// fires 5; a missing key fires null. type is kept as a view until the reply, so it must be a
// constant.
Server::ReplyHandler Server::fireOnSuccess(std::string_view type, std::string key)
{
    return [this, type, key = std::move(key)](bool success, const nlohmann::json& reply, const nlohmann::json&) {
        if (success)
            fire(type, key.empty() ? reply : R::field(reply, key));
        else
            failed(type, reply);
    };
}

Server::ReplyHandler Server::fireAlways(std::string_view type)
{
    // The event fires on failure too, with a null reply when no usable answer came, so its
    // listeners must cope with null. The failure event follows it.
    return [this, type](bool success, const nlohmann::json& reply, const nlohmann::json&) {
        fire(type, reply);
        if (!success)
            failed(type, reply);
    };
}

// ---- Login -------------------------------------------------------------------------------

void Server::login(const std::string& fbUserId, const std::string& fbToken, const std::string& extraQuery)
{
    // Registered before the address exists, so that no line written from here on can show the
    // token.
    Log::addSecret(fbToken);
    // In debug mode the login goes to another endpoint, and neither the Facebook values nor the
    // deep-link query goes with it.
    auto url = admin(m_debugMode ? "management/testLogin" : "management/mobile/login");
    if (!m_debugMode) {
        url.query("fbUsername", fbUserId).query("fbToken", fbToken, true);
        // The link's query is tried on a copy, so that the plain address is still whole if the
        // result turns out too long. The taken names keep a link from adding a second fbUsername
        // or fbToken.
        auto withQuery = url;
        withQuery.passQuery(extraQuery, { "fbUsername", "fbToken" });
        // A server refuses a login it cannot read (414): a deep link that would make it
        // too long is dropped, and the player still logs in.
        if (withQuery.refusal().empty() && withQuery.text().size() <= kMaxLoginUrl) {
            url = std::move(withQuery);
        } else {
            auto line = "Server: a deep-link query of " + std::to_string(extraQuery.size())
                + " bytes is too long to go with the login; the login goes without it";
            Log::warning(line);
            Utils::debugWarn(line);
        }
    }
    // Fired before sending, so listeners see the attempt ahead of its outcome.
    fire(GameEvent::LOGIN_ATTEMPT);
    send(Auth::Login, "GET", url,
        [this](bool success, const nlohmann::json& reply, const nlohmann::json&) { onLoginReply(success, reply); }, {});
}

void Server::onLoginReply(bool success, const nlohmann::json& reply)
{
    if (!success) {
        fire(GameEvent::LOGIN_FAILURE);
        return;
    }
    // The flag, token and player id are set, and the hook is told the id, before the first event.
    // Listeners of LOGIN_SUCCESS may send requests at once, which send would drop without the
    // flag, and RECEIVE_PLAYER comes when the local player is already known.
    m_loggedIn = true;
    m_loginToken = R::text(R::field(reply, "authToken"));
    Log::addSecret(m_loginToken);
    m_playerId = R::text(R::field(reply, "playerId"));
    if (m_hooks.setLocalPlayerId)
        m_hooks.setLocalPlayerId(m_playerId);
    fire(GameEvent::LOGIN_SUCCESS, reply);
    fire(GameEvent::RECEIVE_PLAYER, reply);
}

void Server::logout()
{
    // The player stays logged in here until the server confirms. A failed request leaves the token
    // and player id in place, so logging out can be tried again.
    send(Auth::Token, "GET", admin("management/logout"),
        [this](bool success, const nlohmann::json&, const nlohmann::json&) {
            if (!success)
                return;
            // LOGOUT fires while the token and player id are still set, so listeners can still
            // read them; they are cleared right after.
            fire(GameEvent::LOGOUT);
            m_loggedIn = false;
            m_loginToken.clear();
            m_playerId.clear();
        });
}

// ---- Player profile and items ----------------------------------------------------------

void Server::updatePlayer(const std::string& id, std::function<void()> onFailed)
{
    // An empty id would ask for a profile address without a player.
    if (id.empty())
        return;
    // Table messages name players by the dozen: their profiles wait their turn.
    send(Auth::Token, "GET", admin("management/profile/").segment(id),
        [this, onFailed = std::move(onFailed)](bool success, const nlohmann::json& reply, const nlohmann::json& asked) {
            if (success) {
                fire(GameEvent::RECEIVE_PLAYER, reply);
                return;
            }
            // The caller's own callback runs before the general failure event, and asked, the id
            // sent along as user data, names the player there. After a 401, or while logged out,
            // neither of them runs.
            if (onFailed)
                onFailed();
            failed(GameEvent::RECEIVE_PLAYER, reply, asked);
        },
        "{}", id, {}, {}, true);
}

void Server::updateAchievements(const std::string& id)
{
    send(Auth::Token, "GET", admin("management/profile/").segment(id).path("/achievements"),
        [this](bool success, const nlohmann::json& reply, const nlohmann::json& asked) {
            // The event takes the player id from the user data of the request, so the listener can
            // match the achievements to a player without finding the id in the reply.
            if (success)
                fire(GameEvent::RECEIVE_ACHIEVEMENTS,
                    { { "playerId", asked }, { "achievements", R::field(reply, "achievements") } });
            else
                failed(GameEvent::RECEIVE_ACHIEVEMENTS, reply, asked);
        },
        "{}", id);
}

void Server::updateStoreItems(const std::string& id)
{
    send(Auth::Token, "GET", admin("management/profile/").segment(id).path("/storeItems"),
        fireOnSuccess(GameEvent::RECEIVE_STOREITEMS));
}

void Server::purchaseStoreItem(const std::string& id, int itemId)
{
    // Whatever the outcome, the purchase is answered: with no usable reply (none came, it
    // was no JSON, or it logged the player out) the answer carries none.
    send(Auth::Token, "POST",
        admin("management/profile/").segment(id).path("/storeItem/buy").query("itemId", std::to_string(itemId)),
        [this](bool, const nlohmann::json& reply, const nlohmann::json& item) {
            // The success flag is not passed on: a refusal arrives as the reply in data, so the
            // listener has to read it there. itemId tells which purchase is meant.
            fire(GameEvent::RECEIVE_PLAYERPURCHASE, { { "data", reply }, { "itemId", item } });
        },
        "{}", itemId, {}, [this, itemId] { fire(GameEvent::RECEIVE_PLAYERPURCHASE, { { "data", nullptr }, { "itemId", itemId } }); });
}

void Server::setPlayerImage(const std::string& id, const std::string& image)
{
    // Sent without a handler, so no event follows, and a failure leaves a trace only in the log.
    send(Auth::Token, "POST", admin("management/profile/").segment(id).path("/image").query("image", image), nullptr);
}

void Server::unlockRoyalFlush(int n)
{
    // The profile is read again whatever the answer was, so what the client shows follows the
    // server and not the outcome of this call.
    send(Auth::Token, "POST", ownProfile("/royalFlush/").segment(std::to_string(n)),
        [this](bool, const nlohmann::json&, const nlohmann::json&) { updatePlayer(m_playerId); });
}

void Server::getOnlineState(const std::string& id)
{
    send(Auth::Token, "GET", admin("management/profile/").segment(id).path("/online"),
        fireOnSuccess(GameEvent::ONLINE_STATE));
}

// ---- Buddies, friends, messages and notifications -------------------------------------

void Server::updateBuddies()
{
    // Two independent requests: the replies may come in either order, and each fires its own
    // event, so a listener must not expect one list to be there when the other arrives.
    send(Auth::Token, "GET", ownProfile("/buddies"), fireOnSuccess(GameEvent::RECEIVE_BUDDIES));
    send(Auth::Token, "GET", ownProfile("/onlineBuddies"), fireOnSuccess(GameEvent::RECEIVE_ONLINEBUDDIES));
}

void Server::updateFriends()
{
    send(Auth::Token, "GET", ownProfile("/friends"), fireOnSuccess(GameEvent::RECEIVE_FRIENDS));
    send(Auth::Token, "GET", ownProfile("/onlineFriends"), fireOnSuccess(GameEvent::RECEIVE_ONLINEFRIENDS));
}

void Server::setFriends(const std::vector<std::string>& ids)
{
    // Two ids give the body {"friends":["a","b"]}; no ids give an empty list. The friends lists
    // are read again only once the server has taken the new ones.
    nlohmann::json body = { { "friends", ids } };
    send(Auth::Token, "POST", ownProfile("/friends"),
        [this](bool success, const nlohmann::json&, const nlohmann::json&) {
            if (success)
                updateFriends();
        },
        body.dump());
}

void Server::sendBuddyRequest(const std::string& buddyId)
{
    // The two ids swap places: the path names the player being asked, the query the one who asks.
    // When player 7 asks player 9, the address has 9/buddyRequest?buddyId=7, while the hook gets 9
    // as its buddyId.
    send(Auth::Token, "POST",
        admin("management/profile/").segment(buddyId).path("/buddyRequest").query("buddyId", m_playerId),
        [this](bool success, const nlohmann::json&, const nlohmann::json& buddy) {
            if (success && m_hooks.showBuddiesSent)
                m_hooks.showBuddiesSent({ { "buddyId", buddy } });
        },
        "{}", buddyId);
}

void Server::removeBuddy(const std::string& buddyId)
{
    // Both buddy lists are read again even after a failure, so the screen goes back to what the
    // server holds.
    send(Auth::Token, "DELETE", ownProfile("/buddies/").segment(buddyId),
        [this](bool, const nlohmann::json&, const nlohmann::json&) { updateBuddies(); });
}

void Server::updateMessages()
{
    send(Auth::Token, "GET", ownProfile("/messages"), fireOnSuccess(GameEvent::RECEIVE_MESSAGES));
}

void Server::updateNewMessages()
{
    send(Auth::Token, "GET", ownProfile("/newMessages"), fireOnSuccess(GameEvent::RECEIVE_NEWMESSAGES));
}

void Server::getNotification()
{
    send(Auth::Token, "GET", ownProfile("/getMobileNotification"), fireAlways(GameEvent::NOTIFICATION_GET));
}

void Server::notificationReply(bool success, const nlohmann::json& reply, const std::string& nid)
{
    // The notification id travels in the event itself, since the reply may be null on failure and
    // could not say which notification it was about.
    dispatchEvent(NotificationHandleEvent(success ? GameEvent::NOTIFICATION_HANDLE : GameEvent::NOTIFICATION_HANDLE_FAIL, nid, reply));
}

void Server::handleNotification(const std::string& nid)
{
    send(Auth::Token, "POST", ownProfile("/handleNotification").query("notificationId", nid),
        [this, nid](bool success, const nlohmann::json& reply, const nlohmann::json&) { notificationReply(success, reply, nid); });
}

void Server::acceptNotification(const std::string& nid, bool accept)
{
    send(Auth::Token, "POST",
        ownProfile("/handleNotification").query("notificationId", nid).query("accept", boolText(accept)),
        [this, nid](bool success, const nlohmann::json& reply, const nlohmann::json&) { notificationReply(success, reply, nid); });
}

void Server::handleBuddyNotification(const std::string& nid, const std::string& action)
{
    send(Auth::Token, "POST", ownProfile("/handleNotification").query("notificationId", nid).query("action", action),
        [this, nid](bool success, const nlohmann::json& reply, const nlohmann::json&) {
            // This only sends the two list requests, so the notification event below goes out
            // before the new lists arrive.
            updateBuddies();
            notificationReply(success, reply, nid);
        });
}

// ---- Bonuses and the lottery ----------------------------------------------------------

void Server::claimFanBonusChips(const std::string& query)
{
    // The path ends in "?" and separator adds nothing after it, so "a=1&b=2" gives
    // claimFanBonus?a=1&b=2. The pairs are decoded and encoded afresh on the way.
    send(Auth::Token, "POST", ownProfile("/claimFanBonus?").passQuery(query),
        [this](bool, const nlohmann::json& reply, const nlohmann::json&) {
            const auto& bonus = R::field(reply, "fanBonus");
            // Without a fanBonus there is nothing to report and no event fires. The success flag
            // is not looked at, because a refusal can come inside the bonus, as its error.
            if (bonus.is_null())
                return;
            const auto& chips = R::field(bonus, "chips");
            nlohmann::json data = { { "chips", R::isSet(chips) ? chips : nlohmann::json(0) } };
            // `success` is the server's text; any other value is no success, so that a
            // refusal never reads as a collected bonus.
            if (R::has(bonus, "success") && bonus["success"].is_string())
                data["success"] = bonus["success"];
            // The has test must come before the index: on a const JSON object, [] cannot add a
            // missing key and requires it to exist.
            if (R::has(bonus, "error"))
                data["error"] = bonus["error"];
            fire(GameEvent::FANBONUS_CLAIM, std::move(data));
        });
}

void Server::claimChips(const std::string& id)
{
    send(Auth::Token, "GET", admin("management/profile/").segment(id).path("/lottery"),
        [this](bool success, const nlohmann::json& reply, const nlohmann::json&) {
            // No return here: a failed reply may still carry chips and an error, and then
            // LOTTERY_CLAIM fires as well as the failure. With a null reply the chips are null
            // too, and only the failure is reported.
            if (!success)
                failed(GameEvent::LOTTERY_CLAIM, reply);
            const auto& chips = R::field(reply, "chips");
            if (chips.is_null())
                return;
            nlohmann::json data = { { "chips", chips } };
            if (R::has(reply, "error"))
                data["error"] = reply["error"];
            fire(GameEvent::LOTTERY_CLAIM, std::move(data));
        });
}

void Server::updateLoyaltyTimer()
{
    send(Auth::Token, "POST", ownProfile("/resetLoyaltyBonus"),
        [this](bool success, const nlohmann::json& reply, const nlohmann::json&) {
            if (!success)
                failed(GameEvent::LOTTERY_RESET, reply);
            // With no usable reply the failure above is the only news. A failure with a reply goes
            // on and fires LOTTERY_RESET with its error.
            if (reply.is_null())
                return;
            const auto& error = R::field(reply, "error");
            // Listeners tell the outcomes apart by the error key: a reset that worked fires an
            // empty object.
            fire(GameEvent::LOTTERY_RESET,
                R::isSet(error) ? nlohmann::json { { "error", error } } : nlohmann::json::object());
        });
}

void Server::updateNextLotteryDraw()
{
    send(Auth::Token, "GET", admin("management/server/nextlotterydraw"),
        fireOnSuccess(GameEvent::LOTTERY_UPDATE, "drawTime"));
}

void Server::checkMobileInstallReward(const std::string& fbUserId)
{
    // This goes to the table host over plain HTTP, hence NoToken. The time parameter gives each
    // call an address of its own, down to the millisecond.
    send(Auth::NoToken, "GET",
        tableHttp("/pelorax/playerbonus/")
            .segment(fbUserId)
            .query("deviceId", Constants::mobileDeviceInstall)
            .query("time", std::to_string(wallMillis())),
        fireOnSuccess(GameEvent::RECEIVE_MOBILEINSTALLREWARD));
}

// ---- Lobby, settings and catalogues ---------------------------------------------------

void Server::updateOnlineUsers()
{
    send(Auth::Token, "GET", admin("management/admin/houseLiveStats"),
        [this](bool success, const nlohmann::json& reply, const nlohmann::json&) {
            if (!success) {
                failed(GameEvent::ONLINE_USERS, reply);
                return;
            }
            const auto& players = R::field(reply, "players");
            // A count sent as text ("10") counts like the number.
            if (auto count = ReplyNumbers::real(players))
                m_numPlayersOnline = static_cast<std::int64_t>(*count * 37);
            // The event carries the server's value as it came, while m_numPlayersOnline holds it
            // times 37: for 10 the event says 10 and the member 370. A value that cannot be read
            // as a number leaves the member as it was.
            fire(GameEvent::ONLINE_USERS, players);
        });
}

void Server::tickerData()
{
    send(Auth::Token, "GET", admin("management/admin/mobileTickerMessages"),
        fireOnSuccess(GameEvent::RECEIVE_TICKERDATA));
}

void Server::updateBuyChipsBanner()
{
    send(Auth::Token, "GET", admin("management/settings/chipBannerURL"),
        fireOnSuccess(GameEvent::RECEIVE_BUYCHIPSBANNER));
}

void Server::updateIsSaleOn()
{
    send(Auth::Token, "GET", admin("management/settings/isSaleOn"), fireOnSuccess(GameEvent::RECEIVE_ISSALEON));
}

void Server::updateIsGiftSaleOn()
{
    send(Auth::Token, "GET", admin("management/settings/isGiftSaleOn"), fireOnSuccess(GameEvent::RECEIVE_ISGIFTSALEON));
}

void Server::updateChipPackages()
{
    send(Auth::Token, "GET", admin("management/settings/chipPackages"), fireOnSuccess(GameEvent::RECEIVE_CHIPPACKAGES));
}

void Server::updateItemStore()
{
    send(Auth::Token, "GET", admin("management/itemstore"), fireOnSuccess(GameEvent::RECEIVE_ITEMSTORE));
}

void Server::updateGiftStore()
{
    send(Auth::Token, "GET", admin("management/giftstore"), fireOnSuccess(GameEvent::RECEIVE_GIFTSTORE));
}

void Server::updateAchievementList()
{
    send(Auth::Token, "GET", admin("management/achievements"), fireOnSuccess(GameEvent::RECEIVE_ACHIEVEMENTLIST));
}

void Server::updateGlobalLeaderboard()
{
    // Asks for one fixed stretch, 50 entries from position 1. Listeners get the leaderboards
    // field, not the whole reply.
    send(Auth::Token, "GET", admin("management/leaderboards/global").query("first", "1").query("length", "50"),
        fireOnSuccess(GameEvent::RECEIVE_LEADERBOARD_GLOBAL, "leaderboards"));
}

void Server::updateFriendsLeaderboard()
{
    send(Auth::Token, "GET", ownProfile("/friendsLeaderBoard"),
        fireOnSuccess(GameEvent::RECEIVE_LEADERBOARD_FRIENDS, "friends"));
}

void Server::updateCountryLeaderboard()
{
    // Without the hook the country is 0, and the request is sent all the same.
    int country = m_hooks.localPlayerCountry ? m_hooks.localPlayerCountry() : 0;
    send(Auth::Token, "GET",
        admin("management/leaderboards/country/")
            .segment(std::to_string(country))
            .query("first", "1")
            .query("length", "50"),
        fireOnSuccess(GameEvent::RECEIVE_LEADERBOARD_COUNTRY, "leaderboards"));
}

// ---- Table lists and information ------------------------------------------------------

void Server::getHoldEmTables(bool empty, bool full, const std::string& minBlind)
{
    getTables("management/tables/holdEm", TableEvent::RECEIVE_TABLE_DATA_HOLDEM, empty, full, minBlind);
}

void Server::getVIPTables(bool empty, bool full, const std::string& minBlind)
{
    getTables("management/tables/VIP", TableEvent::RECEIVE_TABLE_DATA_VIP, empty, full, minBlind);
}

void Server::getTables(std::string_view path, std::string_view type, bool empty, bool full, const std::string& minBlind)
{
    send(Auth::Token, "GET",
        admin(path).query("empty", boolText(empty)).query("full", boolText(full)).query("minBlind", minBlind),
        [this, type](bool success, const nlohmann::json& reply, const nlohmann::json&) {
            // Dispatched on failure too, so a listener waiting for a list gets its event in any
            // case, with a null reply when no usable answer came. type is read when the reply
            // arrives, so it must be a constant like those passed above.
            dispatchEvent(TableEvent(type, reply));
            if (!success)
                failed(type, reply);
        });
}

void Server::getTablePlayers(const std::string& tableId)
{
    send(Auth::Token, "GET", admin("management/table/").segment(tableId).path("/players"),
        [this](bool success, const nlohmann::json& reply, const nlohmann::json& asked) {
            dispatchEvent(TableEvent(TableEvent::RECEIVE_TABLE_PLAYERS, reply));
            // asked is the table id, so the failure says which table's players are missing. As
            // with the table lists, the event itself has already gone out.
            if (!success)
                failed(TableEvent::RECEIVE_TABLE_PLAYERS, reply, asked);
        },
        "{}", tableId);
}

void Server::updatePrivateTables()
{
    send(Auth::Token, "GET", ownProfile("/privateTables"), fireOnSuccess(GameEvent::RECEIVE_PRIVATETABLES));
}

void Server::getPrivateTableInfo(const std::string& tableId)
{
    send(Auth::Token, "GET", admin("management/table/private/").segment(tableId).path("/info"),
        fireOnSuccess(GameEvent::RECEIVE_TABLEINFO_PRIVATE));
}

void Server::getPublicTableInfo(const std::string& tableId)
{
    send(Auth::Token, "GET", admin("management/table/").segment(tableId).path("/info"),
        fireOnSuccess(GameEvent::RECEIVE_TABLEINFO_PUBLIC));
}

// ---- Purchases --------------------------------------------------------------------------

void Server::purchaseReply(bool success, const ValidationDone& done)
{
    // The event goes out before the callback, so its listeners have run by the time the caller
    // acts on the verdict.
    dispatchEvent(ChipPackageEvent(
        success ? ChipPackageEvent::IN_APP_PURCHASE_ACCEPTED : ChipPackageEvent::IN_APP_PURCHASE_DECLINED));
    if (done)
        done(success ? Validation::Accepted : Validation::Declined);
}

void Server::androidInAppPurchase(const std::string& receipt, const std::string& productId,
    const std::string& signature, double price, const std::string& currency, ValidationDone done)
{
    // A receipt that never reached the server is not an invalid one: the caller keeps it.
    if (!m_loggedIn) {
        // Tested here because send would drop the request without a word, and the caller would
        // wait for done for ever.
        if (done)
            done(Validation::NoAnswer);
        return;
    }
    // done hears one of three verdicts: the handler brings Accepted or Declined from a reply the
    // server really gave, and the last argument brings NoAnswer for a transport failure, an
    // unreadable reply or a 401. The receipt is the body as it is, and its signature travels in a
    // header.
    send(Auth::Token, "POST",
        ownProfile("/androidInAppPurchaseNew")
            .query("packageName", productId)
            .query("local_currency", currency)
            .query("local_price", numberText(price)),
        [this, done](bool success, const nlohmann::json&, const nlohmann::json&) { purchaseReply(success, done); },
        receipt, nullptr, { { "signature", signature } }, [done] {
            if (done)
                done(Validation::NoAnswer);
        });
}

void Server::appleInAppPurchase(const std::string& receipt, const std::string& transactionId,
    const std::string& packageName, double price, const std::string& currency)
{
    // The receipt is the body and the details go in the query. No done callback is passed to
    // purchaseReply, so the outcome shows only as a ChipPackageEvent.
    send(Auth::Token, "POST",
        ownProfile("/appleInAppPurchase")
            .query("transactionId", transactionId)
            .query("packageName", packageName)
            .query("local_currency", currency)
            .query("local_price", numberText(price)),
        [this](bool success, const nlohmann::json&, const nlohmann::json&) { purchaseReply(success); }, receipt);
}

// ---- Table host ---------------------------------------------------------------------------

void Server::getMobilePacks(const std::string& platform)
{
    send(Auth::Token, "GET", tableHttps("/api/pelorax/mobilestore/").segment(platform),
        fireOnSuccess(GameEvent::RECEIVE_STOREPACKS));
}

void Server::loadAvailableGames()
{
    send(Auth::Token, "POST", tableHttps("/games"),
        [this](bool success, const nlohmann::json& reply, const nlohmann::json&) {
            if (!success)
                failed(GameEvent::GAMES_READY, reply);
            // A null reply keeps the games already known. A failure that brings a reply goes on
            // and replaces them, since the list is taken afresh from whatever the reply holds.
            if (reply.is_null())
                return;
            m_games.clear();
            const auto& games = R::field(reply, "games");
            // Entries that are not texts are passed over. Without a games array the list stays
            // empty, and GAMES_READY still fires.
            if (games.is_array())
                for (const auto& name : games)
                    if (name.is_string())
                        m_games.push_back(name.get<std::string>());
            fire(GameEvent::GAMES_READY);
        });
}

bool Server::isGameAvailable(std::string_view name) const
{
    // The names must match exactly, upper and lower case included. Before loadAvailableGames has
    // had a reply, the answer is false.
    for (const auto& game : m_games)
        if (game == name)
            return true;
    return false;
}

void Server::enterRouletteGame()
{
    send(Auth::Token, "POST", tableHttps("/roulette/enter"),
        [this](bool success, const nlohmann::json& reply, const nlohmann::json&) {
            // One request, two events: a refusal fires ROULETTE_DISABLED with the reply, then the
            // failure under the name ROULETTE_READY, which is the name to give onRequestFailed.
            fire(success ? GameEvent::ROULETTE_READY : GameEvent::ROULETTE_DISABLED, reply);
            if (!success)
                failed(GameEvent::ROULETTE_READY, reply);
        });
}

void Server::rouletteMakeSpin(const nlohmann::json& bet, std::function<void()> onFailed)
{
    // A 401 also ends without an answer, but it has logged the player out: no failure then.
    auto noAnswer = [this, onFailed] {
        // m_loggedIn is read when the answer is given up, not when the spin is sent, so it shows
        // whether the player was logged out in between.
        if (m_loggedIn && onFailed)
            onFailed();
    };
    send(Auth::Token, "POST", tableHttps("/roulette/spin"),
        [this, onFailed](bool success, const nlohmann::json& reply, const nlohmann::json&) {
            if (!success) {
                if (onFailed)
                    onFailed();
                return;
            }
            const auto& player = R::field(reply, "player");
            // The balance is stored before the result event, so that listeners of the spin already
            // find the new chips. A balance that cannot be read leaves the old one.
            if (R::isSet(player) && m_hooks.setLocalPlayerChips)
                if (auto balance = chipAmountFromJson(R::field(player, "balance")))
                    m_hooks.setLocalPlayerChips(*balance);
            fire(GameEvent::ROULETTE_SPIN_RESULT, reply);
        },
        bet.dump(), nullptr, {}, noAnswer);
}

// ---- Table finding and joining --------------------------------------------------------

void Server::findTable(const std::string& minBlind, int notches, bool)
{
    // TABLE_FINDING goes out before the request, so that a screen can show the search while the
    // reply is awaited. onFindReply answers it, as it does for the two create methods.
    fire(GameEvent::TABLE_FINDING, { { "notifyUser", false }, { "minBlind", minBlind } });
    send(Auth::Token, "GET",
        admin("management/table/findNearest")
            .query("id", m_playerId)
            .query("min", minBlind)
            .query("notches", std::to_string(notches)),
        [this](bool success, const nlohmann::json& reply, const nlohmann::json&) { onFindReply(success, reply); });
}

void Server::createPublicTable(const std::string& blind, bool vip)
{
    fire(GameEvent::TABLE_FINDING);
    send(Auth::Token, "POST",
        admin("management/table/createTable").query("id", m_playerId).query("blind", blind).query("vip", boolText(vip)),
        [this](bool success, const nlohmann::json& reply, const nlohmann::json&) { onFindReply(success, reply); });
}

void Server::createPrivateTable(const std::string& name, const std::string& password, const ChipAmount& blind)
{
    fire(GameEvent::TABLE_FINDING);
    Log::addSecret(password);
    // auto makes a copy, and it has to: the chained calls return a reference to the temporary that
    // admin gave, which is gone at the end of this statement.
    auto url = admin("management/table/createPrivateTable")
                   .query("id", m_playerId)
                   .query("blind", toDecimalString(blind))
                   .query("name", name);
    // An open table sends no pass parameter at all. The secret mark makes the shown address read
    // pass=***.
    if (!password.empty())
        url.query("pass", password, true);
    send(Auth::Token, "POST", url,
        [this](bool success, const nlohmann::json& reply, const nlohmann::json&) { onFindReply(success, reply); });
}

void Server::joinTable(const std::string& tableId, std::function<void()> onNoLongerExists)
{
    fire(GameEvent::TABLE_FINDING);
    // The callback is moved into the handler and lives until the reply comes, so what it captures
    // must last that long too.
    send(Auth::Token, "POST", admin("management/table/").segment(tableId).path("/join").query("id", m_playerId),
        [this, onNoLongerExists = std::move(onNoLongerExists)](
            bool success, const nlohmann::json& reply, const nlohmann::json&) {
            onPublicJoinReply(success, reply, onNoLongerExists);
        });
}

void Server::joinPrivateTable(const Table& table, const std::string& password)
{
    fire(GameEvent::TABLE_FINDING);
    Log::addSecret(password);
    // The password is checked by a request of its own; a success brings the table's data, and
    // onPrivateJoinReply opens the table from it.
    auto url = admin("management/table/private/").segment(table.tableId).path("/validate").query("id", m_playerId);
    if (!password.empty())
        url.query("pass", password, true);
    send(Auth::Token, "GET", url,
        [this](bool success, const nlohmann::json& reply, const nlohmann::json&) { onPrivateJoinReply(success, reply); });
}

void Server::onFindReply(bool success, const nlohmann::json& reply)
{
    if (!success) {
        // TABLE_FOUND also ends a search that failed, with the failure reply as its data.
        // Listeners tell the two apart by what it holds: a success carries minBlind, taken from
        // the reply's smallBlind.
        fire(GameEvent::TABLE_FOUND, reply);
        return;
    }
    fire(GameEvent::TABLE_FOUND, { { "minBlind", R::field(reply, "smallBlind") } });
    // vip is tested first, so a table that is both VIP and private opens in the VIP room, though
    // isPrivate still goes along below. Without either flag it is the hold'em room.
    std::string_view room = R::flag(R::field(reply, "vip")) ? Constants::vipRoom
        : R::flag(R::field(reply, "isPrivate"))              ? Constants::privateRoom
                                                             : Constants::holdemRoom;
    openFoundTable(reply, R::flag(R::field(reply, "isPrivate")), R::isSet(reply, "password"), room);
}

void Server::onPublicJoinReply(bool success, const nlohmann::json& reply, const std::function<void()>& onNoLongerExists)
{
    if (success) {
        fire(GameEvent::TABLE_FOUND);
        openFoundTable(reply, false, false, R::flag(R::field(reply, "vip")) ? Constants::vipRoom : Constants::holdemRoom);
    } else if (R::codeIs(reply, 404)) {
        fire(GameEvent::TABLE_NO_LONGER_EXISTS, R::field(reply, "error"));
        if (onNoLongerExists)
            onNoLongerExists();
    } else if (!reply.is_null()) {
        fire(GameEvent::TABLE_FOUND, reply);
    }
}

void Server::onPrivateJoinReply(bool success, const nlohmann::json& reply)
{
    if (!success) {
        fire(GameEvent::TABLE_FOUND, reply);
        return;
    }
    fire(GameEvent::TABLE_FOUND);
    // The table counts as private whatever the reply says, since this answers the private
    // validation. A password is noted when the reply has a non-empty one.
    openFoundTable(reply, true, R::isSet(reply, "password"), Constants::privateRoom);
}

void Server::openFoundTable(const nlohmann::json& reply, bool isPrivate, bool hasPassword, std::string_view roomType)
{
    auto tableId = R::text(R::field(reply, "tableId"));
    // An id that is missing, null or the text "null" means there is no table to open. TABLE_FOUND
    // has already fired by then, but the channel is left alone.
    if (!R::has(reply, "tableId") || R::field(reply, "tableId").is_null() || tableId == "null")
        return;
    auto table = std::make_shared<Table>();
    // Amounts go in as texts: 200 becomes "200" and a missing field an empty text. The two
    // password flags have separate sources: hasPassword comes from the caller, the next one from
    // the reply's own hasPassword key.
    table->initCompleteTable(tableId, R::text(R::field(reply, "bigBlind")), R::text(R::field(reply, "maxBuyIn")),
        R::text(R::field(reply, "minBuyIn")), R::text(R::field(reply, "name")), 0,
        R::text(R::field(reply, "smallBlind")), isPrivate, hasPassword, R::isSet(reply, "hasPassword"),
        R::flag(R::field(reply, "vip")));
    // The room type is set before the channel connects, so it is in place when table messages
    // start to arrive. Without a Game the table is still connected.
    if (auto* game = Game::getInstance())
        game->setRoomType(std::string(roomType));
    // The channel takes over this method's share of the table, so table must not be used after
    // this line.
    m_tableChannel.connectToTable(std::move(table));
}

}
