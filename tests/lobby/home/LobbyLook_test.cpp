/*
 * Sets up the lobby of a signed-in player on a test stage, checks where its controls stand and how
 * pages cover it, and saves pictures named after the state and the screen width. Server replies
 * are dispatched as events straight into the lobby's server object, so each test decides what has
 * arrived before a picture is taken. The layout test compares bounds, the overlay test compares
 * rendered pixels with those of the bare lobby, and the two tables tests assert little beyond the
 * pages and rows being there, leaving the rest to the pictures.
 */
#include "support/LookStage.h"

#include "core/Game.h"
#include "core/events/GameEvent.h"
#include "core/events/TableEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/model/Table.h"
#include "core/server/Server.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/home/HowToWin.h"
#include "lobby/home/SliderPage.h"
#include "lobby/home/UserArea.h"
#include "lobby/tables/GradientBG.h"
#include "lobby/tables/PrivatePage.h"
#include "lobby/tables/PrivateRoomMC.h"
#include "lobby/tables/TableList.h"
#include "lobby/tables/TablesPage.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/render/Window.h"
#include "support/RenderHeadless.h"
#include "support/SnapshotPath.h"

#include <gtest/gtest.h>


using namespace pelorax;
using json = nlohmann::json;

namespace {

// The lobby of a signed-in player as a screen of this width shows it.
struct Look : test::LookStage {
    explicit Look(int width)
        : LookStage(width, "lobby")
    {
        s.doc->addUserArea();
        s.lobby();
        // The profile arrives before anything is measured or drawn, so the strip holds a two-word
        // name and a ten-digit amount rather than its empty defaults.
        s.profile({ { "playerId", "p1" }, { "playerName", "Ada Lovelace" }, { "chips", "1234567890" }, { "statusLevel", 5 } });
    }
    void save(const std::string& name) { saveSnapshot(name); }
};

// Looked up with getChildByName and dereferenced at once, so each entry has to name a direct child
// of the home screen.
const char* const kLobbyControls[] = { "playNow", "holdemBtn", "rouletteBtn", "leaderboardsBtn", "howToWinBtn", "optionsBtn", "tablesBtn" };

}

TEST(LobbyLook, EveryControlLiesOnTheScreenApartFromTheOthersAtBothWidths)
{
    for (int width : { 960, 1136 }) {
        Look look(width);
        auto& lobby = look.s.lobby();
        // The side limits come from the stage because the visible range changes with the width;
        // the height is 640 in both runs, so top and bottom are plain numbers.
        auto visible = look.s.stage->visibleBounds();
        std::vector<std::pair<std::string, platform::Rectangle>> boxes;
        for (auto* name : kLobbyControls)
            boxes.emplace_back(name, lobby.getChildByName(name)->getBounds(nullptr));
        boxes.emplace_back("inviteBtn", lobby.inviteBtn->getBounds(nullptr));
        boxes.emplace_back("hourlyLotto", lobby.hourlyLotto->getBounds(nullptr));
        auto* strip = look.s.doc->getUserArea();
        // Only the child named "strip" is measured, so other parts of the user area, such as the
        // tap hint, do not count as overlaps.
        boxes.emplace_back("strip", strip->getChildByName("strip")->getBounds(nullptr));
        for (auto& [name, box] : boxes) {
            EXPECT_GE(box.x, visible.x) << name << " at " << width;
            EXPECT_LE(box.right(), visible.right()) << name << " at " << width;
            EXPECT_GE(box.y, 0) << name;
            EXPECT_LE(box.bottom(), 640) << name;
        }
        // Starting j after i tests each pair once and no box against itself: ten boxes give 45
        // pairs.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                auto& a = boxes[i].second;
                auto& b = boxes[j].second;
                // One clear side is enough, and touching counts as apart: a box ending at x 300
                // and one starting at 300 pass, while a start at 299 fails if their heights also
                // meet.
                bool apart = a.right() <= b.x || b.right() <= a.x || a.bottom() <= b.y || b.bottom() <= a.y;
                EXPECT_TRUE(apart) << boxes[i].first << " and " << boxes[j].first << " overlap at " << width;
            }
        look.save("lobby-" + std::to_string(width));
    }
}

