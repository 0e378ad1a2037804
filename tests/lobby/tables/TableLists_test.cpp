#include "support/LobbyStage.h"

#include "core/events/GameEvent.h"
#include "core/events/TableEvent.h"
#include "core/model/Table.h"
#include "core/server/Server.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/profile/PlayerProfileMini.h"
#include "lobby/tables/ActiveRoomMC.h"
#include "lobby/tables/GradientBG.h"
#include "lobby/tables/NameStrip.h"
#include "lobby/tables/NameStrips.h"
#include "lobby/tables/PrivatePage.h"
#include "lobby/tables/PrivateRoomMC.h"
#include "lobby/tables/RoomPlayers.h"
#include "lobby/tables/ShowPrivateRoomDetails.h"
#include "lobby/tables/TableListHolder.h"
#include "lobby/tables/TablesPage.h"
#include "lobby/tables/VIPPageMC.h"
#include "lobby/widgets/ListScrollBar.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace pelorax;
using json = nlohmann::json;
using Paths = std::vector<std::string>;

namespace {

// A page that holds a list and records what the list and its rows ask of it.
struct Holder : platform::Sprite, TableListHolder {
    void updateScrollBar() override { ++scrollUpdates; }
    // The prefix tells which of the two preview calls a row made, since both record into one
    // vector.
    void previewRoomPlayers(const std::shared_ptr<Table>& table) override { previewed.push_back("public " + table->tableId); }
    void previewPrivateRoom(const std::shared_ptr<Table>& table) override { previewed.push_back("private " + table->tableId); }
    // Only counts the call and removes nothing, so a preview stays a child of this holder after
    // asking to be closed.
    void closePreviewRoomPlayers() override { ++closes; }

    int scrollUpdates { 0 };
    int closes { 0 };
    std::vector<std::string> previewed;
};

// The buy-ins follow from the blinds: 500 and 1000 give 500 * 20 = 10000 and 1000 * 100 = 100000,
// shown as "$10K/$100K". maxBuyIn is a number while the other amounts are strings, so both forms
// get parsed.
json element(const std::string& id, int smallBlind, int bigBlind, int players, bool vip = false)
{
    return { { "tableId", id }, { "name", "Table " + id }, { "numPlayers", players }, { "smallBlind", std::to_string(smallBlind) },
        { "bigBlind", std::to_string(bigBlind) }, { "minBuyIn", std::to_string(smallBlind * 20) }, { "maxBuyIn", bigBlind * 100 },
        { "vip", vip } };
}

std::string text(const platform::DisplayObjectContainer& clip, const char* name)
{
    auto field = clip.getChildByName<platform::TextField>(name);
    return field ? field->text() : "<none>";
}

// Each row as "rooms|stakes|players|minMax", with "L" when the lock shows.
std::vector<std::string> rowTexts(const TableList& list)
{
    std::vector<std::string> out;
    // Reads the displayed text, not the Table behind it, so the money format and the cap on the
    // player count are covered too.
    for (auto& row : list.activeTables())
        out.push_back(text(*row, "rooms") + "|" + text(*row, "stakes") + "|" + text(*row, "players") + "|" + text(*row, "minMax")
            + (row->getChildByName("roomLocked")->visible() ? "L" : ""));
    return out;
}

struct Lists : test::LobbyStage {
    Lists() { server().setLoggedIn(true); }
    void reply(std::string_view type, json data) { server().dispatchEvent(TableEvent(type, std::move(data))); }
    Paths sent()
    {
        // Settling first lets work still queued send its requests; without it they could be missed
        // here and turn up in a later check.
        settle();
        return sentRequests();
    }
    // A public and a VIP list in one holder, off the stage.
    std::tuple<std::shared_ptr<Holder>, std::shared_ptr<ActiveRoomMC>, std::shared_ptr<VIPPageMC>> bothLists()
    {
        // The holder starts off the stage so that a test decides when the lists are first shown,
        // which is what starts their timers.
        auto holder = std::make_shared<Holder>();
        auto publicList = std::make_shared<ActiveRoomMC>();
        auto vipList = std::make_shared<VIPPageMC>();
        holder->addChild(publicList);
        holder->addChild(vipList);
        return { holder, publicList, vipList };
    }
};

const std::string kHoldem = "/management/tables/holdEm?empty=true&full=true&minBlind=-1";

}

