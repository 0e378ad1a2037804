/*
 * Drives the lobby on a staged server and screen: the requests it sends, how it uses the answers,
 * quick play, the pages its buttons open, the mini profile card and the wide-screen layout.
 * Answers are either scripted as replies, which arrive during settle, or dispatched as server
 * events when a test needs to choose the moment. sentRequests empties its record as it is read, so
 * a bare call to it discards what came before the step under test.
 */
#include "support/LobbyStage.h"

#include "core/events/GameEvent.h"
#include "core/events/TableEvent.h"
#include "core/model/PlayerObject.h"
#include "core/server/Server.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/home/HowToWin.h"
#include "lobby/home/SliderPage.h"
#include "lobby/options/OptionsMenu.h"
#include "lobby/profile/PlayerProfileMini.h"
#include "lobby/social/LeaderBoard.h"
#include "lobby/store/BuyChipsMenu.h"
#include "platform/device/Dialog.h"
#include "platform/display/TextField.h"
#include "platform/library/Library.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelorax;
using json = nlohmann::json;
using Paths = std::vector<std::string>;

namespace {

// The order counts, since whole lists are compared: a request sent twice, left out or sent out of
// turn fails the test.
const Paths kLobbyRequests {
    "/management/admin/houseLiveStats",
    "/management/profile/p1/buddies",
    "/management/profile/p1/onlineBuddies",
    "/management/profile/p1/friends",
    "/management/profile/p1/onlineFriends",
    "/management/profile/p1/newMessages",
    "/management/tables/holdEm?empty=true&full=true&minBlind=-1",
    "/games",
};

// rfind with position 0 is a prefix test, so the rest of the path may vary.
bool isInstallCheck(const std::string& path) { return path.rfind("/pelorax/playerbonus/", 0) == 0; }

// The requests among these that the lobby sends, in the order sent.
Paths lobbyRequests(const Paths& sent)
{
    // Other traffic is dropped, while repeats are kept. An install check becomes a fixed label
    // because just the beginning of its path is known here.
    Paths out;
    for (auto& p : sent)
        if (isInstallCheck(p) || std::find(kLobbyRequests.begin(), kLobbyRequests.end(), p) != kLobbyRequests.end())
            out.push_back(p.rfind("/pelorax/playerbonus/", 0) == 0 ? "install check" : p);
    return out;
}

json row(int smallBlind, int bigBlind, int minBuyIn, int maxBuyIn, bool vip = false)
{
    // Small blind and minimum buy-in go out as strings, big blind and maximum as numbers, so the
    // lobby has to read both forms. The id comes from the small blind, so rows with the same one
    // share it: two rows of 50 are both t50.
    return { { "tableId", "t" + std::to_string(smallBlind) }, { "smallBlind", std::to_string(smallBlind) }, { "bigBlind", bigBlind },
        { "minBuyIn", std::to_string(minBuyIn) }, { "maxBuyIn", maxBuyIn }, { "vip", vip } };
}

// Hands the list straight to the server's listeners, with no request behind it, which lets a test
// choose the moment and order of replies.
void tableList(Server& server, json reply) { server.dispatchEvent(TableEvent(TableEvent::RECEIVE_TABLE_DATA_HOLDEM, std::move(reply))); }

std::string stakes(const std::vector<StakeRow>& rows)
{
    std::string out;
    for (auto& r : rows)
        out += (out.empty() ? "" : " ") + r.smallBlind.str() + "/" + r.bigBlind.str() + "/" + r.minBuyIn.str() + "/" + r.maxBuyIn.str() + (r.vip ? "v" : "");
    return out;
}

template<typename T>
std::shared_ptr<T> onStage(platform::Stage& stage)
{
    for (auto& child : stage.children())
        if (auto page = std::dynamic_pointer_cast<T>(child))
            return page;
    return nullptr;
}

}

