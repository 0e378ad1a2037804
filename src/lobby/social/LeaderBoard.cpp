/*
 * Shows one ranking at a time, chosen by tab, as pages that slide sideways. m_tabSelected decides
 * which store list, page number and failure reply are in use, so it has to be set before update()
 * or checkFailed() runs. Store events and tab changes rebuild the page through update(), while the
 * arrows go through slide(), which keeps the old page until the animation ends. Server listening
 * begins when the board is first added to the stage and ends when it is removed.
 */
#include "lobby/social/LeaderBoard.h"

#include "core/Game.h"
#include "core/Scenes.h"
#include "core/events/GameEvent.h"
#include "core/events/LeaderboardEvent.h"
#include "core/events/ProfileEvent.h"
#include "core/events/RequestFailedEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/Server.h"
#include "core/stores/LeaderboardStore.h"
#include "lobby/LobbyHome.h"
#include "lobby/ProfileStrip.h"
#include "lobby/social/LeaderBoardMask.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

namespace {

// The position in this list is the tab's number, used as the index into m_tabs, so the order has
// to match the tab constants.
const char* const kTabNames[] = { "friendTab", "worldTab", "countryTab", "familyTab" };

// The reply that fills a tab's ranking.
std::string_view replyOf(int tab)
{
    switch (tab) {
    case LeaderBoard::FRIEND_TAB:
        return GameEvent::RECEIVE_LEADERBOARD_FRIENDS;
    case LeaderBoard::WORLD_TAB:
        return GameEvent::RECEIVE_LEADERBOARD_GLOBAL;
    case LeaderBoard::COUNTRY_TAB:
        return GameEvent::RECEIVE_LEADERBOARD_COUNTRY;
    default:
        return {};
    }
}
}

LeaderBoard::LeaderBoard()
    : LobbyPage("LeaderBoard")
{
    m_area = getChildByName<platform::DisplayObjectContainer>("leaderBoardArea");
    m_leftArrow = getChildByName("leftArrow");
    m_rightArrow = getChildByName("rightArrow");
    for (int i = 0; i < 4; ++i) {
        auto tab = getChildByName<platform::MovieClip>(kTabNames[i]);
        // A tab absent from the symbol is stored as null, which is why the code that selects tabs
        // tests the pointer.
        m_tabs[std::size_t(i)] = tab;
        if (!tab)
            continue;
        tab->stop();
        tab->gotoAndStop(1);
        tab->setButtonMode(true);
        // Mouse events then have the tab itself as their target, not a shape or text inside it.
        tab->setMouseChildren(false);
        wireTab(i);
    }
    if (auto& friends = m_tabs[FRIEND_TAB]) {
        friends->gotoAndStop(kSelectedFrame);
        // The selected tab takes no mouse events until another is chosen; selectTab() keeps the
        // same rule.
        friends->setMouseEnabled(false);
    }
    if (m_leftArrow) {
        PageSlide::setArrow(m_leftArrow, false);
        m_controls.push_back(m_leftArrow->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { prevPage(); }));
    }
    if (m_rightArrow)
        m_controls.push_back(m_rightArrow->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { nextPage(); }));
    if (m_area)
        m_area->setMask(getChildByName("leaderboardMaskingArea"));
    // The family tab is hidden, and selectTab() refuses its number as well.
    if (auto& family = m_tabs[FAMILY_TAB])
        family->setVisible(false);

    m_controls.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event& e) {
        if (e.target() == this && !m_bound)
            bindServer();
    }));
    m_controls.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() != this)
            return;
        // Store and friends-list events no longer reach a board that is off the stage; the control
        // listeners in m_controls stay.
        m_listening.clear();
        m_failure.stop();
    }));
}

LeaderBoard::~LeaderBoard() = default;

void LeaderBoard::wireTab(int index)
{
    auto& tab = m_tabs[std::size_t(index)];
    // Frame 1 is the resting look, 2 the pointer over the tab, 3 pressed. The selected tab is left
    // alone, so it keeps its own frame. The lambda captures the index by value and looks the tab
    // up again, since the handlers outlive this call.
    auto look = [this, index](int frame) {
        auto& t = m_tabs[std::size_t(index)];
        if (index != m_tabSelected)
            t->gotoAndStop(frame);
    };
    m_controls.push_back(tab->addEventListener(platform::MouseEvent::MOUSE_OVER, [look](platform::Event&) { look(2); }));
    m_controls.push_back(tab->addEventListener(platform::MouseEvent::MOUSE_OUT, [this, look, index](platform::Event&) {
        if (m_tabs[std::size_t(index)]->currentFrame() != kSelectedFrame)
            look(1);
    }));
    m_controls.push_back(tab->addEventListener(platform::MouseEvent::MOUSE_DOWN, [look](platform::Event&) { look(3); }));
    m_controls.push_back(tab->addEventListener(platform::MouseEvent::MOUSE_UP, [look](platform::Event&) { look(2); }));
    m_controls.push_back(tab->addEventListener(platform::MouseEvent::CLICK, [this, index](platform::Event&) { selectTab(index); }));
}