TEST(TableList, AsksWithItsFilterAndAgainEvery90SecondsOnceShown)
{
    Lists s;
    auto [holder, publicList, vipList] = s.bothLists();
    EXPECT_EQ(s.sent(), Paths {}) << "made, a list asks for nothing";

    // The defaults: public lists want empty and full tables, VIP lists neither; no stake.
    publicList->update(publicList->getIsEmpty(), publicList->getIsFull(), publicList->getSelectedMinStake());
    // The getters supply the defaults, so the expected query strings check those as well.
    vipList->update(vipList->getIsEmpty(), vipList->getIsFull(), vipList->getSelectedMinStake());
    EXPECT_EQ(s.sent(), (Paths { kHoldem, "/management/tables/VIP?empty=false&full=false&minBlind=-1" }));
    // 200 seconds covers two full periods, so a timer started too early would show up as a
    // request.
    s.advance(200000);
    EXPECT_EQ(s.sent(), Paths {}) << "an update before the first showing starts no timer";
    EXPECT_FALSE(publicList->isRefreshing());

    // Both 90-second counts start here. The VIP update at 60 s restarts that list's count, so the
    // public tick falls at 90 s and the VIP one at 60 + 90 = 150 s.
    s.stage->addChild(holder);
    EXPECT_EQ(s.sent(), Paths {}) << "showing sends nothing by itself";
    s.advance(60000);
    vipList->update(true, false, 2500);
    const std::string vip2500 = "/management/tables/VIP?empty=true&full=false&minBlind=2500";
    EXPECT_EQ(s.sent(), (Paths { vip2500 }));
    s.advance(30000);
    EXPECT_EQ(s.sent(), (Paths { kHoldem })) << "the public list's tick, 90 s after it was shown";
    s.advance(59999);
    EXPECT_EQ(s.sent(), Paths {}) << "update restarted the VIP count";
    s.advance(1);
    EXPECT_EQ(s.sent(), (Paths { vip2500 })) << "the tick repeats the last filter";
    // This runs from 150 s to 240 s after the showing: the public tick comes due at 180 s and the
    // VIP one at 240 s, hence the order.
    s.advance(90000);
    EXPECT_EQ(s.sent(), (Paths { kHoldem, vip2500 }));

    s.stage->removeChild(holder);
    s.advance(200000);
    EXPECT_EQ(s.sent(), Paths {});
    s.reply(TableEvent::RECEIVE_TABLE_DATA_VIP, json::array({ element("v1", 50, 100, 2) }));
    EXPECT_TRUE(vipList->activeTables().empty()) << "a removed list no longer listens";
}