// The rules page and the stake chooser each lie over the whole screen, margins included:
// their veiled felt darkens the lobby's edges and their panel hides the Play Now card.
TEST(LobbyLook, PagesDrawOverTheWholeScreen)
{
    Look look(1136);
    auto pixels = [&] { return platform::renderStageToPixels(*look.s.stage, 1136, 640); };
    auto card = look.s.lobby().getChildByName("playNow")->getBounds(nullptr);
    auto visible = look.s.stage->visibleBounds();
    // Bounds are in stage units while image columns count from the visible left edge, hence the
    // subtraction: with that edge at -50, stage x 400 is column 450.
    const int cx = int(card.x + card.width / 2 - visible.x), cy = int(card.y + card.height / 2);
    auto brightness = [](const platform::PixelImage& image, int x, int y) { return image.red(x, y) + image.green(x, y) + image.blue(x, y); };
    const auto lobby = pixels();
    // The baseline has to be bright here, or the later check for red below 80 would prove nothing
    // about the page.
    ASSERT_GT(lobby.red(cx, cy), 150) << "the Play Now card is gold";
    auto expectOver = [&](const char* page) {
        auto image = pixels();
        EXPECT_LT(image.red(cx, cy), 80) << page << " leaves the Play Now card showing";
        // Gold has more red than blue, so a card that was merely darkened would still fail; the
        // panel itself has to be what shows.
        EXPECT_GT(image.blue(cx, cy), image.red(cx, cy)) << page;
        // Points two or three pixels inside the left, right and bottom edges of the 1136 by 640
        // image, each compared with the same pixel of the bare lobby.
        for (auto [x, y] : { std::pair { 2, 320 }, std::pair { 1133, 320 }, std::pair { 568, 637 } })
            EXPECT_LT(brightness(image, x, y), brightness(lobby, x, y)) << page << " at " << x << "," << y;
    };

    auto rules = std::make_shared<HowToWin>();
    look.s.stage->addChild(rules);
    expectOver("the rules page");
    look.save("rules-1136");
    // Taken off again so that the chooser's checks cannot be met by the rules page.
    look.s.stage->removeChild(rules);

    // A chooser preselects a level only for a logged-in player, so this comes before its list is
    // dispatched.
    look.s.server().setLoggedIn(true);
    look.s.player().setBigChips(5000);
    auto chooser = std::make_shared<SliderPage>();
    look.s.stage->addChild(chooser);
    auto row = [](int sb, int min, int max) {
        return json { { "smallBlind", sb }, { "bigBlind", 2 * sb }, { "minBuyIn", min }, { "maxBuyIn", max }, { "vip", false } };
    };
    look.s.server().dispatchEvent(TableEvent(TableEvent::RECEIVE_TABLE_DATA_HOLDEM,
        json::array({ row(10, 200, 2000), row(50, 1000, 10000), row(250, 5000, 50000), row(1000, 20000, 200000) })));
    expectOver("the stake chooser");
    look.save("chooser-1136");
    // 100 chips are below even the lowest minimum of 200, so whichever level is picked falls
    // short. The slider call that follows makes the page read the new amount.
    look.s.player().setBigChips(100);
    chooser->onSliderValue(3.5);
    look.save("chooser-short-1136");
}

