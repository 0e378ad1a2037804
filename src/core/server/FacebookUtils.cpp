/*
 * Connects the Facebook library with the app's owner screens and the server link. initFacebok
 * starts the library; its initialized event shows the login page, and an active token or a
 * successful loginFacebook leads to signedIn, which opens the lobby. The friends path runs from a
 * permission check or prompt through onFriendsPermission to getFriendsFacebook, which passes the
 * ids to the server. Results arrive in callbacks, so these methods return before their outcome is
 * known.
 */
#include "core/server/FacebookUtils.h"

#include "core/Constants.h"
#include "core/Game.h"
#include "core/debug/Utils.h"
#include "core/server/Server.h"
#include "platform/device/NativeAlert.h"
#include "platform/log/Log.h"
#include "platform/net/JsonText.h"
#include "platform/social/Facebook.h"
#include "platform/social/FacebookEvent.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace pelorax {

namespace {

Server* server()
{
    auto* game = Game::getInstance();
    return game ? &game->getServer() : nullptr;
}

// The list `data` of a Graph reply, or nothing when the reply is not JSON or has none.
std::optional<nlohmann::json> graphList(const std::string& body)
{
    auto reply = platform::JsonText::parse(body);
    // The order of the tests matters: looking up a key in a non-object would throw, and operator[]
    // on an object without "data" would insert a null.
    if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_array())
        return std::nullopt;
    return reply["data"];
}

// Joins with commas and no trailing one: "email" and "public_profile" give "email,public_profile",
// and an empty list gives an empty text.
std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (auto& name : names)
        out += (out.empty() ? "" : ",") + name;
    return out;
}

}

FacebookUtils::FacebookUtils(std::string applicationId, Owner& owner)
    : m_applicationId(std::move(applicationId))
    , m_owner(owner)
    , m_facebook(std::make_unique<platform::Facebook>())
{
    if (auto* s = server())
        s->setFacebook(this);
}

FacebookUtils::~FacebookUtils()
{
    // Unregisters only while the server still points here, so destroying an old object does not
    // remove one registered after it.
    if (auto* s = server(); s && s->getFacebook() == this)
        s->setFacebook(nullptr);
}

void FacebookUtils::diagnostic(const std::string& step) const
{
    Utils::debugInfo("FacebookUtils", step);
    platform::Log::debug("FacebookUtils " + step);
}

void FacebookUtils::initFacebok()
{
    diagnostic("initFacebok");
    // Listeners are added before init, so an initialized event fired during that call is not
    // missed.
    m_subscriptions.push_back(m_facebook->addEventListener(platform::FacebookEvent::INITIALIZED,
        [this](platform::Event&) { onInitialized(); }));
    m_subscriptions.push_back(m_facebook->addEventListener(platform::FacebookEvent::INVOKED,
        [this](platform::Event&) { diagnostic("invoked"); }));
    m_facebook->init(m_applicationId);
}

void FacebookUtils::onInitialized()
{
    diagnostic("initialized");
    // The login page is loaded before the token is checked because signedIn removes it again; the
    // other order would leave it over the lobby.
    m_owner.loadLoginPage();
    if (m_facebook->isTokenActive())
        signedIn(m_facebook->currentAccessToken()->userId);
}

void FacebookUtils::signedIn(const std::string& userId)
{
    // The id is stored before the owner is called, so it is already set when the lobby is hooked
    // up.
    m_userId = userId;
    diagnostic("signed in as " + m_userId);
    m_owner.removeLoginPage();
    m_owner.hookUpLobby();
}

void FacebookUtils::loginFacebook()
{
    diagnostic("loginFacebook");
    // An active token makes the dialog unnecessary and goes straight to the lobby.
    if (m_facebook->isTokenActive()) {
        signedIn(m_facebook->currentAccessToken()->userId);
        return;
    }
    // Without an active token, any leftover session is closed first so that the login starts
    // afresh.
    m_facebook->logOut();
    m_facebook->logIn({ "public_profile", "email" }, [this](const platform::FacebookResult& result) {
        if (result.succeeded()) {
            auto token = m_facebook->currentAccessToken();
            if (token)
                diagnostic("login: granted " + joined(token->permissions) + "; declined "
                    + joined(token->declinedPermissions));
            signedIn(token ? token->userId : std::string());
            return;
        }
        // Reached after a cancel or failure: the wait screen comes down before the alert so the
        // player can try again. A success returns above and leaves the screens to signedIn.
        m_owner.removeWaitScreenForLogin();
        if (result.cancelled()) {
            diagnostic("login cancelled");
            platform::NativeAlert::show("Facebook Login Cancelled", "Your facebook login was cancelled", { "OK" });
        } else {
            diagnostic("login failed: " + result.message);
            platform::NativeAlert::show("Facebook Login Failed", result.message, { "OK" });
        }
    });
}