TEST(TableList, RebuildsItsRowsFromEveryReplyOfItsKind)
{
    Lists s;
    auto [holder, publicList, vipList] = s.bothLists();
    s.stage->addChild(holder);

    // t2 has 12 players, which the row caps to 9/9, and carries the vip flag. t3 has amounts on
    // both sides of a thousand: 10 * 20 stays "$200" while 20 * 100 becomes "$2K".
    auto first = json::array({ element("t1", 500, 1000, 4), element("t2", 2500, 5000, 12, true), element("t3", 10, 20, 0) });
    s.reply(TableEvent::RECEIVE_TABLE_DATA_HOLDEM, first);
    EXPECT_EQ(rowTexts(*publicList),
        (std::vector<std::string> { "Table t1|$500/$1K|4/9|$10K/$100K", "Table t2|$2.5K/$5K|9/9|$50K/$500K", "Table t3|$10/$20|0/9|$200/$2K" }));
    EXPECT_TRUE(vipList->activeTables().empty());
    ASSERT_EQ(publicList->activeTables().size(), 3u);
    EXPECT_DOUBLE_EQ(publicList->activeTables()[2]->y(), 82);
    EXPECT_FALSE(publicList->activeTables()[0]->table()->getIsVIP());
    EXPECT_TRUE(publicList->activeTables()[1]->table()->getIsVIP());
    EXPECT_EQ(holder->scrollUpdates, 1);

    // A VIP row is a VIP table whatever its element says.
    s.reply(TableEvent::RECEIVE_TABLE_DATA_VIP, json::array({ element("v1", 50, 100, 2, false) }));
    ASSERT_EQ(vipList->activeTables().size(), 1u);
    EXPECT_TRUE(vipList->activeTables()[0]->table()->getIsVIP());

    // A later reply replaces the rows; one that is no list leaves none.
    s.reply(TableEvent::RECEIVE_TABLE_DATA_HOLDEM, json::array({ element("t9", 1000, 2000, 1) }));
    EXPECT_EQ(rowTexts(*publicList), (std::vector<std::string> { "Table t9|$1K/$2K|1/9|$20K/$200K" }));
    // The child count shows that the old row clips left the display list too, not just the vector.
    EXPECT_EQ(publicList->numChildren(), 1);
    // An error object and null are both something other than an array; either one has to clear the
    // rows without throwing.
    for (json failure : { json { { "code", 500 }, { "error", "down" } }, json(nullptr) }) {
        s.reply(TableEvent::RECEIVE_TABLE_DATA_HOLDEM, failure);
        EXPECT_TRUE(publicList->activeTables().empty()) << failure;
        EXPECT_EQ(publicList->numChildren(), 0);
    }
    // One update per reply: the first list, the VIP list, t9 and the two failures, so replies that
    // leave no rows count as well.
    EXPECT_EQ(holder->scrollUpdates, 5);

    // A tap on a row hands its table to the page.
    s.reply(TableEvent::RECEIVE_TABLE_DATA_HOLDEM, first);
    s.tap(*publicList->activeTables()[1]);
    s.tap(*vipList->activeTables()[0]);
    // A VIP row goes through previewRoomPlayers just as a public one does; the private preview
    // call is not involved.
    EXPECT_EQ(holder->previewed, (std::vector<std::string> { "public t2", "public v1" }));
}

TEST(TableList, TheLobbysStakeListReplyRebuildsTheShownPublicList)
{
    test::LobbyStage s;
    auto& lobby = s.lobby();
    lobby.addTablesPage();
    auto* page = lobby.getTablesPage();
    ASSERT_NE(page, nullptr);
    // Clears what creating the page sent, so the count below sees only requests made from the
    // login on.
    s.settle();
    s.sentRequests();

    // The answer has to be in place before logIn, which sets off the lobby's request. It is
    // registered by path alone and still answers kHoldem with its query.
    s.admin.reply("/management/tables/holdEm", json::array({ element("t5", 5, 10, 1) }).dump());
    s.logIn();
    auto sent = s.sentRequests();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), kHoldem), 1) << "the lobby's own request";
    EXPECT_EQ(rowTexts(*page->list()), (std::vector<std::string> { "Table t5|$5/$10|1/9|$100/$1K" }));
    EXPECT_FALSE(s.doc->getTables().empty());
}

