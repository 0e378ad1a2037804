/*
 * Keeps one Facebook user's access token for an application and offers login, sharing, requests
 * and Graph reads on top of it. init() brings back a saved token; logIn() gets a new one from a
 * configured token or from the device login, and both ways end in onLoginDone(), which stores it
 * and answers the caller. At most one login runs at a time, its callback waiting in m_loginDone.
 * Graph reads need an active token, while the share and request dialogs work without one. Outcomes
 * known at once are handed to m_calls.later instead of being reported inside the call.
 */
#include "platform/social/Facebook.h"

#include "platform/device/Dialog.h"
#include "platform/device/InvokeEvent.h"
#include "platform/device/NativeApplication.h"
#include "platform/device/Settings.h"
#include "platform/device/SharedObject.h"
#include "platform/log/Log.h"
#include "platform/social/FacebookEvent.h"
#include "platform/time/Loop.h"

#include <chrono>
#include <random>

namespace platform {

namespace {

const std::string& kGraphHost = Settings::define("graphHost", "https://graph.facebook.com", "base address of the Graph API (logins, Graph calls)");
const std::string& kAccessToken = Settings::define("facebookAccessToken", "", "a Facebook user access token to log in with, in place of the device login", true);
// Defined with the application's own constants; read here for the device login.
const std::string kClientToken = "facebookClientToken";
const std::string kSavedName = "facebook";

// Milliseconds since the epoch, from the loop's clock when one is running so that token expiry
// follows the loop's time, else from the system.
std::int64_t wallNow()
{
    if (auto* loop = Loop::currentOrNull())
        return loop->wallMillis();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Sixteen random decimal digits, the first never 0: a draw of 8 gives '9', and a draw of 9 wraps
// round to '1'.
std::string requestId()
{
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 9);
    std::string id(1, static_cast<char>('1' + digit(device) % 9));
    while (id.size() < 16)
        id += static_cast<char>('0' + digit(device));
    return id;
}

}

Facebook::Facebook()
    : m_graph(m_http, Settings::instance().get(kGraphHost))
{
    if (auto ca = Settings::instance().get("caFile"); !ca.empty())
        m_http.setCaFile(ca);
}

Facebook::~Facebook()
{
    // The login goes first, as its callback captures this. Dialogs are shared, so dropping the
    // list alone might leave them open on the screen.
    m_login.reset();
    for (auto& dialog : m_dialogs)
        dialog->close();
}

void Facebook::init(std::string applicationId)
{
    m_applicationId = std::move(applicationId);
    Log::info("facebook: starting for application " + m_applicationId);
    // Done before INITIALIZED is dispatched, so its listeners already see a saved login.
    loadSaved();
    m_subscriptions.push_back(NativeApplication::instance().on<InvokeEvent>(InvokeEvent::INVOKE, [this](InvokeEvent& e) {
        dispatchEvent(FacebookEvent(FacebookEvent::INVOKED, e.arguments.empty() ? std::string() : e.arguments.front()));
    }));
    m_calls.later([this] {
        m_initialized = true;
        dispatchEvent(FacebookEvent(FacebookEvent::INITIALIZED));
    });
}

// Without a saved token m_token stays as it is. An expired one is loaded too; isTokenActive() is
// what checks the time.
void Facebook::loadSaved()
{
    auto saved = SharedObject::getLocal(kSavedName);
    if (saved->data.contains("accessToken"))
        m_token = FacebookAccessToken::fromJson(saved->data["accessToken"]);
}

// Writes the token, or removes the stored one when there is none or it came from the settings.
// Logging in with a configured token therefore also erases one saved by an earlier device login.
void Facebook::save()
{
    auto saved = SharedObject::getLocal(kSavedName);
    if (m_token && !m_tokenFromSettings)
        saved->data["accessToken"] = m_token->toJson();
    else
        saved->data.erase("accessToken");
    saved->flush();
}

bool Facebook::isTokenActive() const { return m_token && !m_token->isExpired(wallNow()); }

void Facebook::logIn(std::vector<std::string> readPermissions, Done done)
{
    if (m_login || m_identity.pending()) {
        // A second login replaces the first, which ends as cancelled.
        m_login.reset();
        m_identity.cancel();
        if (auto previous = std::move(m_loginDone))
            m_calls.later([previous] { previous(FacebookResult::cancel()); });
    }
    // Stored only after the previous callback was taken out above; the other way round, the new
    // caller would get the old login's cancellation.
    m_loginDone = std::move(done);

    // A configured token wins over the device login. It comes without a user, so fetchIdentity()
    // looks that up first, and the final false keeps it from being saved.
    if (auto given = Settings::instance().get(kAccessToken); !given.empty()) {
        Log::info("facebook: logging in with the configured access token");
        FacebookAccessToken token;
        token.token = given;
        m_identity = m_graph.fetchIdentity(token, readPermissions, [this](std::optional<FacebookAccessToken> identified, std::string error) {
            onLoginDone(identified ? FacebookResult::success() : FacebookResult::error(error), std::move(identified), false);
        });
        return;
    }
    auto clientToken = Settings::instance().get(kClientToken);
    if (m_applicationId.empty() || clientToken.empty()) {
        m_calls.later([this] { onLoginDone(FacebookResult::error("Facebook login is not configured (application id and client token)"), std::nullopt, true); });
        return;
    }
    // The device login identifies the application by both values joined with a bar: "123" and
    // "abc" give "123|abc".
    m_login = std::make_unique<FacebookDeviceLogin>(m_graph, m_applicationId + "|" + clientToken, std::move(readPermissions),
        [this](FacebookResult result, std::optional<FacebookAccessToken> token) { onLoginDone(std::move(result), std::move(token), true); });
    m_login->start();
}

// The common end of every login. Only a success with a token replaces m_token; after a failure or
// a cancellation an earlier login stays in force. With keep false the token lasts for this run
// only.
void Facebook::onLoginDone(FacebookResult result, std::optional<FacebookAccessToken> token, bool keep)
{
    // The login object may be the caller: let it unwind before it goes.
    if (m_login)
        Loop::current().defer([login = std::shared_ptr<FacebookDeviceLogin>(std::move(m_login))] { });
    if (result.succeeded() && token) {
        m_token = std::move(token);
        // save() reads this flag, so it has to be set before the call.
        m_tokenFromSettings = !keep;
        save();
        Log::info("facebook: logged in as " + m_token->userId + "; granted " + FacebookGraph::commaList(m_token->permissions) + "; declined "
            + FacebookGraph::commaList(m_token->declinedPermissions));
    } else if (result.cancelled()) {
        Log::info("facebook: login cancelled");
    } else {
        Log::warning("facebook: login failed: " + result.message);
    }
    // The callback is taken out and the member cleared before the call, so done may start another
    // logIn() without its new callback being lost.
    if (auto done = std::move(m_loginDone)) {
        m_loginDone = nullptr;
        done(result);
    }
}

// Forgets the token here and in the saved data; nothing is sent to Facebook. A login still under
// way ends as cancelled.
void Facebook::logOut()
{
    Log::info("facebook: logging out");
    m_identity.cancel();
    if (m_login || m_loginDone) {
        m_login.reset();
        if (auto previous = std::move(m_loginDone))
            m_calls.later([previous] { previous(FacebookResult::cancel()); });
        m_loginDone = nullptr;
    }
    m_token.reset();
    m_tokenFromSettings = false;
    save();
}

void Facebook::openDialog(std::shared_ptr<Dialog> dialog)
{
    // Closed dialogs are dropped only when another is opened, so the list may hold some until
    // then.
    std::erase_if(m_dialogs, [](auto& d) { return !d->isOpen(); });
    m_dialogs.push_back(std::move(dialog));
}

void Facebook::shareLink(std::string link, Done done)
{
    Log::info("facebook: share dialog for " + link);
    // The index follows the order of the button names: 0 is "Share", anything else counts as a
    // cancellation.
    openDialog(Dialog::open(Dialog::Kind::FacebookShare, "Share on Facebook", link, { "Share", "Cancel" }, [done = std::move(done)](Dialog& dialog, std::size_t index) {
        dialog.close();
        if (done)
            done(index == 0 ? FacebookResult::success() : FacebookResult::cancel());
    }));
}

void Facebook::showRequestDialog(std::string title, std::string message, std::string filter, Done done)
{
    Log::info("facebook: request dialog (" + filter + ")");
    auto dialog = Dialog::open(Dialog::Kind::FacebookRequest, std::move(title), std::move(message), { "Send", "Cancel" },
        [done = std::move(done)](Dialog& shown, std::size_t index) {
            shown.close();
            if (!done)
                return;
            // A sent request answers with a fresh id and an empty list of recipients, since the
            // dialog has no step for choosing them.
            if (index == 0)
                done(FacebookResult::success({ { "request", requestId() }, { "to", nlohmann::json::array() } }));
            else
                done(FacebookResult::cancel());
        });
    dialog->setDetails({ { "To", filter == "app_non_users" ? "friends who do not play yet" : "your friends" } });
    openDialog(std::move(dialog));
}

void Facebook::graphGet(const std::string& path, const FacebookGraph::Params& params, GraphDone done)
{
    // Reports a failure found before anything is sent: status 0 and an empty body. The callback is
    // copied into the posted call, because the reference to done ends with this method.
    auto fail = [this, &done](std::string error) {
        m_calls.later([done, error = std::move(error)] { done(GraphResponse { false, 0, {}, error }); });
    };
    if (!isTokenActive())
        return fail("not logged in to Facebook");
    // Empty when the path is not acceptable as a Graph path; nothing is requested then.
    auto address = m_graph.url(path, params, m_token->token);
    if (!address) {
        Log::warning("facebook: refused the Graph path \"" + path + "\"");
        return fail("not a Graph path");
    }
    Log::debug("facebook: GET " + path);
    auto id = m_nextRequest++;
    m_requests[id] = m_http.get(*address, [this, id, done = std::move(done)](const HttpResponse& response) {
        // The handle is moved to a local before its entry is erased, so the request stays alive
        // until this callback returns.
        auto handle = std::move(m_requests[id]);
        m_requests.erase(id);
        // An empty message means success. On an error the status and body are still passed on, so
        // the caller can look at the answer.
        auto error = FacebookGraph::errorMessage(response);
        done(GraphResponse { error.empty(), response.status, response.body, error });
    });
}

}