void FacebookUtils::logoutFacebook()
{
    diagnostic("logoutFacebook");
    m_owner.loadLoginPage();
    if (auto* s = server())
        s->setLoggedIn(false);
    m_facebook->logOut();
    m_owner.removeWaitScreenForLogin();
}

std::string FacebookUtils::getFacebookToken() const
{
    // With no current token the result is an empty text, so callers need no null check.
    auto token = m_facebook->currentAccessToken();
    return token ? token->token : std::string();
}

void FacebookUtils::checkFriendsPermission()
{
    diagnostic("checkFriendsPermission");
    // A known grant ends the check here, without asking Graph or calling onFriendsPermission
    // again.
    if (m_isFriendPermissionGranted)
        return;
    m_facebook->graphGet(kGraphPermissions, {}, [this](const platform::Facebook::GraphResponse& response) {
        auto list = graphList(response.body);
        diagnostic(list ? "permissions reply" : "permissions reply unreadable");
        // An unreadable reply leaves the permission flag and any waiting friends request as they
        // were, rather than counting as a refusal.
        if (!list)
            return;
        bool granted = false;
        // Both fields must match: an entry for user_friends with status "declined" leaves granted
        // false, as does a list without that permission.
        for (auto& entry : *list)
            if (entry.is_object() && entry.value("permission", "") == "user_friends"
                && entry.value("status", "") == "granted")
                granted = true;
        onFriendsPermission(granted);
    });
}

void FacebookUtils::onFriendsPermission(bool granted)
{
    m_isFriendPermissionGranted = granted;
    diagnostic(std::string("friends permission ") + (granted ? "granted" : "not granted"));
    // The flag marks a friends request waiting for permission. It is cleared before the fetch so
    // that one wait leads to one fetch; a refusal leaves it set for a later grant.
    if (granted && m_requestFriendsFlag) {
        m_requestFriendsFlag = false;
        getFriendsFacebook();
    }
}

void FacebookUtils::askForFriendPermission()
{
    diagnostic("askForFriendPermission");
    if (m_isFriendPermissionGranted)
        return;
    platform::NativeAlert::show("Friends Permission",
        "We need friends permission to display list of friends that are using this app.", { "OK", "Cancel" },
        m_alive.guard([this](std::size_t index, const std::string&) {
            // The index follows the button list: 0 is OK and 1 is Cancel, so reordering the
            // buttons means changing this test.
            if (index != 0)
                return;
            m_facebook->logIn({ "user_friends" }, [this](const platform::FacebookResult& result) {
                if (!result.succeeded())
                    return;
                auto token = m_facebook->currentAccessToken();
                // A login can succeed while the player declines this permission, so the token's
                // own list decides, not the login result.
                onFriendsPermission(token && token->hasPermission("user_friends"));
            });
        }));
}

void FacebookUtils::getFriendsFacebook()
{
    diagnostic("getFriendsFacebook");
    if (!m_facebook->isTokenActive())
        return;
    m_facebook->graphGet(kGraphFriends, { { "fields", "installed,first_name" } },
        [this](const platform::Facebook::GraphResponse& response) {
            auto list = graphList(response.body);
            diagnostic(list ? "friends reply" : "friends reply unreadable");
            // An unreadable reply keeps the server's present friends, whereas a readable empty
            // list goes on and sets an empty one.
            if (!list)
                return;
            std::vector<std::string> ids;
            for (auto& entry : *list) {
                if (!entry.is_object() || !entry.contains("id"))
                    continue;
                // Ids are passed on as text. A string is taken with get because dump would add
                // quotes; an integer such as 1234 becomes "1234". Entries with another kind of id
                // are skipped.
                const auto& id = entry["id"];
                if (id.is_string())
                    ids.push_back(id.get<std::string>());
                else if (id.is_number_integer())
                    ids.push_back(id.dump());
            }
            if (auto* s = server())
                s->setFriends(ids);
        });
}

void FacebookUtils::sendRequest(const std::string& title, const std::string& message)
{
    diagnostic("sendRequest");
    m_facebook->showRequestDialog(title, message, "app_non_users", [this](const platform::FacebookResult& result) {
        // The success alert needs a result with data; a success whose data is null takes the
        // logging branch instead.
        if (result.succeeded() && !result.data.is_null())
            platform::NativeAlert::show("Success", "Friends invited!");
        else
            diagnostic(result.cancelled() ? "request cancelled" : "request failed: " + result.message);
    });
}

void FacebookUtils::postFeedFacebook(const std::string&, const std::string&, const std::string&,
    std::function<void(bool shared)> callback)
{
    diagnostic("postFeedFacebook");
    // The callback is moved into the closure because the share ends after this method returns. It
    // may be empty, and calling an empty std::function would throw, hence the test; any result
    // other than success is reported as false.
    m_facebook->shareLink(Constants::facebookPostLink(), [callback = std::move(callback)](
                                                             const platform::FacebookResult& result) {
        if (callback)
            callback(result.succeeded());
    });
}

}