TEST(TablesPage, ShowsOneListAndOnePreviewAtATime)
{
    Lists s;
    auto& lobby = s.lobby();
    lobby.addTablesPage();
    lobby.addTablesPage();
    auto* page = lobby.getTablesPage();
    s.sent();
    EXPECT_EQ(page->parent(), &lobby);
    EXPECT_EQ(page->shownKind(), TablesPage::Kind::Public);

    s.reply(TableEvent::RECEIVE_TABLE_DATA_HOLDEM, json::array({ element("t1", 500, 1000, 4), element("t2", 50, 100, 2) }));
    EXPECT_FALSE(page->scrollBar().isShown()) << "two rows fit the window";
    s.tap(*page->list()->activeTables()[0]);
    // Holding the shared pointer keeps the first preview alive after it is replaced, so its parent
    // can still be read.
    auto first = page->preview();
    ASSERT_NE(first, nullptr);
    page->previewRoomPlayers(page->list()->activeTables()[1]->table());
    EXPECT_EQ(first->parent(), nullptr) << "the open preview goes first";
    EXPECT_EQ(page->preview()->table()->tableId, "t2");
    EXPECT_EQ(s.sent(), (Paths { "/management/table/t1/players", "/management/table/t2/players" }));

    s.tap(*page->getChildByName("vipTab"));
    EXPECT_EQ(page->shownKind(), TablesPage::Kind::VIP);
    EXPECT_EQ(page->preview(), nullptr);
    EXPECT_NE(dynamic_cast<VIPPageMC*>(page->list().get()), nullptr);
    // The tab switch itself leads to a request with the VIP defaults, unlike a list put in a bare
    // holder, which sends nothing when shown.
    EXPECT_EQ(s.sent(), (Paths { "/management/tables/VIP?empty=false&full=false&minBlind=-1" }));
    json many = json::array();
    for (int i = 0; i < 15; ++i)
        many.push_back(element("v" + std::to_string(i), 50, 100, 2));
    s.reply(TableEvent::RECEIVE_TABLE_DATA_VIP, many);
    EXPECT_TRUE(page->scrollBar().isShown());

    // Dragging the thumb to the bottom of its track shows the last rows; it looks pressed
    // while held.
    auto thumb = page->getChildByName<platform::MovieClip>("scroller");
    auto track = page->getChildByName("scrollTrack");
    auto window = page->getChildByName("maskWindow");
    auto box = thumb->getBounds(nullptr);
    // The thumb is gripped 2 units right of and 5 below its corner. The moves below add the same
    // offset, so the extra amount in y is the distance the thumb is asked to travel.
    s.stage->pointerDown(box.x + 2, box.y + 5);
    EXPECT_EQ(thumb->currentFrame(), 3);
    s.stage->pointerMove(box.x + 2, box.y + 5 + 1000);
    EXPECT_DOUBLE_EQ(thumb->y(), track->y() + track->height() - thumb->height());
    EXPECT_DOUBLE_EQ(page->scrollBar().scrollFraction(), 1);
    EXPECT_DOUBLE_EQ(page->scrollBar().contentRange(), page->list()->height() + 10 - window->height());
    EXPECT_GT(page->list()->height(), 14 * 41);
    EXPECT_DOUBLE_EQ(page->list()->y(), window->y() - page->scrollBar().contentRange());
    // Measured from the original grip point, so coming back from the overshoot leaves the thumb
    // 100 units below its start, and the fraction is 100 over the thumb's free travel.
    s.stage->pointerMove(box.x + 2, box.y + 5 + 100);
    EXPECT_NEAR(page->scrollBar().scrollFraction(), 100 / (track->height() - thumb->height()), 1e-9);
    // Releasing away from the thumb still ends the drag, and the release position itself does not
    // move it.
    s.stage->pointerUp(box.x + 2, 5);
    EXPECT_EQ(thumb->currentFrame(), 1);
    s.stage->pointerMove(box.x + 2, box.y + 300);
    EXPECT_NEAR(page->scrollBar().scrollFraction(), 100 / (track->height() - thumb->height()), 1e-9) << "released, it stays";

    s.tap(*page->getChildByName("closeBtn"));
    EXPECT_EQ(lobby.getTablesPage(), nullptr);
}