TEST(HomeScreen, SendsItsRequestsAtOnceWhenLoggedInAndOnceAtLoginOtherwise)
{
    {
        test::LobbyStage s;
        s.logIn();
        s.sentRequests();
        s.lobby();
        EXPECT_EQ(lobbyRequests(s.sentRequests()), kLobbyRequests);
    }
    {
        test::LobbyStage s;
        s.lobby();
        s.settle();
        // Without a login the lobby sends nothing, even after everything has settled; the login
        // then releases the same list, followed by the install check.
        EXPECT_EQ(s.sentRequests(), Paths {});
        s.logIn();
        auto expected = kLobbyRequests;
        expected.push_back("install check");
        EXPECT_EQ(lobbyRequests(s.sentRequests()), expected);
        // A later login event finds the lobby done with waiting.
        s.server().dispatchEvent(GameEvent(GameEvent::LOGIN_SUCCESS, json::object()));
        EXPECT_EQ(lobbyRequests(s.sentRequests()), Paths {});
    }
}

TEST(HomeScreen, AnswersToTheFirstRequestsSetTheCountAndTheRouletteButton)
{
    struct Case {
        json games;
        bool offered;
    };
    // The three cases are a list with roulette, one without it, and a reply without a games key,
    // which counts as not offered.
    for (const auto& c : { Case { { { "games", { "slots", "roulette" } } }, true }, Case { { { "games", { "slots" } } }, false },
             Case { json::object(), false } }) {
        test::LobbyStage s;
        s.admin.reply("/management/admin/houseLiveStats", R"({"players": 33337})");
        s.tableHttps.reply("/games", c.games.dump());
        s.logIn();
        auto& lobby = s.lobby();
        auto button = lobby.getChildByName("rouletteBtn");
        auto disabled = lobby.getChildByName("RouletteDisabled");
        // Before the mini-game list the button does nothing and the unavailable look shows.
        s.tap(*button);
        EXPECT_EQ(s.doc->getHomeScreen(), &lobby);
        EXPECT_TRUE(disabled->visible());

        s.settle();
        auto count = lobby.getChildByName<platform::TextField>("playersOnline");
        // The number shown is 37 times the one received: 33337 * 37 = 1233469. The text is filled
        // in while the field itself stays hidden.
        EXPECT_EQ(count->text(), "1,233,469 Players Online");
        EXPECT_FALSE(count->visible());
        EXPECT_EQ(button->visible(), c.offered) << c.games;
        EXPECT_EQ(disabled->visible(), !c.offered) << c.games;
        // Where roulette is offered the lobby is replaced by this tap, so the lobby reference is
        // not used after it.
        s.tap(*button);
        // The roulette replaces the lobby.
        EXPECT_EQ(s.doc->getHomeScreen() == nullptr, c.offered) << c.games;
    }
}

TEST(HomeScreen, StakeListComesFromTheFirstTableListInReplyOrder)
{
    test::LobbyStage s;
    s.lobby();
    // A transport failure carries no reply: the lobby waits for the next list.
    tableList(s.server(), nullptr);
    EXPECT_TRUE(s.doc->getTables().empty());
    // The later rows with 50 and 1000, and with 10 and 200, repeat both the small blind and the
    // minimum buy-in of an earlier row and are left out. Sharing just one of the two is no repeat:
    // 50 with 2000 and 100 with 1000 stay. The string and the row that lacks a big blind and a
    // maximum are left out too.
    tableList(s.server(), json::array({ row(50, 100, 1000, 10000), row(10, 20, 200, 2000), row(50, 100, 1000, 20000, true),
                              row(50, 100, 2000, 10000), row(10, 25, 200, 5000, true), row(100, 200, 1000, 4000),
                              json("not a row"), { { "smallBlind", "5" }, { "minBuyIn", "50" } } }));
    EXPECT_EQ(stakes(s.doc->getTables()), "50/100/1000/10000 10/20/200/2000 50/100/2000/10000 100/200/1000/4000");
    // Later lists, whoever asked for them, change nothing.
    tableList(s.server(), json::array({ row(1, 2, 20, 200) }));
    EXPECT_EQ(s.doc->getTables().size(), 4u);

    // The server's error object gives an empty list.
    s.doc->removeHomeScreen();
    // A new lobby waits for a first list again, so the error reply counts as that list. The four
    // stakes of the old lobby must not live on.
    s.lobby();
    tableList(s.server(), { { "code", 500 }, { "error", "down" } });
    EXPECT_TRUE(s.doc->getTables().empty());
}

