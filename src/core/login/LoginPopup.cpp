#include "core/login/LoginPopup.h"

#include "core/Game.h"
#include "app/Pelorax.h"
#include "core/events/GameEvent.h"
#include "core/server/FacebookUtils.h"
#include "core/server/Server.h"
#include "platform/device/NativeAlert.h"
#include "table/GameUI.h"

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
    auto* doc = Pelorax::getInstance();
    auto* game = Game::getInstance();
    if (!doc || !game)
        return;
    std::string userId, token;
    if (doc->facebook) {
        userId = doc->facebook->getFacebookUserID();
        token = doc->facebook->getFacebookToken();
    }
    game->getServer().login(userId, token, m_query);
}

void LoginPopup::onLoginAttempt()
{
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
    // The document class lets go of the pop-up here; it lives on to the end of this call.
    auto keep = weak_from_this().lock();
    m_timeOut.cancel();
    auto* doc = Pelorax::getInstance();
    if (!doc)
        return;
    if (auto* table = doc->getGameUI())
        table->backToLobby();
    doc->setHomeScreenVisible(true);
    doc->setGameScreenVisible(true);
    doc->removeLoginPopup();
}

void LoginPopup::backToLoginPage(const std::string& text)
{
    auto keep = weak_from_this().lock();
    close();
    if (auto* doc = Pelorax::getInstance()) {
        doc->removeAllStagedChildren();
        doc->loadLoginPage();
    }
    platform::NativeAlert::show("Error", text, { "OK" });
}

void LoginPopup::onLoginFailure() { backToLoginPage("Failed to connect to server"); }

void LoginPopup::onTimeOut() { backToLoginPage("Connection timed out"); }

}