// The tables page with its public list, the preview of a tapped table and the mini card of
// one of its players, at both widths.
TEST(LobbyLook, TablesPagePreviewAndCardAtBothWidths)
{
    for (int width : { 960, 1136 }) {
        Look look(width);
        auto& lobby = look.s.lobby();
        look.s.server().setLoggedIn(true);
        lobby.addTablesPage();
        auto* page = lobby.getTablesPage();
        ASSERT_NE(page, nullptr);
        // Amounts go out as text and derive from the small blind: 750 gives a big blind of 1500
        // and buy-ins from 15000 to 150000.
        auto table = [](int i, int sb, int players, bool vip = false) {
            return json { { "tableId", "t" + std::to_string(i) }, { "name", "Table " + std::to_string(i) }, { "numPlayers", players },
                { "smallBlind", std::to_string(sb) }, { "bigBlind", std::to_string(2 * sb) }, { "minBuyIn", std::to_string(20 * sb) },
                { "maxBuyIn", std::to_string(200 * sb) }, { "vip", vip } };
        };
        json rows = json::array();
        // The remainder varies the seats taken and includes an empty table: table 10 has 0
        // players, table 14 has 4.
        for (int i = 1; i <= 14; ++i)
            rows.push_back(table(i, i * 250, i % 10));
        look.s.server().dispatchEvent(TableEvent(TableEvent::RECEIVE_TABLE_DATA_HOLDEM, rows));
        look.save("tables-" + std::to_string(width));

        page->previewRoomPlayers(page->list()->activeTables().at(2)->table());
        json players = json::array();
        for (auto [name, chips, id] : { std::tuple { "Maya Brooks", "2500", "p7" }, { "Diego Ruiz", "1250000", "p8" }, { "Lena Vogel", "90000000", "p9" } })
            players.push_back({ { "name", name }, { "chips", chips }, { "playerId", id } });
        look.s.server().dispatchEvent(TableEvent(TableEvent::RECEIVE_TABLE_PLAYERS, json { { "players", players } }));
        look.save("tables-preview-" + std::to_string(width));

        lobby.addMiniProfile("p7");
        auto& store = look.s.doc->getGame()->getPlayerStore();
        // Makes p7 a friend who is online but not a buddy; the card is already open when these
        // lists arrive.
        look.s.player().onReceiveBuddies({ { "buddies", json::array() } });
        look.s.player().onReceiveFriends({ { "friends", json::array({ "p7" }) } });
        look.s.player().onReceiveOnlineFriends({ { "friends", json::array({ "p7" }) } });
        store.getPlayerById("p7")->onReceivePlayer({ { "playerId", "p7" }, { "playerName", "Maya Brooks" }, { "chips", "2500" }, { "statusLevel", 4 }, { "tableId", "t3" } });
        // Repeats the values of row 3 in the list above (small blind 3 * 250, 3 players), and its
        // id t3 is the tableId just given to p7.
        look.s.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_TABLEINFO_PUBLIC, table(3, 750, 3)));
        look.save("tables-card-" + std::to_string(width));
    }
}

// The tables page's private tab, with a full list and then one table's details, at both
// widths.
TEST(LobbyLook, TablesPagePrivateTabAndDetailsAtBothWidths)
{
    for (int width : { 960, 1136 }) {
        Look look(width);
        auto& lobby = look.s.lobby();
        look.s.server().setLoggedIn(true);
        json tables = json::array();
        // Every third table has a password, and the ninth has no players because 9 % 9 is 0.
        for (int i = 1; i <= 9; ++i)
            tables.push_back({ { "tableId", "p" + std::to_string(i) }, { "name", "Friday Night " + std::to_string(i) }, { "numPlayers", i % 9 },
                { "smallBlind", std::to_string(i * 500) }, { "bigBlind", std::to_string(i * 1000) }, { "minBuyIn", std::to_string(i * 20000) },
                { "maxBuyIn", std::to_string(i * 200000) }, { "password", i % 3 == 0 } });
        // Sent before the tables page exists, unlike the public list, so the nine rows asserted
        // below show that a list received earlier still reaches the private tab.
        look.s.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_PRIVATETABLES, { { "privateTables", tables } }));
        lobby.addTablesPage();
        auto* page = lobby.getTablesPage();
        ASSERT_NE(page, nullptr);
        page->showList(TablesPage::Kind::Private);
        ASSERT_NE(page->privatePage(), nullptr);
        ASSERT_EQ(page->privatePage()->getList()->getRows().size(), 9u);
        look.save("tables-private-" + std::to_string(width));
        // at(2) is the third row; the size check above guarantees that it exists.
        page->previewPrivateRoom(page->privatePage()->getList()->getRows().at(2)->table());
        look.save("tables-private-details-" + std::to_string(width));
    }
}