TEST(HomeScreen, QuickPlayPicksTheStakeOrOffersTheChipStore)
{
    test::LobbyStage s;
    s.logIn();
    auto& lobby = s.lobby();
    auto playNow = lobby.getChildByName("playNow");
    s.settle();
    s.sentRequests();

    // Before any table list (it has not come, or it failed) the button says so and asks
    // for the list again, which then serves it.
    s.player().setBigChips(1000000);
    // Registered after the first round of requests has settled, so the lobby still has no stakes
    // at the first tap. The path is given without the query that the request carries.
    s.admin.reply("/management/tables/holdEm", json::array({ row(50, 100, 1000, 10000) }).dump());
    s.tap(*playNow);
    EXPECT_EQ(s.sentRequests(), Paths { "/management/tables/holdEm?empty=true&full=true&minBlind=-1" });
    EXPECT_EQ(s.alerts.open(), std::vector<std::string> { std::string("Sorry! / ") + HomeScreen::kNoStakesYet + " [OK]" });
    s.alerts.press("Sorry!", "OK");
    ASSERT_TRUE(s.settle());
    EXPECT_EQ(s.doc->getTables().size(), 1u);
    s.tap(*playNow);
    EXPECT_EQ(s.sentRequests(), Paths { "/management/table/findNearest?id=p1&min=50&notches=5" });
    s.settle();

    s.doc->setTables({ { 10, 20, 200, 2000, false }, { 100, 200, 2000, 20000, false }, { 1000, 2000, 20000, 200000, true } });
    struct Case {
        int chips;
        const char* minBlind; // nullptr: the "Chips" alert
    };
    // The edges are exclusive. With 44001 chips the 100 stake is picked, with 44000 the 10 stake;
    // 201 chips still ask for 10, while 200, exactly the smallest minimum buy-in, raises the alert
    // and sends nothing.
    for (auto c : { Case { 1000000, "1000" }, Case { 100000, "100" }, Case { 44001, "100" }, Case { 44000, "10" },
             Case { 2000, "10" }, Case { 201, "10" }, Case { 200, nullptr }, Case { 0, nullptr } }) {
        s.player().setBigChips(c.chips);
        s.tap(*playNow);
        auto sent = s.sentRequests();
        if (c.minBlind) {
            EXPECT_EQ(sent, Paths { std::string("/management/table/findNearest?id=p1&min=") + c.minBlind + "&notches=5" }) << c.chips;
            EXPECT_EQ(s.alerts.count(), 0u) << c.chips;
        } else {
            EXPECT_EQ(sent, Paths {}) << c.chips;
            EXPECT_EQ(s.alerts.open(), std::vector<std::string> { "Chips / You don't have enough chips to join a table [OK, Buy Chips]" }) << c.chips;
            s.alerts.press("Chips", "OK");
        }
        s.settle();
    }
    // "OK" left the lobby as it was; "Buy Chips" opens the store over a hidden lobby.
    EXPECT_TRUE(lobby.visible());
    EXPECT_EQ(onStage<BuyChipsMenu>(*s.stage), nullptr);
    // The player still has 0 chips from the last case, so this tap raises the same alert.
    s.tap(*playNow);
    s.alerts.press("Chips", "Buy Chips");
    EXPECT_NE(onStage<BuyChipsMenu>(*s.stage), nullptr);
    EXPECT_FALSE(lobby.visible());
}

