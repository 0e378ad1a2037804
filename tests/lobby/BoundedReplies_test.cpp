#include "support/LobbyStage.h"

#include "core/Game.h"
#include "core/model/PlayerObject.h"
#include "core/model/Table.h"
#include "core/server/ReplyLimits.h"
#include "core/stores/PrivateTableStore.h"
#include "core/ui/FailureNotice.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/social/FriendOnline.h"
#include "lobby/social/FriendsOnline.h"
#include "lobby/social/FriendsOnlineMask.h"
#include "lobby/social/MessageBox.h"
#include "lobby/social/MessagesMenu.h"
#include "lobby/social/MessagesMenuObjects.h"
#include "lobby/tables/GradientBG.h"
#include "lobby/tables/PrivatePage.h"
#include "lobby/tables/PrivateRoomMC.h"
#include "lobby/tables/RoomPlayers.h"
#include "lobby/tables/ShowPrivateRoomDetails.h"
#include "lobby/tables/TableList.h"
#include "lobby/tables/TablesPage.h"
#include "lobby/widgets/ListScrollBar.h"
#include "platform/device/Settings.h"
#include "platform/display/TextField.h"
#include "platform/net/HttpLimits.h"
#include "platform/text/TextBound.h"
#include "support/LargeBody.h"
#include "support/TestPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace pelorax;
using L = ReplyLimits;

namespace {

constexpr int kMany = 100'000;
constexpr std::size_t kHuge = 10'000'000;
constexpr std::size_t kGiB = std::size_t(1) << 30;

const std::string kHoldEm = "/management/tables/holdEm";
const std::string kPrivate = "/management/profile/p1/privateTables";
const std::string kMessages = "/management/profile/p1/messages";

std::string table(const std::string& id, const std::string& name, const std::string& smallBlind = "500")
{
    // The amounts travel as strings, which is what lets longTexts() pass a stake of ten million
    // digits through the same builder.
    return R"({"tableId":")" + id + R"(","name":")" + name + R"(","numPlayers":4,"smallBlind":")" + smallBlind
        + R"(","bigBlind":"1000","minBuyIn":"10000","maxBuyIn":"100000"})";
}

// A JSON array of n entries, written as text: building 100,000 values would cost the test
// more than the client.
template<typename Entry>
std::string array(int n, Entry entry)
{
    // The entry builder gets the index as text, counted from 0: tables(2) gives tables t0 and t1,
    // named "Table 0" and "Table 1". The checks rely on this numbering to tell which rows were
    // kept.
    std::string out = "[";
    for (int i = 0; i < n; ++i)
        out += (i ? "," : "") + entry(std::to_string(i));
    return out + "]";
}

std::string tables(int n)
{
    return array(n, [](const std::string& i) { return table("t" + i, "Table " + i); });
}

// One table whose name is 10 MB long, one whose id, one whose stake.
std::string longTexts()
{
    // The order matters to the checks: the middle table is the one dropped for its id, so t1 ends
    // up as row 0 with the long name and t3 as row 1 with the long stake.
    return "[" + table("t1", std::string(kHuge, 'n')) + "," + table(std::string(kHuge, 'i'), "Long id") + ","
        + table("t3", "Long stake", std::string(kHuge, '5')) + "]";
}

std::string ids(int n)
{
    return array(n, [](const std::string& i) { return "\"f" + i + "\""; });
}

std::string text(const platform::DisplayObjectContainer& clip, const char* name)
{
    return clip.getChildByName<platform::TextField>(name)->text();
}

// The text of a field is no longer than its box can show.
void expectBounded(const platform::DisplayObjectContainer& clip, const char* name, int smallestSize = 0)
{
    // The limit is worked out from the field itself, with smallestSize handed on to TextBound. The
    // text must also not be empty, or a screen that dropped the long text altogether would pass. A
    // failed ASSERT here leaves just this helper, and the calling check goes on.
    auto field = clip.getChildByName<platform::TextField>(name);
    ASSERT_NE(field, nullptr) << name;
    EXPECT_LE(field->text().size(), platform::TextBound::characters(*field, smallestSize)) << name;
    EXPECT_FALSE(field->text().empty()) << name;
}