TEST(TablesPage, ThePrivateTabShowsThePrivatePageAndEverySwitchClosesWhatWasOpen)
{
    Lists s;
    auto& lobby = s.lobby();
    lobby.addTablesPage();
    auto* page = lobby.getTablesPage();
    auto privateEntry = [](const std::string& id) {
        return json { { "tableId", id }, { "name", "Room " + id }, { "numPlayers", 2 }, { "smallBlind", "500" }, { "bigBlind", "1000" },
            { "minBuyIn", "20000" }, { "maxBuyIn", "200000" } };
    };
    // Dispatched before any private page exists, so the rows seen later must come from what was
    // stored. The inner braces make a JSON array because their elements are objects, not pairs
    // that begin with a string.
    s.server().dispatchEvent(
        GameEvent(GameEvent::RECEIVE_PRIVATETABLES, { { "privateTables", { privateEntry("p1"), privateEntry("p2") } } }));
    s.reply(TableEvent::RECEIVE_TABLE_DATA_HOLDEM, json::array({ element("t1", 500, 1000, 4) }));
    s.tap(*page->list()->activeTables()[0]);
    ASSERT_NE(page->preview(), nullptr);
    auto visible = [page](const char* name) { return page->getChildByName(name)->visible(); };

    // The private tab: the page in place of the list, filled from the store, none of the
    // lists' art showing; the public preview is gone.
    s.tap(*page->getChildByName("privateTab"));
    EXPECT_EQ(page->shownKind(), TablesPage::Kind::Private);
    EXPECT_EQ(page->preview(), nullptr);
    EXPECT_EQ(page->list(), nullptr);
    auto first = page->privatePage();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), page);
    ASSERT_EQ(first->getList()->getRows().size(), 2u);
    for (auto* art : { "previewHint", "listBed", "maskWindow", "scroller", "tableHead" })
        EXPECT_FALSE(visible(art)) << art;
    EXPECT_TRUE(page->getChildByName<platform::DisplayObjectContainer>("privateTab")->getChildByName("on")->visible());

    // A row's details, replaced by a tap on the other row; a tab switch closes them.
    s.tap(*first->getList()->getRows()[0]->getChildByName("gotoRoom"));
    ASSERT_NE(first->getDetails(), nullptr);
    // Takes shared ownership of the details so that their parent can be checked after the page has
    // dropped them.
    auto details = first->getDetails()->shared_from_this();
    s.tap(*page->getChildByName("vipTab"));
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(first->getDetails(), nullptr);
    EXPECT_EQ(details->parent(), nullptr);
    EXPECT_EQ(page->privatePage(), nullptr);
    EXPECT_NE(dynamic_cast<VIPPageMC*>(page->list().get()), nullptr);
    // The scroller is left out here: the new VIP list has no rows, and the scroll bar shows only
    // for a list longer than the window.
    for (auto* art : { "previewHint", "listBed", "maskWindow", "tableHead" })
        EXPECT_TRUE(visible(art)) << art;

    // A private table handed to the page from another tab opens its details on a new
    // private page.
    auto table = first->getList()->getRows()[1]->table();
    page->previewPrivateRoom(table);
    EXPECT_EQ(page->shownKind(), TablesPage::Kind::Private);
    ASSERT_NE(page->privatePage(), nullptr);
    EXPECT_NE(page->privatePage(), first);
    ASSERT_NE(page->privatePage()->getDetails(), nullptr);
    EXPECT_EQ(page->privatePage()->getDetails()->getTable(), table);
    EXPECT_FALSE(visible("previewHint"));

    // Closing the page closes the details with it.
    auto second = page->privatePage();
    details = second->getDetails()->shared_from_this();
    s.tap(*page->getChildByName("closeBtn"));
    EXPECT_EQ(lobby.getTablesPage(), nullptr);
    EXPECT_EQ(second->getDetails(), nullptr);
    EXPECT_EQ(details->parent(), nullptr);
}