// Subscribes first and draws afterwards, so the page shows whatever the store already holds and
// later replies redraw it.
void LeaderBoard::bindServer()
{
    m_bound = true;
    auto* game = Game::getInstance();
    if (game) {
        auto& store = game->getLeaderboardStore();
        // An update of any of the three lists rebuilds the page on show, even if it belongs to
        // another tab; the page number is kept.
        for (auto type : { LeaderboardEvent::FRIENDS_UPDATED, LeaderboardEvent::GLOBAL_UPDATED, LeaderboardEvent::COUNTRY_UPDATED })
            m_listening.push_back(store.addEventListener(type, [this](platform::Event&) { update(); }));
        // One friends-ranking request per change of the friends list, however many come.
        m_listening.push_back(game->getPlayerStore().getLocalPlayer()->addEventListener(ProfileEvent::FRIENDS_UPDATED,
            [](platform::Event&) {
                // The game is looked up again when the event comes, so the handler holds no
                // pointer to it.
                if (auto* g = Game::getInstance())
                    g->getServer().updateFriendsLeaderboard();
            }));
    }
    m_failure.listen({ GameEvent::RECEIVE_LEADERBOARD_FRIENDS, GameEvent::RECEIVE_LEADERBOARD_GLOBAL, GameEvent::RECEIVE_LEADERBOARD_COUNTRY },
        [this](RequestFailedEvent& e) {
            // A failed request for a tab that is not on show stays silent here; checkFailed()
            // reports it when that tab is selected.
            if (e.request == replyOf(m_tabSelected))
                m_failure.show();
        });
    update();
    checkFailed();
}

void LeaderBoard::checkFailed()
{
    auto* game = Game::getInstance();
    // Only a tab whose last request failed goes on; otherwise nothing is shown or requested.
    if (!game || !game->getLeaderboardStore().lastFailed(replyOf(m_tabSelected)))
        return;
    m_failure.show();
    auto& server = game->getServer();
    // The failed ranking is asked for again, and the store's update event redraws the page when it
    // arrives. The last branch means the country tab, as selectTab() lets no later tab through.
    if (m_tabSelected == FRIEND_TAB)
        server.updateFriendsLeaderboard();
    else if (m_tabSelected == WORLD_TAB)
        server.updateGlobalLeaderboard();
    else
        server.updateCountryLeaderboard();
}

const std::vector<LeaderboardRow>& LeaderBoard::listOf(int tab)
{
    // Gives callers a valid empty list to refer to when there is no game or the tab has no
    // ranking.
    static const std::vector<LeaderboardRow> none;
    auto* game = Game::getInstance();
    if (!game)
        return none;
    auto& store = game->getLeaderboardStore();
    switch (tab) {
    case FRIEND_TAB:
        return store.getFriendsLeaderboard();
    case WORLD_TAB:
        return store.getGlobalLeaderboard();
    case COUNTRY_TAB:
        return store.getCountryLeaderboard();
    default:
        return none;
    }
}

std::shared_ptr<LeaderBoardMask> LeaderBoard::makePage(int page)
{
    return std::make_shared<LeaderBoardMask>(listOf(m_tabSelected), page, false, m_tabSelected,
        [this](const std::string& id) { openProfile(id); });
}

void LeaderBoard::update()
{
    // A page that held the permission tile alone goes with the tile, once the permission
    // is granted: the last page of entries shows instead of an empty one.
    bool tileAlone = m_currentLeaderboard && m_currentLeaderboard->hasPermissionTile() && m_currentLeaderboard->getItems().size() == 1;
    int pages = LeaderBoardMask::pageCount(listOf(m_tabSelected), m_tabSelected);
    // If page 2 held only the tile and 2 pages remain, 2 >= 2 holds and the board moves to page 1.
    // With no pages left the number is not changed.
    if (tileAlone && pages > 0 && getCurrentPage() >= pages)
        m_currentPage[std::size_t(m_tabSelected)] = pages - 1;
    if (m_currentLeaderboard)
        detach(*m_currentLeaderboard);
    m_currentLeaderboard = makePage(getCurrentPage());
    if (m_area)
        m_area->addChild(m_currentLeaderboard);
    updateButtons();
}

