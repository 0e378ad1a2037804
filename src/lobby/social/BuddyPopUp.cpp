/*
 * Looks up the other player's record once, when the pop-up is built, and rewrites the text naming
 * him on each update that record announces. The pair pop-up adds both pictures, both names and a
 * close button. A derived constructor has to make the first updateProfile() call itself, because
 * the method is still pure virtual while the base is being built. Click handlers added through
 * wire() last until close() clears them.
 */
#include "lobby/social/BuddyPopUp.h"

#include "core/Game.h"
#include "core/events/ProfileEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "core/ui/PlayerImages.h"
#include "core/ui/UIHelpers.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace pelorax {

using R = ReplyFields;

BuddyPopUp::BuddyPopUp(std::string_view symbol, nlohmann::json data)
    : MovieClip(symbol)
    , m_data(std::move(data))
{
    stop();
    auto* game = Game::getInstance();
    auto id = buddyId();
    // An empty id is not looked up: m_buddy stays null, no profile is followed, and the name is
    // written as empty text.
    if (game && !id.empty())
        m_buddy = game->getPlayerStore().getPlayerById(id);
    if (m_buddy)
        m_profile = m_buddy->addEventListener(ProfileEvent::PROFILE_UPDATED, [this](platform::Event&) { onProfileUpdated(); });
    // Until it leaves the display tree: a closed pop-up is no longer written to.
    m_removed = addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        // The event's target is checked so that only the pop-up's own removal ends the profile
        // listening.
        if (e.target() == this)
            m_profile.reset();
    });
}

BuddyPopUp::~BuddyPopUp() = default;

std::string BuddyPopUp::buddyId() const
{
    // A notification holds it in its message; a sent request at the top.
    const auto& message = R::field(m_data, "message");
    // For {id, message {buddyId}} the inner field is read; for {buddyId} alone, message is no
    // object and the top-level field is read.
    return R::text(message.is_object() ? R::field(message, "buddyId") : R::field(m_data, "buddyId"));
}

std::string BuddyPopUp::notificationId() const { return R::text(R::field(m_data, "id")); }

void BuddyPopUp::onProfileUpdated() { updateProfile(); }

void BuddyPopUp::close()
{
    m_buttons.clear();
    if (auto* p = parent())
        p->removeChild(this);
}

void BuddyPopUp::wire(std::string_view button, std::function<void()> handler)
{
    // A symbol without this button is accepted: nothing is wired and the handler is dropped.
    if (auto b = getChildByName(button))
        m_buttons.push_back(b->addEventListener(platform::MouseEvent::CLICK, [handler = std::move(handler)](platform::Event&) { handler(); }));
}

Server* BuddyPopUp::server()
{
    auto* game = Game::getInstance();
    return game ? &game->getServer() : nullptr;
}

std::shared_ptr<PlayerObject> BuddyPopUp::localPlayer()
{
    auto* game = Game::getInstance();
    return game ? game->getPlayerStore().getLocalPlayer() : nullptr;
}

// ---- Both players ------------------------------------------------------------------------

BuddyPairPopUp::BuddyPairPopUp(std::string_view symbol, nlohmann::json data, Names names, Close close)
    : BuddyPopUp(symbol, std::move(data))
    , m_names(names)
    , m_close(close)
{
    auto local = localPlayer();
    if (auto img = getChildByName<PlayerImages>("playerImg1"))
        img->setPlayer(local ? local->getId() : std::string());
    if (auto img = getChildByName<PlayerImages>("playerImg2"))
        img->setPlayer(buddyId());
    // The local player's name is written once; the other's follows his profile.
    setName("playerName1", local ? local->getFirstName() : std::string());
    updateProfile();
    wire("closeBtn", [this] { onClose(); });
}

void BuddyPairPopUp::setName(std::string_view field, const std::string& name)
{
    auto text = getChildByName<platform::TextField>(field);
    if (!text)
        return;
    // A fitted name is passed to fitTextOrCut, any other to cutText; both name fields of one
    // pop-up follow the same mode.
    if (m_names == Names::Fitted)
        UIHelpers::fitTextOrCut(*text, name);
    else
        UIHelpers::cutText(*text, name);
}

void BuddyPairPopUp::updateProfile() { setName("playerName2", m_buddy ? m_buddy->getFirstName() : std::string()); }

void BuddyPairPopUp::onClose()
{
    // The id is read and sent before close(), since leaving the parent may release the pop-up and
    // the data it holds.
    if (m_close == Close::Acknowledges)
        if (auto* link = server())
            link->handleNotification(notificationId());
    close();
}

}
