/*
 * Prepares everything a login reads before the document exists: the Graph settings, the saved
 * token and the scripted login reply. Only then does it make the document, hand over the launch
 * argument and turn the loop once with the clock standing still. Moving any preparation below the
 * making of the document would let start-up run without it.
 */
#include "support/LoginApp.h"
#include "support/BillingStartAlert.h"

#include "platform/device/InvokeEvent.h"
#include "platform/device/NativeApplication.h"
#include "platform/device/Settings.h"
#include "platform/device/SharedObject.h"
#include "platform/display/TextField.h"
#include "platform/social/FacebookAccessToken.h"

using namespace pelorax;

LoginApp::LoginApp(bool savedSignIn, const nlohmann::json& loginReply, const std::string& invoke)
{
    auto& settings = platform::Settings::instance();
    // The app id and client token, joined by "|", are the string that graph is built with in the
    // header, so change them together.
    settings.setOverride("graphHost", graph.base());
    settings.setOverride("facebookAppId", "123456789012");
    settings.setOverride("facebookClientToken", "0123456789abcdef0123456789abcdef");
    if (savedSignIn) {
        platform::FacebookAccessToken token;
        token.token = test::GraphTestServer::kUserToken;
        token.userId = kUserId;
        // Valid for one hour, counted from the loop's wall clock and not the machine's.
        token.expires = h.loop.wallMillis() + 3'600'000;
        token.permissions = { "public_profile", "email" };
        auto saved = platform::SharedObject::getLocal("facebook");
        saved->data["accessToken"] = token.toJson();
        saved->flush();
    }
    // A "code" marks a refused login, sent as it is with status 500. Without one, missing fields
    // are filled in and the status is 200: an empty reply gets both the token and player "p1".
    auto reply = loginReply.is_object() ? loginReply : nlohmann::json::object();
    if (!reply.contains("authToken") && !reply.contains("code"))
        reply["authToken"] = "auth-token-0001";
    if (!reply.contains("playerId") && !reply.contains("code"))
        reply["playerId"] = "p1";
    h.admin.script("/management/mobile/login", reply.dump(), reply.contains("code") ? 500 : 200);

    doc = std::make_shared<Pelorax>();
    h.stage->addChild(doc);
    test::closeBillingStartAlert();
    h.traceRequests();
    if (!invoke.empty()) {
        platform::InvokeEvent e({ invoke });
        platform::NativeApplication::instance().dispatchEvent(e);
    }
    // The extension reports ready: the login page, and with a valid sign-in the hook-up.
    h.advance(0);
}

LoginApp::~LoginApp()
{
    for (auto& a : platform::NativeAlert::openAlerts())
        a->press(0);
    h.admin.release();
}

std::string LoginApp::text(const platform::DisplayObjectContainer& parent, const std::string& name)
{
    // A missing field and one of another class both give the marker, such as "<no title>", so a
    // failed comparison names the field.
    auto field = std::dynamic_pointer_cast<platform::TextField>(parent.findDescendant(name));
    return field ? field->text() : std::string("<no " + name + ">");
}
