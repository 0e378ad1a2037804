/*
 * Shows the waiting text, sends the login once the pop-up reaches the stage and leads the player
 * on by the server's events. The constructor subscribes before anything is sent, so an early
 * answer is not missed. Success goes through close(), which gives the lobby back; failure and
 * time-out go through backToLoginPage(), which runs close() first and then loads the login page.
 */
#include "core/login/LoginPopup.h"

#include "core/Game.h"
#include "core/Scenes.h"
#include "core/TableScreen.h"
#include "core/events/GameEvent.h"
#include "core/server/FacebookUtils.h"
#include "core/server/Server.h"
#include "platform/device/NativeAlert.h"

namespace pelorax {

LoginPopup::LoginPopup(std::string query)
    : m_query(std::move(query))
{
    showWaiting("Loading...", "Please wait...");
    if (auto* game = Game::getInstance()) {
        auto& server = game->getServer();
        m_login.push_back(server.addEventListener(GameEvent::LOGIN_ATTEMPT, [this](platform::Event&) { onLoginAttempt(); }));
        m_login.push_back(server.addEventListener(GameEvent::LOGIN_SUCCESS, [this](platform::Event&) { close(); }));
        m_login.push_back(server.addEventListener(GameEvent::LOGIN_FAILURE, [this](platform::Event&) { onLoginFailure(); }));
    }
    m_stage.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); }));
    m_stage.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event&) { m_login.clear(); }));
}

LoginPopup::~LoginPopup() = default;

void LoginPopup::onAddedToStage()
{
    auto* scenes = Scenes::current();
    auto* game = Game::getInstance();
    if (!scenes || !game)
        return;
    std::string userId, token;
    // Without a Facebook wrapper the login is still sent, with an empty user id and token.
    if (auto* wrapper = scenes->getFacebook()) {
        userId = wrapper->getFacebookUserID();
        token = wrapper->getFacebookToken();
    }
    game->getServer().login(userId, token, m_query);
}

void LoginPopup::onLoginAttempt()
{
    // Only the first attempt counts: a second one 20 s later does not restart the clock, which
    // still runs out 30 s after the first.
    if (m_hasTimeOut)
        return;
    m_hasTimeOut = true;
    m_timeOut = platform::Loop::current().callLater(kTimeOutMillis, [this] { onTimeOut(); });
    if (titleTxt)
        titleTxt->setText("Logging in...");
    if (detailsTxt1)
        detailsTxt1->setText("Please wait...");
}

void LoginPopup::close()
{
    // The shell lets go of the pop-up here; it lives on to the end of this call.
    auto keep = weak_from_this().lock();
    // Cancelled ahead of the early return, so a finished login is not followed by the time-out
    // alert.
    m_timeOut.cancel();
    auto* scenes = Scenes::current();
    if (!scenes)
        return;
    if (auto* table = scenes->getGameUI())
        table->backToLobby();
    scenes->setHomeScreenVisible(true);
    scenes->setGameScreenVisible(true);
    scenes->removeLoginPopup();
}

void LoginPopup::backToLoginPage(const std::string& text)
{
    // The hold in close() ends when that call returns; this one lasts until the alert is up.
    auto keep = weak_from_this().lock();
    close();
    if (auto* scenes = Scenes::current()) {
        scenes->removeAllStagedChildren();
        scenes->loadLoginPage();
    }
    platform::NativeAlert::show("Error", text, { "OK" });
}

void LoginPopup::onLoginFailure() { backToLoginPage("Failed to connect to server"); }

void LoginPopup::onTimeOut() { backToLoginPage("Connection timed out"); }

}