struct Lobby : test::LobbyStage {
    // 256 << 20 is 268,435,456 bytes, far above the roughly 30 MB that three kHuge texts make in
    // one reply. The setting is in place before the test logs in, so it already holds for the
    // replies read during the login.
    Lobby()
    {
        // Lists and texts reach the client whole, so that their own bounds are what holds.
        platform::Settings::instance().setOverride("httpMaxReplyBytes", std::to_string(256 << 20));
        lobby();
        doc->addUserArea();
    }
    // This path answers with a gigabyte, against the body bound as it ships.
    void oversized(const std::string& path, bool announced)
    {
        // Undoes the constructor's raised bound. This works because a case's script runs after the
        // fixture is built and before the login.
        platform::Settings::instance().setOverride("httpMaxReplyBytes", std::to_string(platform::HttpLimits::kMaxReplyBytes));
        admin.handle(path, [announced](const httplib::Request&, httplib::Response& res) { test::sendLargeBody(res, kGiB, announced); });
    }
    TablesPage& tablesPage()
    {
        lobby().addTablesPage();
        // The list's reply has to be taken in before a check reads the rows, so the page is handed
        // out only after settling.
        settle();
        return *lobby().getTablesPage();
    }
    PrivatePage& privatePage()
    {
        auto& page = tablesPage();
        page.showList(TablesPage::Kind::Private);
        // The store is asked explicitly and then given time to settle, so both the store and the
        // page's rows reflect the scripted reply when the check starts.
        doc->getGame()->getPrivateTableStore().update();
        settle();
        return *page.privatePage();
    }
    std::shared_ptr<MessagesMenu> inbox()
    {
        // The caller gets a shared pointer, so the menu is still there to be asked for its parent
        // after its close button has taken it off the stage.
        auto menu = std::make_shared<MessagesMenu>();
        stage->addChild(menu);
        settle();
        return menu;
    }
    std::shared_ptr<FriendsOnline> friendsPanel()
    {
        auto panel = std::make_shared<FriendsOnline>("p1");
        stage->addChild(panel);
        settle();
        return panel;
    }
    // How many requests reached the stand-in for a path that starts so.
    std::size_t reached(const std::string& prefix) const
    {
        auto all = admin.requests();
        // rfind with position 0 can match at the very start only, which makes it a prefix test.
        return std::size_t(std::count_if(all.begin(), all.end(), [&](auto& r) { return r.path.rfind(prefix, 0) == 0; }));
    }
};

// A table list over the body bound shows no rows and says it could not be loaded; the
// page stays usable and its next list fills it.
void checkOversizedList(Lobby& s)
{
    auto& page = s.tablesPage();
    EXPECT_TRUE(page.list()->activeTables().empty());
    auto open = s.alerts.open();
    // The notice is searched for among the open alerts, not compared with the whole list, since
    // other alerts may be open as well. The loop below then presses OK until no "Sorry!" is left,
    // so that none stays open over the page.
    EXPECT_NE(std::find(open.begin(), open.end(), "Sorry! / " + FailureNotice::text("The table list") + " [OK]"), open.end());
    while (s.alerts.press("Sorry!", "OK"))
        ;
    // The path now answers with an ordinary list of three tables, so the same page object must
    // recover through its own update, without being opened again.
    s.admin.reply(kHoldEm, tables(3));
    page.list()->update(true, true, -1);
    s.settle();
    EXPECT_EQ(page.list()->activeTables().size(), 3u);
}
}