TEST(RoomPlayers, ShowsTheTablesCountAndRebuildsItsRowsFromEachPlayersReply)
{
    Lists s;
    auto holder = std::make_shared<Holder>();
    s.stage->addChild(holder);
    auto table = [](const std::string& id, int players) {
        auto t = std::make_shared<Table>();
        t->initCompleteTable(id, "1000", "100000", "10000", "Felt " + id, players, "500", false, false, false, false);
        return t;
    };
    struct Case {
        int players;
        const char* shown;
    };
    // The label has the same cap of 9 as the rows of a table list, and it says "Players" even for
    // one.
    for (auto c : { Case { 1, "1 Players" }, Case { 12, "9 Players" } }) {
        RoomPlayers preview(table("t1", c.players));
        EXPECT_EQ(text(preview, "playersTxt"), c.shown);
        EXPECT_EQ(text(preview, "roomTitle"), "Felt t1");
    }
    // Drops whatever the two short-lived previews sent, so the next check sees just the request
    // for t3.
    s.sent();

    auto preview = std::make_shared<RoomPlayers>(table("t3", 3));
    holder->addChild(preview);
    EXPECT_EQ(s.sent(), (Paths { "/management/table/t3/players" }));
    auto* join = preview->getChildByName<platform::DisplayObjectContainer>("joinBtn").get();
    EXPECT_TRUE(join->getChildByName("joinText")->visible());
    EXPECT_FALSE(join->getChildByName("spectateText")->visible());

    // Dispatches a reply and returns the rows as "name chips id". It reads the same preview each
    // time, so rows left over from an earlier reply would show up in the result.
    auto players = [&](json list) {
        s.reply(TableEvent::RECEIVE_TABLE_PLAYERS, json { { "players", std::move(list) } });
        std::vector<std::string> out;
        for (auto& row : preview->nameStrips()->rows())
            out.push_back(text(*row, "nameTxt") + " " + text(*row, "chipTxt") + " " + row->getPlayerId());
        return out;
    };
    // One chip count is a string and the other a number; both end up in the same short money
    // format, 1250000 as "$1.25M".
    EXPECT_EQ(players({ { { "name", "Maya" }, { "chips", "2500" }, { "playerId", "1002" } }, { { "name", "Bot" }, { "chips", 1250000 }, { "playerId", "b7" } } }),
        (std::vector<std::string> { "Maya $2.5K 1002", "Bot $1.25M b7" }));
    EXPECT_DOUBLE_EQ(preview->nameStrips()->rows()[1]->y(), 41);
    // With a single player the outer braces still make an array, since their only element is an
    // object.
    EXPECT_EQ(players({ { { "name", "Diego" }, { "chips", "90" }, { "playerId", "1003" } } }), (std::vector<std::string> { "Diego $90 1003" }));
    EXPECT_EQ(preview->nameStrips()->numChildren(), 1) << "rows never stack up across replies";
    EXPECT_EQ(text(*preview, "playersTxt"), "3 Players") << "the count is the table's own";
    EXPECT_EQ(players(json::array()), std::vector<std::string> {});
    EXPECT_FALSE(preview->scrollBar().isShown());
    // A reply without a players member, such as an error, is handled like an empty list.
    s.reply(TableEvent::RECEIVE_TABLE_PLAYERS, json { { "code", 404 } });
    EXPECT_TRUE(preview->nameStrips()->rows().empty());

    // Join asks for the table and has the holder close the preview (the server refuses,
    // so that no table channel opens).
    s.admin.reply("/management/table/t3/join", R"({"code": 403, "error": "Full"})");
    s.admin.reply("/management/table/createTable", R"({"code": 403, "error": "Full"})");
    s.tap(*join);
    EXPECT_EQ(holder->closes, 1);
    // Only the join request goes out: a refused join on a table that exists does not fall back to
    // creating one.
    EXPECT_EQ(s.sent(), (Paths { "/management/table/t3/join?id=" }));

    // A table still to be created: no players request; Join makes a new public table.
    auto unnamed = std::make_shared<Table>();
    // The "500" and the last flag come back in the create request as blind=500 and vip=true; that
    // flag is the only one that differs from the tables made above.
    unnamed->initCompleteTable("", "1000", "100000", "10000", "New", 0, "500", false, false, false, true);
    auto fresh = std::make_shared<RoomPlayers>(unnamed);
    holder->addChild(fresh);
    EXPECT_EQ(s.sent(), Paths {});
    s.tap(*fresh->getChildByName("joinBtn"));
    EXPECT_EQ(s.sent(), (Paths { "/management/table/createTable?id=&blind=500&vip=true" }));
}

TEST(RoomPlayers, APlayerRowOpensThatPlayersCardInTheLobby)
{
    Lists s;
    auto& lobby = s.lobby();
    lobby.addTablesPage();
    auto* page = lobby.getTablesPage();
    s.reply(TableEvent::RECEIVE_TABLE_DATA_HOLDEM, json::array({ element("t1", 500, 1000, 4) }));
    s.tap(*page->list()->activeTables()[0]);
    s.reply(TableEvent::RECEIVE_TABLE_PLAYERS,
        json { { "players", { { { "name", "Maya" }, { "chips", "2500" }, { "playerId", "1002" } }, { { "name", "Lena" }, { "chips", "10" }, { "playerId", "1005" } } } } });
    auto rows = page->preview()->nameStrips()->rows();
    s.tap(*rows[0]);
    ASSERT_NE(lobby.getMiniProfile(), nullptr);
    EXPECT_EQ(lobby.getMiniProfile()->getPlayerId(), "1002");
    // Later children are drawn over earlier ones, so the higher index means the card is in front.
    EXPECT_GT(lobby.getChildIndex(lobby.getMiniProfile()), lobby.getChildIndex(page)) << "the card lies over the page";
    s.tap(*rows[1]);
    EXPECT_EQ(lobby.getMiniProfile()->getPlayerId(), "1005") << "a second row replaces the card";
    // getMiniProfile returns one pointer and could hide a leftover, so counting the children shows
    // that the first card was really removed.
    EXPECT_EQ(std::count_if(lobby.children().begin(), lobby.children().end(),
                  [](auto& c) { return std::dynamic_pointer_cast<PlayerProfileMini>(c) != nullptr; }),
        1);
}
