#pragma once
#include "core/stores/LeaderboardRow.h"
#include "core/ui/FailureNotice.h"
#include "lobby/widgets/LobbyPage.h"
#include "lobby/widgets/PageSlide.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class LeaderBoardMask;

// The leaderboards page, opened by the lobby's Leaderboards button: the friends, world
// and country rankings of the leaderboard store, one per tab, as pages of four entries.
// It asks for no ranking itself on opening or on a tab change; it rebuilds the shown page
// whenever the store reports a list, and asks for the friends ranking again at every
// change of the local player's friends list while it is on the stage. Its arrows take no
// taps while a page slides; each page slides by its own width. An entry opens that
// player's full profile through the player strip, and the page goes.
class LeaderBoard : public LobbyPage {
public:
    static constexpr int FRIEND_TAB = 0;
    static constexpr int WORLD_TAB = 1;
    static constexpr int COUNTRY_TAB = 2;
    static constexpr int FAMILY_TAB = 3;
    static constexpr int kSelectedFrame = 4;

    LeaderBoard();
    ~LeaderBoard() override;

    // Starts the listening and builds the first page; once, when first on the stage.
    void bindServer();
    // Rebuilds the shown page of the selected tab at its remembered page.
    void update();
    void updateButtons();
    void nextPage();
    void prevPage();
    void selectTab(int tab);
    // An entry's tap: the player's full profile opens and the leaderboards go. Nothing
    // changes when the strip cannot open one.
    void openProfile(const std::string& playerId);

    int getTabSelected() const { return m_tabSelected; }
    int getCurrentPage() const { return m_currentPage[std::size_t(m_tabSelected)]; }
    const std::shared_ptr<LeaderBoardMask>& getCurrentLeaderboard() const { return m_currentLeaderboard; }
    // The list the tab shows (none for Family).
    static const std::vector<LeaderboardRow>& listOf(int tab);

protected:
    void onClose() override;

private:
    // When the shown tab's last ranking request failed: the alert, and the request again.
    void checkFailed();
    void wireTab(int index);
    void slide(int step);
    std::shared_ptr<LeaderBoardMask> makePage(int page);

    std::array<std::shared_ptr<platform::MovieClip>, 4> m_tabs;
    int m_tabSelected { FRIEND_TAB };
    std::array<int, 4> m_currentPage {};
    bool m_bound { false };
    std::shared_ptr<LeaderBoardMask> m_currentLeaderboard;
    std::shared_ptr<platform::DisplayObjectContainer> m_area;
    std::shared_ptr<platform::DisplayObject> m_leftArrow;
    std::shared_ptr<platform::DisplayObject> m_rightArrow;
    std::vector<PageSlide> m_slides;
    std::vector<platform::Subscription> m_controls;
    std::vector<platform::Subscription> m_listening;
    // The shown tab's ranking that failed to come says so, once while the screen is up,
    // and is asked for again.
    FailureNotice m_failure { "The leaderboard" };
};

}