TEST(HomeScreen, ButtonsOpenTheirPagesAndThePagesBringTheLobbyBack)
{
    test::LobbyStage s;
    s.logIn();
    auto& lobby = s.lobby();
    auto* stage = s.stage.get();

    s.tap(*lobby.getChildByName("howToWinBtn"));
    auto rules = onStage<HowToWin>(*stage);
    ASSERT_NE(rules, nullptr);
    EXPECT_FALSE(lobby.visible());
    s.tap(*rules->getChildByName("closeBtn"));
    EXPECT_EQ(rules->parent(), nullptr);
    EXPECT_TRUE(lobby.visible());

    s.tap(*lobby.getChildByName("leaderboardsBtn"));
    auto* board = lobby.getLeaderboard();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(lobby.visible());
    // Brings the lobby back while the leaderboard is still open, so that its button can be tapped
    // a second time.
    s.doc->setHomeScreenVisible(true);
    s.tap(*lobby.getChildByName("leaderboardsBtn"));
    EXPECT_EQ(lobby.getLeaderboard(), board); // no second one
    EXPECT_EQ(std::count_if(stage->children().begin(), stage->children().end(),
                  [](auto& c) { return std::dynamic_pointer_cast<LeaderBoard>(c) != nullptr; }),
        1);
    // Clears the lobby's pointer, takes the board off the stage and shows the lobby. The plain
    // pointer board may be dangling after this and is not used again.
    lobby.removeLeaderboard();
    EXPECT_EQ(lobby.getLeaderboard(), nullptr);
    EXPECT_EQ(onStage<LeaderBoard>(*stage), nullptr);
    EXPECT_TRUE(lobby.visible());

    s.tap(*lobby.getChildByName("optionsBtn"));
    auto options = onStage<OptionsMenu>(*stage);
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(lobby.visible());
    s.tap(*options->getChildByName("closeBtn"));
    EXPECT_EQ(onStage<OptionsMenu>(*stage), nullptr);
    EXPECT_TRUE(lobby.visible());

    s.tap(*lobby.getChildByName("holdemBtn"));
    auto chooser = onStage<SliderPage>(*stage);
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(lobby.visible());
    stage->removeChild(chooser);

    s.doc->setHomeScreenVisible(true);
    s.tap(*lobby.inviteBtn);
    auto request = test::DeviceAlertRecorder::dialog(platform::Dialog::Kind::FacebookRequest);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->title(), "Select Friends for Pelorax Poker Requests");
    EXPECT_EQ(request->text(), "Join me at the Pelorax Poker tables, here's $25B chips to get you started!");
    request->close();
}

TEST(HomeScreen, HoldsOneMiniProfileCard)
{
    test::LobbyStage s;
    auto& lobby = s.lobby();
    lobby.addMiniProfile("p7");
    lobby.addMiniProfile("p8");
    auto* card = lobby.getMiniProfile();
    ASSERT_NE(card, nullptr);
    // The second call replaces the first card instead of adding to it, so the last id wins.
    EXPECT_EQ(card->getPlayerId(), "p8");
    EXPECT_FALSE(card->isInGame());
    EXPECT_EQ(std::count_if(lobby.children().begin(), lobby.children().end(),
                  [](auto& c) { return std::dynamic_pointer_cast<PlayerProfileMini>(c) != nullptr; }),
        1);
    EXPECT_EQ(card->parent(), &lobby);
    EXPECT_DOUBLE_EQ(card->x(), 3.35);
    EXPECT_DOUBLE_EQ(card->y(), 898);
    EXPECT_DOUBLE_EQ(card->scaleX(), 1024.0 / 760.0);
    EXPECT_EQ(card->currentFrame(), 1);
    s.tap(*card->getChildByName("closeBtn"));
    // Closing must clear the lobby's pointer as well as remove the child. card is a plain pointer
    // that keeps nothing alive, so it is not read after the tap.
    EXPECT_EQ(lobby.getMiniProfile(), nullptr);
    EXPECT_TRUE(std::none_of(lobby.children().begin(), lobby.children().end(),
        [](auto& c) { return std::dynamic_pointer_cast<PlayerProfileMini>(c) != nullptr; }));
}

