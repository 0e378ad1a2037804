/*
 * Draws one friend's tile from two sources: the list entry gives the id and the online state, the
 * player record gives the name and chips. The constructor subscribes to the record, wires the
 * taps, and then writes the texts through updateName(), which also runs on each profile update.
 * Removal from the display tree ends the profile listening.
 */
#include "lobby/social/FriendOnline.h"

#include "core/Game.h"
#include "core/events/ProfileEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/ui/PlayerImages.h"
#include "core/ui/UIHelpers.h"
#include "lobby/widgets/LobbyPage.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace pelorax {

// m_friendId is copied from entry before entry is moved into m_friend; this relies on the id being
// declared first in the class.
FriendOnline::FriendOnline(FriendEntry entry, OnTap onTap)
    : MovieClip("FriendOnline")
    , m_friendId(entry.id)
    , m_friend(std::move(entry))
    , m_onTap(std::move(onTap))
{
    stop();
    if (auto* game = Game::getInstance())
        m_player = game->getPlayerStore().getPlayerById(m_friendId);
    if (m_player) {
        m_profile = m_player->addEventListener(ProfileEvent::PROFILE_UPDATED, [this](platform::Event&) { onProfileUpdated(); });
        // The listener is already in place when the mini update is asked for, so a profile update
        // that follows reaches the tile. A record that has a Facebook id asks for nothing.
        if (m_player->getFacebookId().empty())
            m_player->updateMini();
    }
    if (auto image = getChildByName<PlayerImages>("playerImg")) {
        image->setPlayer(m_friendId);
        LobbyPage::passTaps(image.get());
    }
    // Both buttons do the same thing, and either may be absent from the symbol.
    for (const char* name : { "friendBtn", "viewProfile" })
        if (auto button = getChildByName(name))
            m_subscriptions.push_back(button->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) {
                // The tap takes the panel, and this tile with it, off the display tree.
                auto keep = self();
                // The id is passed by reference to a member, so the tile has to outlive the whole
                // call, not just the start of it.
                if (m_onTap)
                    m_onTap(m_friendId);
            }));
    m_subscriptions.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() == this)
            onRemovedFromStage();
    }));
    updateName();
}

FriendOnline::~FriendOnline() = default;

void FriendOnline::updateName()
{
    // Without a player record the tile shows a total of zero and an empty name.
    if (auto total = getChildByName<platform::TextField>("userTotal"))
        UIHelpers::fitText(*total, UIHelpers::numberToDollarString(m_player ? m_player->getBigChips() : ChipAmount(0)));
    if (auto name = getChildByName<platform::TextField>("friendName"))
        UIHelpers::fitTextOrCut(*name, m_player ? m_player->getFirstName() : std::string());
    auto online = getChildByName<platform::TextField>("onlineTxt");
    // m_friend does not change after construction, so each update takes the same branch and the
    // online one has no filter to clear. A changed online state shows when the panel builds new
    // tiles.
    if (!m_friend.online) {
        // A blur of no strength makes the faded tile draw as one layer.
        setFilters({ platform::BlurFilter { 0, 0, 1 } });
        setAlpha(kOfflineAlpha);
        if (online)
            online->setText("Offline");
    } else {
        setAlpha(1.0);
        if (online)
            online->setText("Online");
    }
}

void FriendOnline::onProfileUpdated() { updateName(); }

void FriendOnline::onRemovedFromStage() { m_profile.reset(); }

}