void LeaderBoard::updateButtons()
{
    // Each tab has its own page number, so returning to a tab shows the page it was left on.
    int p = getCurrentPage();
    int n = LeaderBoardMask::pageCount(listOf(m_tabSelected), m_tabSelected);
    PageSlide::setArrow(m_leftArrow, p > 0);
    // On the last of 3 pages, 2 < 2 fails and the right arrow is off. With no pages at all, 0 < -1
    // fails and both arrows are off.
    PageSlide::setArrow(m_rightArrow, p < n - 1);
}

void LeaderBoard::nextPage()
{
    if (getCurrentPage() < LeaderBoardMask::pageCount(listOf(m_tabSelected), m_tabSelected) - 1)
        slide(+1);
}

void LeaderBoard::prevPage()
{
    if (getCurrentPage() > 0)
        slide(-1);
}

void LeaderBoard::slide(int step)
{
    // Both arrows keep their look but take no taps until the outgoing page has gone.
    for (auto* arrow : { m_leftArrow.get(), m_rightArrow.get() })
        if (arrow)
            arrow->setMouseEnabled(false);
    // The number moves before makePage() reads it. The callers have checked the range, so the step
    // stays within the tab's pages.
    m_currentPage[std::size_t(m_tabSelected)] += step;
    // Holds the old page while the member takes the new one, so it can still be moved out.
    auto outgoing = m_currentLeaderboard;
    m_currentLeaderboard = makePage(getCurrentPage());
    if (m_area)
        m_area->addChild(m_currentLeaderboard);
    // Each page moves by its own width; a short page is narrower than a full one.
    double outBy = outgoing ? -step * outgoing->width() : 0;
    // The new page's width can be read only now that it is built. Stepping forward from a page 700
    // wide to one 350 wide passes 350 for the new page and -700 for the old. When the turn ends,
    // updateButtons() counts the pages afresh, so a list that changed meanwhile is taken into
    // account.
    PageSlide::turn(m_slides, m_currentLeaderboard, step * m_currentLeaderboard->width(), outgoing, outBy, [this] { updateButtons(); });
}

void LeaderBoard::selectTab(int tab)
{
    // Refuses the tab already on show, a negative number, and the family tab or beyond, so
    // m_tabSelected stays a valid index.
    if (tab == m_tabSelected || tab < 0 || tab >= FAMILY_TAB)
        return;
    if (auto& old = m_tabs[std::size_t(m_tabSelected)]) {
        old->gotoAndStop(1);
        // The old tab was closed to the mouse while selected; without this it could not be chosen
        // again.
        old->setMouseEnabled(true);
    }
    // Changed before the redraw and the failure check below, both of which work on the selected
    // tab.
    m_tabSelected = tab;
    if (auto& now = m_tabs[std::size_t(tab)]) {
        now->gotoAndStop(kSelectedFrame);
        now->setMouseEnabled(false);
    }
    update();
    checkFailed();
}

void LeaderBoard::openProfile(const std::string& playerId)
{
    auto* strip = ProfileStrip::current();
    // A strip that already holds a profile opens none: the page and the lobby stay.
    if (!strip || strip->getProfile())
        return;
    // Keeps the board alive to the end of the call, since removing it from the lobby may drop the
    // last other reference.
    auto keep = self();
    strip->popUpPro(playerId);
    // The board leaves only once the strip really holds a profile; if none opened, the ranking
    // stays on show.
    if (!strip->getProfile())
        return;
    if (auto* lobby = LobbyHome::current())
        lobby->removeLeaderboard();
    else
        detach(*this);
    // The home screen is hidden only after a profile has opened, so a failed attempt leaves it
    // visible.
    if (auto* scenes = Scenes::current())
        scenes->setHomeScreenVisible(false);
}

void LeaderBoard::onClose()
{
    auto keep = self();
    auto* lobby = LobbyHome::current();
    // The lobby is asked to remove its leaderboard only if that is this one; a board shown
    // elsewhere detaches itself and leaves the lobby's alone.
    if (lobby && lobby->getLeaderboard() == this)
        lobby->removeLeaderboard();
    else
        detach(*this);
    // Closing always asks for the home screen to be visible, the reverse of what opening a profile
    // does.
    if (auto* scenes = Scenes::current())
        scenes->setHomeScreenVisible(true);
}

}