TEST(HomeScreen, WideScreenMovesTheSideButtonsAndCentresTheInvitation)
{
    auto positions = [](test::LobbyStage& s) {
        std::map<std::string, double> x;
        auto& lobby = s.lobby();
        for (auto* name : { "optionsBtn", "leaderboardsBtn", "howToWinBtn", "playNow", "holdemBtn", "rouletteBtn" })
            x[name] = lobby.getChildByName(name)->x();
        // These three are read through the lobby's members, since the clip in use may carry
        // another name on a wide screen.
        x["hourlyLotto"] = lobby.hourlyLotto->x();
        x["hourlyLottoBtn"] = lobby.hourlyLottoBtn->x();
        x["inviteBtn"] = lobby.inviteBtn->x();
        x["inviteWidth"] = lobby.inviteBtn->width();
        x["howToWinWidth"] = lobby.getChildByName("howToWinBtn")->width();
        return x;
    };
    test::LobbyStage narrowStage(960, 640);
    auto narrow = positions(narrowStage);
    struct Case {
        int screenWidth;
        double margin, logoX;
    };
    // The margin is half of the extra width over 960: (1136 - 960) / 2 = 88 and (1260 - 960) / 2 =
    // 150.
    for (auto c : { Case { 1136, 88, 682 }, Case { 1260, 150, 725 } }) {
        test::LobbyStage s(c.screenWidth, 640);
        auto wide = positions(s);
        EXPECT_EQ(wide["optionsBtn"], narrow["optionsBtn"] + c.margin);
        for (auto* moved : { "leaderboardsBtn", "howToWinBtn", "hourlyLotto", "hourlyLottoBtn" })
            EXPECT_EQ(wide[moved], narrow[moved] - c.margin) << moved << " at " << c.screenWidth;
        for (auto* kept : { "playNow", "holdemBtn", "rouletteBtn" })
            EXPECT_EQ(wide[kept], narrow[kept]) << kept;
        double r = wide["howToWinBtn"] + wide["howToWinWidth"];
        // The invitation is centred between the right edge of howToWinBtn and logoX, hence half
        // its own width is taken off the midpoint.
        EXPECT_DOUBLE_EQ(wide["inviteBtn"], r + (c.logoX - r) / 2 - wide["inviteWidth"] / 2) << c.screenWidth;
    }
}

TEST(HomeScreen, WideVariantsServeOnAWideScreenAndGoOnANarrowOne)
{
    auto& library = platform::Library::instance();
    auto button = [](const char* name, int x) {
        return json { { "name", name }, { "type", "sprite" }, { "x", x }, { "y", 500 },
            { "children", { { { "type", "shape" }, { "draw", { { "fill", "#2F3A4C" }, { "rect", 0, 0, 100, 40 } } } } } } };
    };
    auto lotto = [&](const char* name, int x) {
        auto clip = button(name, x);
        // The digits start as 9, so that the empty text checked later proves the lobby cleared it.
        for (auto* digit : { "a", "b", "c", "d" })
            clip["children"].push_back({ { "name", digit }, { "type", "text" }, { "text", "9" } });
        return clip;
    };
    // The variants stand at other positions than the plain clips, 30 against 20 and 410 against
    // 400, so a position tells which one is in use.
    json layout = { { "children", { button("howToWinBtn", 200), lotto("hourlyLotto", 20), button("hourlyLottoBtn", 20), button("inviteBtn", 400),
                                      lotto("hourlyLotto2", 30), button("hourlyLottoBtn2", 30), button("inviteBtn2", 410) } } };
    library.define("HomeScreen", layout.dump());
    // The library is one instance shared by the whole program, so the layout is cleared by a
    // destructor, which also runs when the test leaves early.
    struct Restore {
        ~Restore() { platform::Library::instance().clear(); }
    } restore;
    for (int width : { 1136, 960 }) {
        test::LobbyStage s(width, 640);
        auto& lobby = s.lobby();
        bool wide = width == 1136;
        for (auto* name : { "hourlyLotto", "hourlyLottoBtn", "inviteBtn" }) {
            EXPECT_EQ(lobby.getChildByName(name) != nullptr, !wide) << name << " at " << width;
            EXPECT_EQ(lobby.getChildByName(std::string(name) + "2") != nullptr, wide) << name << "2 at " << width;
        }
        EXPECT_EQ(lobby.hourlyLotto->name(), wide ? "hourlyLotto2" : "hourlyLotto");
        EXPECT_EQ(lobby.hourlyLottoBtn->name(), wide ? "hourlyLottoBtn2" : "hourlyLottoBtn");
        EXPECT_EQ(lobby.inviteBtn->name(), wide ? "inviteBtn2" : "inviteBtn");
        // The ones in use start empty and hidden, and move with the wide layout.
        EXPECT_EQ(lobby.hourlyLotto->getChildByName<platform::TextField>("a")->text(), "");
        EXPECT_FALSE(lobby.hourlyLottoBtn->visible());
        EXPECT_EQ(lobby.hourlyLotto->x(), wide ? 30 - 88 : 20);
        // On the wide screen howToWinBtn ends at 200 - 88 + 100 = 212, the midpoint between that
        // and 682 is 447, and less half the button's width of 100 that gives 397.
        EXPECT_EQ(lobby.inviteBtn->x(), wide ? 212 + (682 - 212) / 2.0 - 50 : 400);
    }
}
