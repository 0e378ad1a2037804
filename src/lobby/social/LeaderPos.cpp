/*
 * Fills one leaderboard entry from its row in a single pass of the constructor. The texts come
 * first and serve both looks; the family look stops there, while the full look goes on to the
 * player id, the flag, the avatar and the choice of visible parts. The id also decides whether a
 * tap does anything. Afterwards only events change the entry: a tap, the arrival of the flag
 * picture, or a change of the local player's chips or profile.
 */
#include "lobby/social/LeaderPos.h"

#include "core/Constants.h"
#include "core/Game.h"
#include "core/events/ProfileEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/ui/PlayerImages.h"
#include "core/ui/UIHelpers.h"
#include "lobby/widgets/LobbyPage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ImageLoader.h"

namespace pelorax {

LeaderPos::LeaderPos(const std::vector<LeaderboardRow>& leaderboard, int index, bool familyLook, OnOpen onOpen)
    : MovieClip("LeaderPos")
    , m_onOpen(std::move(onOpen))
{
    stop();
    // An index outside the ranking leaves the clip as it was drawn, without texts, listeners or a
    // player id.
    if (index < 0 || std::size_t(index) >= leaderboard.size())
        return;
    const auto& row = leaderboard[std::size_t(index)];
    if (auto position = getChildByName<platform::TextField>("position"))
        position->setText("#" + row.rank);
    if (auto name = getChildByName<platform::TextField>("userName"))
        UIHelpers::fitTextOrCut(*name, row.name);
    if (auto total = getChildByName<platform::TextField>("userTotal"))
        total->setText(UIHelpers::numberToDollarString(row.chips));
    for (const char* button : { "viewProfile", "viewProfileHS" })
        if (auto b = getChildByName(button))
            m_subscriptions.push_back(b->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) {
                // The tap takes the leaderboards, and this entry with them, away.
                auto keep = self();
                // In the family look the id is never set, so a tap there does nothing.
                if (m_playerId && m_onOpen)
                    m_onOpen(*m_playerId);
            }));
    if (familyLook)
        return;

    m_playerId = row.id;
    if (auto* game = Game::getInstance()) {
        auto& players = game->getPlayerStore();
        m_player = players.getPlayerById(row.id);
        // The local player's own entry shows the balance everywhere else shows.
        if (m_player && m_player == players.getLocalPlayer())
            for (auto type : { ProfileEvent::CHIPS_UPDATED, ProfileEvent::PROFILE_UPDATED })
                m_subscriptions.push_back(m_player->addEventListener(type, [this](platform::Event&) { showChips(); }));
    }
    m_flags = getChildByName<platform::Sprite>("flags");
    if (m_flags && row.country) {
        // The picture arrives later than the constructor's work, so the callback checks the place
        // and the picture again; a failed or empty picture leaves the place without a flag.
        m_flagLoad = platform::ImageLoader::load(flagUrl(*row.country), [this](const std::string&, platform::BitmapDataPtr picture) {
            if (!m_flags || !picture || picture->width <= 0)
                return;
            auto bitmap = std::make_shared<platform::Bitmap>(picture);
            // The flag fills the width of its place, keeping its shape.
            auto box = m_flags->contentBounds();
            // A place 30 wide and a picture 60 wide give a scale of 0.5 for both directions. The
            // place is measured before the picture is added, so the picture has no part in its own
            // measure.
            if (box.width > 0)
                bitmap->setScale(box.width / picture->width);
            m_flags->addChild(bitmap);
        });
    }
    for (const char* shown : { "viewProfile", "viewProfileHS", "playerImg", "flags" })
        if (auto child = getChildByName(shown))
            child->setVisible(true);
    for (const char* hidden : { "viewFamily", "familyImg" })
        if (auto child = getChildByName(hidden))
            child->setVisible(false);
    if (auto image = getChildByName<PlayerImages>("playerImg")) {
        image->setPlayer(row.id);
        LobbyPage::passTaps(image.get());
    }
}

LeaderPos::~LeaderPos() = default;

// Puts the player object's own chip count in place of the row's total, in the same dollar format.
void LeaderPos::showChips()
{
    if (auto total = getChildByName<platform::TextField>("userTotal"); total && m_player)
        total->setText(UIHelpers::numberToDollarString(m_player->getBigChips()));
}

std::string LeaderPos::flagUrl(int country)
{
    // Country 7 gives "flags/7.png" below the root.
    return Constants::facebookImageRoot() + "flags/" + platform::HttpClient::urlEncode(std::to_string(country)) + ".png";
}

}
