/*
 * Runs the friends panel: a current page number, one FriendsOnlineMask showing that page, and
 * arrows that follow both. Adding the panel to the stage looks up the player, starts listening and
 * builds the first page; a list change or an arrow tap builds another. The timer only sends
 * requests, and the page is redrawn when the player record announces FRIENDS_UPDATED. Closing and
 * opening a friend both go through backToProfile().
 */
#include "lobby/social/FriendsOnline.h"

#include "core/Game.h"
#include "core/events/GameEvent.h"
#include "core/events/ProfileEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/Server.h"
#include "lobby/ProfileStrip.h"
#include "lobby/social/FriendsOnlineMask.h"
#include "lobby/widgets/LobbyPage.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

#include <algorithm>

namespace pelorax {

FriendsOnline::FriendsOnline(std::string playerId, BackToProfile backToProfile)
    : MovieClip("FriendsOnline")
    , m_playerId(std::move(playerId))
    , m_backToProfile(std::move(backToProfile))
{
    stop();
    m_area = getChildByName<platform::DisplayObjectContainer>("friendsOnlineArea");
    m_leftArrow = getChildByName("leftArrow");
    m_rightArrow = getChildByName("rightArrow");
    if (m_rightArrow)
        m_subscriptions.push_back(m_rightArrow->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) {
            // With 3 pages the last step starts from page 1, as 2 < 2 fails. An empty list has 0
            // pages, and 0 < -1 fails too.
            if (m_currentPage < FriendsOnlineMask::pageCount() - 1)
                slide(+1);
        }));
    if (m_leftArrow)
        m_subscriptions.push_back(m_leftArrow->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) {
            if (m_currentPage > 0)
                slide(-1);
        }));
    if (auto close = getChildByName("closeBtn"))
        m_subscriptions.push_back(close->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { closeThis(); }));
    if (m_area)
        m_area->setMask(getChildByName("maskWindow"));
    updateArrows();

    // The refresh runs from the panel's making: its first tick comes two minutes later.
    m_subscriptions.push_back(m_timer.addEventListener(platform::TimerEvent::TIMER, [this](platform::Event&) { onTick(); }));
    m_timer.start();

    m_subscriptions.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event& e) {
        if (e.target() == this)
            onAddedToStage();
    }));
    m_subscriptions.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() == this)
            onRemovedFromStage();
    }));
}

FriendsOnline::~FriendsOnline() = default;

void FriendsOnline::onAddedToStage()
{
    if (auto* game = Game::getInstance())
        m_player = game->getPlayerStore().getPlayerById(m_playerId);
    if (m_player)
        m_friends = m_player->addEventListener(ProfileEvent::FRIENDS_UPDATED, [this](platform::Event&) { onFriendsUpdated(); });
    m_failure.listen({ GameEvent::RECEIVE_FRIENDS, GameEvent::RECEIVE_ONLINEFRIENDS, GameEvent::RECEIVE_BUDDIES,
        GameEvent::RECEIVE_ONLINEBUDDIES });
    // A page left from an earlier time on the stage goes first, or buildPage() would add a second
    // one beside it.
    if (m_currentFriendsOnline)
        LobbyPage::detach(*m_currentFriendsOnline);
    buildPage();
    updateArrows();
}

void FriendsOnline::onRemovedFromStage()
{
    m_timer.reset();
    m_friends.reset();
    m_failure.stop();
}

void FriendsOnline::buildPage()
{
    // This replaces the member without taking the old page off the area; callers detach it first
    // or, when sliding, keep it for the animation.
    m_currentFriendsOnline = std::make_shared<FriendsOnlineMask>(m_currentPage, [this](const std::string& id) { friendProfilePopUp(id); });
    if (m_area)
        m_area->addChild(m_currentFriendsOnline);
    auto total = getChildByName<platform::TextField>("friendsTotal");
    // The total counts the friends of m_player, while the tiles and the page count come from the
    // local player's list, so the panel is meant for the local player's id.
    if (total && m_player)
        total->setText("You have " + std::to_string(m_player->getFriends().size()) + " Friends");
}

void FriendsOnline::setTaps(const std::shared_ptr<platform::DisplayObject>& arrow, bool taps)
{
    if (arrow)
        arrow->setMouseEnabled(taps);
}

void FriendsOnline::updateArrows()
{
    PageSlide::setArrow(m_leftArrow, m_currentPage > 0);
    PageSlide::setArrow(m_rightArrow, m_currentPage < FriendsOnlineMask::pageCount() - 1);
}

void FriendsOnline::slide(int step)
{
    // The page number changes first, because updateArrows() and buildPage() both read it.
    m_currentPage += step;
    updateArrows();
    // Keeps the old page alive once buildPage() has put the new one in the member.
    auto outgoing = m_currentFriendsOnline;
    buildPage();
    // For step +1 the new page is given 728 and the old one -728; for step -1 the signs swap.
    PageSlide::turn(m_slides, m_currentFriendsOnline, step * kPageWidth, outgoing, -step * kPageWidth, [this, step] {
        // Taps come back; the arrows' looks stay as they are.
        if (step > 0) {
            // A step forward always leaves a page behind it, so only the right arrow needs a
            // check: going from page 0 to 1 of 2, 1 < 1 fails and it takes no taps.
            setTaps(m_leftArrow, true);
            setTaps(m_rightArrow, m_currentPage < FriendsOnlineMask::pageCount() - 1);
        } else {
            setTaps(m_rightArrow, true);
            setTaps(m_leftArrow, m_currentPage > 0);
        }
    });
}

void FriendsOnline::onFriendsUpdated()
{
    if (m_currentFriendsOnline)
        LobbyPage::detach(*m_currentFriendsOnline);
    int pages = FriendsOnlineMask::pageCount();
    // With 9 friends, page 2 holds the last one; when the list drops to 8 there are 2 pages and
    // the panel moves to page 1. For an empty list, max(-1, 0) keeps the page at 0.
    if (m_currentPage >= pages)
        m_currentPage = std::max(pages - 1, 0);
    buildPage();
    updateArrows();
}

void FriendsOnline::onTick()
{
    auto* game = Game::getInstance();
    // A tick while logged out is skipped, and the next one checks again.
    if (!game || !game->getServer().isLoggedIn())
        return;
    game->getServer().updateFriends();
    game->getServer().updateBuddies();
}

bool FriendsOnline::backToProfile()
{
    auto* strip = ProfileStrip::current();
    if (!strip)
        return false;
    strip->setProfileVisible(true);
    // The profile's own callback comes first; the panel detaches itself only if there is no
    // callback or it returns false.
    if (!m_backToProfile || !m_backToProfile())
        LobbyPage::detach(*this);
    return true;
}

void FriendsOnline::friendProfilePopUp(const std::string& playerId)
{
    auto keep = self(); // the way back takes the panel off the display tree
    auto* strip = ProfileStrip::current();
    if (!strip || !backToProfile())
        return;
    // The strip opens no profile while it holds one, so the current one has to be removed before
    // the friend's is asked for.
    strip->removePopUpPro();
    strip->popUpPro(playerId);
}

void FriendsOnline::closeThis()
{
    auto keep = self();
    backToProfile();
}

}