// Each hostile reply comes from a real local management API to the call a screen makes;
// the screen shows what its bound lets through, no overlong id or address goes out again,
// and the screen still does what it is for.
TEST(BoundedReplies, EachScreenShowsItsBoundedRowsAndStaysUsable)
{
    // The two halves are split around the login: script sets up replies before it, because some,
    // such as the friends lists, are read by the time it is over, and check then opens the screen
    // and looks at it.
    struct Case {
        const char* name;
        std::function<void(Lobby&)> script;
        std::function<void(Lobby&)> check;
    };
    const Case cases[] = {
        { "100,000 tables",
            [](Lobby& s) { s.admin.reply(kHoldEm, tables(kMany)); },
            [](Lobby& s) {
                auto& page = s.tablesPage();
                auto& rows = page.list()->activeTables();
                ASSERT_EQ(rows.size(), L::kRows);
                // Names count from 0, so the last of kRows rows must be "Table kRows - 1": the
                // list keeps the first entries in the order they came, not just the right number
                // of them.
                EXPECT_EQ(text(*rows.back(), "rooms"), "Table " + std::to_string(L::kRows - 1));
                EXPECT_TRUE(page.scrollBar().isShown());
                EXPECT_LE(s.doc->getTables().size(), L::kRows) << "the stake list reads as far as the list";
                // Row 1 holds table t1, so the preview's id shows that the tap reached the row it
                // was meant for and that rows still work after the cut.
                s.tap(*rows[1]);
                ASSERT_NE(page.preview(), nullptr);
                EXPECT_EQ(page.preview()->table()->tableId, "t1");
            } },
        { "10 MB texts in a table list",
            [](Lobby& s) { s.admin.reply(kHoldEm, longTexts()); },
            [](Lobby& s) {
                auto& page = s.tablesPage();
                auto& rows = page.list()->activeTables();
                ASSERT_EQ(rows.size(), 2u) << "the table whose id is too long to be one is left out";
                // Row 0 is t1 with the long name and row 1 is t3 with the long stake, as the table
                // between them is gone.
                expectBounded(*rows[0], "rooms");
                expectBounded(*rows[1], "stakes");
                s.tap(*rows[0]);
                ASSERT_NE(page.preview(), nullptr);
                expectBounded(*page.preview(), "roomTitle", 10);
            } },
        { "100,000 private tables",
            [](Lobby& s) { s.admin.reply(kPrivate, R"({"privateTables":)" + tables(kMany) + "}"); },
            [](Lobby& s) {
                auto& page = s.privatePage();
                // The bound is checked twice, in the store and in the rows built from it, since a
                // list that cut only what it shows would still leave 100,000 tables in memory.
                EXPECT_EQ(s.doc->getGame()->getPrivateTableStore().getPrivateTables().size(), L::kRows);
                auto& rows = page.getList()->getRows();
                ASSERT_EQ(rows.size(), L::kRows);
                s.tap(*rows[0]);
                ASSERT_NE(page.getDetails(), nullptr);
                EXPECT_EQ(page.getDetails()->getTable()->tableId, "t0");
            } },
        { "10 MB texts in the private tables",
            [](Lobby& s) { s.admin.reply(kPrivate, R"({"privateTables":)" + longTexts() + "}"); },
            [](Lobby& s) {
                auto& page = s.privatePage();
                auto& rows = page.getList()->getRows();
                ASSERT_EQ(rows.size(), 2u);
                // What the store keeps for the run is cut too.
                for (auto& kept : s.doc->getGame()->getPrivateTableStore().getPrivateTables())
                    EXPECT_LE(kept->name.size(), L::kTextCharacters);
                s.tap(*rows[0]);
                ASSERT_NE(page.getDetails(), nullptr);
                expectBounded(*page.getDetails(), "room");
            } },
        { "100,000 messages with one picture",
            [](Lobby& s) {
                auto picture = s.admin.base() + "/pictures/news.png";
                s.admin.reply("/pictures/news.png", test::solidPng(8, 8, 0x1E5AC8));
                auto list = array(kMany, [&](const std::string& i) {
                    return R"({"imageURL":")" + picture + R"(","title":"News )" + i + R"(","msg":"Hello"})";
                });
                s.admin.reply(kMessages, R"({"messages":)" + list + "}");
            },
            [](Lobby& s) {
                auto menu = s.inbox();
                auto& rows = menu->getMessageItems()->getMessages();
                ASSERT_EQ(rows.size(), L::kRows);
                EXPECT_EQ(s.reached("/pictures/"), 1u) << "one picture, loaded once for every row";
                auto holder = rows.back()->getChildByName<platform::DisplayObjectContainer>("imgURL");
                EXPECT_EQ(holder->numChildren(), 1) << "the last row shows it too";
                EXPECT_TRUE(menu->getChildByName("scroller")->visible());
                s.click("closeShopBtn");
                EXPECT_EQ(menu->parent(), nullptr);
            } },
        { "10 MB texts in the inbox",
            [](Lobby& s) {
                // The address is overlong as well. That it is not sent out is checked by the loop
                // at the end of the test, which looks at the length of every request target.
                s.admin.reply(kMessages,
                    R"({"messages":[{"imageURL":")" + s.admin.base() + "/" + std::string(kHuge, 'u') + R"(","title":")"
                        + std::string(kHuge, 't') + R"(","msg":")" + std::string(kHuge, 'm') + R"("}]})");
            },
            [](Lobby& s) {
                auto menu = s.inbox();
                auto& rows = menu->getMessageItems()->getMessages();
                ASSERT_EQ(rows.size(), 1u);
                expectBounded(*rows[0], "msgTitle");
                expectBounded(*rows[0], "msgArea");
                s.click("closeShopBtn");
                EXPECT_EQ(menu->parent(), nullptr);
            } },
        { "100,000 friends, all online",
            [](Lobby& s) {
                // The friends and who of them is online come in two replies. Both carry the same
                // ids in the same order, so after both are cut each friend that is kept must still
                // be marked online.
                s.admin.reply("/management/profile/p1/friends", R"({"friends":)" + ids(kMany) + "}");
                s.admin.reply("/management/profile/p1/onlineFriends", R"({"friends":)" + ids(kMany) + "}");
            },
            [](Lobby& s) {
                const auto& friends = s.player().getFriends();
                // Friends are held to kPagedEntries and not kRows: the panel shows them a page at
                // a time, so the number of tiles on screen does not grow with the list.
                ASSERT_EQ(friends.size(), L::kPagedEntries);
                EXPECT_TRUE(std::all_of(friends.begin(), friends.end(), [](auto& f) { return f.online; }));
                auto panel = s.friendsPanel();
                EXPECT_EQ(text(*panel, "friendsTotal"), "You have " + std::to_string(L::kPagedEntries) + " Friends");
                EXPECT_EQ(panel->getCurrentFriendsOnline()->getItems().size(), 4u);
                // Pages count from 0 and hold four tiles: f0 to f3 on page 0, so page 1 must begin
                // with f4. The clock is moved on first to let the page change finish.
                s.tap(*panel->getChildByName("rightArrow"));
                s.advance(600);
                EXPECT_EQ(panel->getCurrentPage(), 1);
                EXPECT_EQ(panel->getCurrentFriendsOnline()->getItems()[0]->getFriendId(), "f4");
            } },
        { "10 MB friend id and name",
            [](Lobby& s) {
                // The overlong id should be dropped from the list, leaving f1 alone. The name of
                // f1 comes from a profile reply of its own and is cut to fit the tile.
                std::string id(kHuge, '7');
                s.admin.reply("/management/profile/p1/friends", R"({"friends":[")" + id + R"(","f1"]})");
                s.admin.reply("/management/profile/p1/onlineFriends", R"({"friends":[")" + id + R"("]})");
                s.admin.reply("/management/profile/f1", R"({"playerId":"f1","playerName":")" + std::string(kHuge, 'N') + R"("})");
            },
            [](Lobby& s) {
                ASSERT_EQ(s.player().getFriends().size(), 1u);
                auto panel = s.friendsPanel();
                auto& tiles = panel->getCurrentFriendsOnline()->getItems();
                ASSERT_EQ(tiles.size(), 1u);
                expectBounded(*tiles[0], "friendName", 10);
            } },
        // With the body bound as shipped: a reply over it ends at the bound as a failure.
        { "a 1 GiB table list, announced", [](Lobby& s) { s.oversized(kHoldEm, true); }, checkOversizedList },
        { "a 1 GiB table list, not announced", [](Lobby& s) { s.oversized(kHoldEm, false); }, checkOversizedList },
    };
    // Each case has a fixture of its own, so no reply, setting or open screen carries over. An
    // ASSERT that fails inside a check returns from that lambda only, and the request loop and the
    // later cases still run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lobby s;
        c.script(s);
        s.logIn("p1");
        c.check(s);
        // This covers the requests of the login as well as those of the screen. The path is cut to
        // 80 characters in the message so that a failure does not print millions of them.
        for (auto& request : s.admin.requests())
            EXPECT_LT(request.target.size(), 2048u) << request.path.substr(0, 80);
    }
}
