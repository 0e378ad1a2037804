/*
 * Shows a player's achievements a page at a time and moves between pages by sliding. Construction
 * finds the art and wires the buttons; the first page, the listeners and the server request wait
 * until the screen is first added to the stage. m_currentPage is the state from which the arrows,
 * the page text and the tiles are derived, and m_currentMask is the clip of that page. A profile
 * update replaces the clip in place, while an arrow click brings in a new one beside the old.
 */
#include "lobby/profile/Achievements.h"

#include "core/Game.h"
#include "core/events/ProfileEvent.h"
#include "core/events/RequestFailedEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/Server.h"
#include "lobby/profile/AchievementMask.h"
#include "lobby/widgets/LobbyPage.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

#include <algorithm>

namespace pelorax {

Achievements::Achievements(std::string playerId, BackToProfile backToProfile)
    : MovieClip("Achievements")
    , m_playerId(std::move(playerId))
    , m_backToProfile(std::move(backToProfile))
{
    stop();
    if (auto* game = Game::getInstance())
        m_player = game->getPlayerStore().getPlayerById(m_playerId);
    m_area = getChildByName<platform::DisplayObjectContainer>("achievementArea");
    m_leftArrow = getChildByName("leftArrow");
    m_rightArrow = getChildByName("rightArrow");
    if (m_rightArrow)
        m_subscriptions.push_back(m_rightArrow->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { nextPage(); }));
    if (m_leftArrow)
        m_subscriptions.push_back(m_leftArrow->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { prevPage(); }));
    if (auto close = getChildByName("closeBtn"))
        m_close = close->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { closeThis(); });
    // The mask limits what is seen to the window, so pages sliding in and out do not show beyond
    // it.
    if (m_area)
        m_area->setMask(getChildByName("maskWindow"));
    updateArrows();

    m_subscriptions.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event& e) {
        if (e.target() == this)
            onAddedToStage();
    }));
    m_subscriptions.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() != this)
            return;
        m_profile.reset();
        m_close.reset();
        m_failure.stop();
    }));
}

Achievements::~Achievements() = default;

void Achievements::onAddedToStage()
{
    // The screen may be added to a stage more than once, but the first page is built and the
    // request sent only the first time.
    if (m_shown)
        return;
    m_shown = true;
    addAchievements();
    if (m_player)
        m_profile = m_player->addEventListener(ProfileEvent::PROFILE_UPDATED, [this](platform::Event&) { onProfileUpdated(); });
    // Both listeners are in place before the request below, so neither an update nor a failure can
    // come too early. The subject check ignores failures that concern another player.
    m_failure.listen({ GameEvent::RECEIVE_ACHIEVEMENTS }, [this](RequestFailedEvent& e) {
        if (e.subject == m_playerId)
            m_failure.show();
    });
    if (auto* game = Game::getInstance())
        game->getServer().updateAchievements(m_playerId);
}

void Achievements::addAchievements()
{
    // Only the pointer to the previous clip is replaced here; the clip itself stays in the area.
    // Callers must detach it first or hand it to a slide.
    m_currentMask = std::make_shared<AchievementMask>(m_currentPage, m_playerId);
    if (m_area)
        m_area->addChild(m_currentMask);
}

void Achievements::onProfileUpdated()
{
    updatePlayer();
    updatePageNum();
    if (m_currentMask)
        LobbyPage::detach(*m_currentMask);
    // With 77 achievements there are (77 + 3) / 4 = 20 pages, so the index stays within 0 to 19.
    m_currentPage = std::clamp(m_currentPage, 0, getNumPages() - 1);
    addAchievements();
    updateArrows();
}

void Achievements::updatePlayer()
{
    auto count = getChildByName<platform::TextField>("unlockCount");
    if (count && m_player)
        count->setText(std::to_string(m_player->getAchievements().size()) + "/77 Achievements Unlocked");
}

void Achievements::updatePageNum()
{
    if (auto page = getChildByName<platform::TextField>("pageTxt"))
        page->setText("Page " + std::to_string(m_currentPage + 1) + "/" + std::to_string(getNumPages()));
}

void Achievements::updateArrows()
{
    PageSlide::setArrow(m_leftArrow, m_currentPage > 0);
    PageSlide::setArrow(m_rightArrow, m_currentPage < getNumPages() - 1);
}

void Achievements::nextPage()
{
    if (m_currentPage < getNumPages() - 1)
        slide(+1);
}

void Achievements::prevPage()
{
    if (m_currentPage > 0)
        slide(-1);
}

void Achievements::slide(int step)
{
    // The page changes before the slide starts, so another click during the slide counts from the
    // new page and the bounds in nextPage and prevPage still hold.
    m_currentPage += step;
    updateArrows();
    // Taken before addAchievements overwrites m_currentMask. For a step of +1 the incoming page
    // gets the offset 728 and the outgoing one -728; a step of -1 swaps the signs.
    auto outgoing = m_currentMask;
    addAchievements();
    // The incoming page always ends at the area's origin, whatever the outgoing one's
    // place in its own slide.
    PageSlide::turn(m_slides, m_currentMask, step * kPageWidth, outgoing, -step * kPageWidth, [this] {
        // The page text changes only here, at the end of the slide, while the arrows were already
        // set at its start.
        updateArrows();
        updatePageNum();
    });
}

void Achievements::closeThis()
{
    // The opener takes the screen off the display tree; without one it goes by itself.
    auto keep = self();
    // The callback may drop the last outside reference to this screen, and the callback itself is
    // a member, so the reference held above must last through the call.
    if (m_backToProfile && m_backToProfile())
        return;
    LobbyPage::detach(*this);
}

}
