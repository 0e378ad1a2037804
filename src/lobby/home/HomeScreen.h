#pragma once
#include "core/model/StakeRow.h"
#include "lobby/LobbyHome.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class LeaderBoard;
class PlayerProfileMini;
class TablesPage;
class TableEvent;

// The lobby: Quick Play, the stake chooser, the roulette, the leaderboards, the rules,
// the options and the invitation, with the hourly bonus countdown that the document
// class drives. Built anew on every return to the lobby and added to the document clip.
// Once the player is logged in it asks for the data that it and other screens rely on,
// and turns the first hold'em table list it hears into the document's stake list.
class HomeScreen : public platform::MovieClip, public LobbyHome {
public:
    // Quick Play asks for a table near its stake with this many notches.
    static constexpr int kQuickPlayNotches = 5;
    // What Play Now says while there is no stake list to choose from.
    static constexpr const char* kNoStakesYet = "The tables have not been loaded yet. Please try again in a moment.";

    HomeScreen();
    ~HomeScreen() override;

    // The lobby that is up (the shell's scene), or nothing.
    static HomeScreen* current();

    // The first table of each distinct pair of small blind and minimum buy-in, in reply
    // order. A reply that is not a list gives no stake; rows whose amounts cannot be read
    // are left out.
    static std::vector<StakeRow> stakeList(const nlohmann::json& reply);

    // Opens the mini profile card of a player inside the lobby, closing any open one.
    void addMiniProfile(const std::string& playerId) override;
    void closeMiniProf() override;
    PlayerProfileMini* getMiniProfile() const { return m_miniProf.get(); }
    // Shows the lobby again and takes the open leaderboards off the stage, if any.
    void removeLeaderboard() override;
    LeaderBoard* getLeaderboard() const override { return m_leaderboard.get(); }
    // The page of public and VIP tables (Tables button), held as a child of the lobby under
    // any open mini profile card; nothing when one is open already.
    void addTablesPage();
    void closeTablesPage() override;
    TablesPage* getTablesPage() const { return m_tablesPage.get(); }

    // The hourly bonus countdown (a clip with the one-digit fields a, b, c, d) and its
    // claim button, and the invitation button: on a wide screen the layout's wide
    // variants, where it has them. Set when the lobby is first added to the stage.
    std::shared_ptr<platform::MovieClip> hourlyLotto;
    std::shared_ptr<platform::DisplayObject> hourlyLottoBtn;
    std::shared_ptr<platform::DisplayObject> inviteBtn;

    // Places the children for the screen as it is now: on a wide one the side buttons and
    // the countdown move out by the stage margin and the invitation is centred before the
    // logo; on a narrow one they stand where the art puts them. Done when the lobby is
    // first shown and again whenever the screen changes size.
    void layOut();

private:
    void onAddedToStage();
    void onRemovedFromStage();
    // Keeps the wide variants on a wide screen, in place of their narrow ones, or drops
    // them; once, when the lobby is first shown.
    void chooseVariants();
    void wireButtons();
    void sendRequests();
    void onLoginSuccess();
    void onGamesReady();
    void onOnlineUsers();
    void onTableData(TableEvent& e);

    void onPlayNow();
    // Listens for the hold'em table list unless it already does; the first list taken in
    // ends the listening.
    void listenForTableData();
    void onHoldem();
    void onRoulette();
    void onLeaderboards();
    void onHowToWin();
    void onOptions();
    void onInvite();
    // Puts a full-screen page on the stage and hides the lobby.
    void openPage(const std::shared_ptr<platform::DisplayObject>& page);

    std::shared_ptr<platform::DisplayObject> m_rouletteBtn;
    std::shared_ptr<platform::DisplayObject> m_rouletteDisabled;
    std::shared_ptr<platform::TextField> m_playersOnline;
    std::shared_ptr<LeaderBoard> m_leaderboard;
    std::shared_ptr<PlayerProfileMini> m_miniProf;
    std::shared_ptr<TablesPage> m_tablesPage;
    bool m_rouletteOffered { false };
    bool m_laidOut { false };
    // A child that a wide screen moves out by the margin (side 1 right, -1 left, 0 not by
    // the margin), with its place in the art.
    struct ArtPlace {
        std::shared_ptr<platform::DisplayObject> child;
        double x;
        int side;
    };
    std::vector<ArtPlace> m_artPlaces;
    std::vector<platform::Subscription> m_buttons;
    std::vector<platform::Subscription> m_lifecycle;
    // Heard while the lobby is on the stage.
    std::vector<platform::Subscription> m_server;
    platform::Subscription m_login;
    platform::Subscription m_tableData;
};

}
