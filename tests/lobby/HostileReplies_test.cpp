/*
 * Makes the request behind each waiting lobby screen fail in every way HostileReplies offers, and
 * checks that the player is told once, stays logged in and can leave the screen. The screens are
 * rows of one table, each with a function to open it and mostly one to leave it, run by a single
 * loop. A second test does the same for Play Now, whose notice comes from having no stakes yet and
 * not from the failed request. Rounds share a stage, so each one has to end with no alert and no
 * tables page open.
 */
#include "support/HostileReplies.h"
#include "support/LobbyStage.h"

#include "core/model/PlayerObject.h"
#include "core/model/Table.h"
#include "core/server/Server.h"
#include "core/ui/FailureNotice.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/home/SliderPage.h"
#include "lobby/profile/Achievements.h"
#include "lobby/social/MessagesMenu.h"
#include "lobby/tables/PrivatePage.h"
#include "lobby/tables/RoomPlayers.h"
#include "lobby/tables/TablesPage.h"
#include "platform/device/Settings.h"
#include "platform/display/Stage.h"
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <functional>

using namespace pelorax;
using Hostile = test::HostileReplies;

namespace {

// Turns the loop without moving its clock, letting the stand-ins' bytes in, until done().
bool pumpUntil(test::LobbyStage& s, const std::function<bool()>& done, int turns = 3000)
{
    // Each turn sleeps for about a millisecond of real time, so the default of 3000 turns gives up
    // after some three seconds. done() is asked once more at the end, so a condition met on the
    // last turn still counts.
    for (int i = 0; i < turns && !done(); ++i) {
        s.loop.advance(0);
        ::poll(nullptr, 0, 1);
    }
    return done();
}

// A screen that waits on one request: how it opens (sending the request), the request's
// path, what its alert names, and the way out that shows it is usable.
struct ScreenCase {
    const char* name;
    std::string path;
    // Goes through FailureNotice::text() to make the expected alert, so it must match the name the
    // screen itself gives, letter for letter.
    const char* what;
    std::function<std::shared_ptr<platform::DisplayObject>(test::LobbyStage&)> open;
    // May be null, in which case closing the tables page is the only way out that is tried.
    std::function<bool(test::LobbyStage&, platform::DisplayObject&)> leave;
};

template<typename T>
std::shared_ptr<T> childOf(const platform::DisplayObjectContainer& parent)
{
    // Looks at direct children only and gives the first of the wanted type, so the caller must
    // pass the container that holds the screen itself: the stage for the stake chooser, the lobby
    // for the tables page.
    for (auto& child : parent.children())
        if (auto found = std::dynamic_pointer_cast<T>(child))
            return found;
    return nullptr;
}

// Taps the named child and says whether the screen has left the display tree.
bool closesBy(test::LobbyStage& s, platform::DisplayObject& screen, const char* button)
{
    auto* clip = screen.asContainer();
    auto child = clip ? clip->getChildByName(button) : nullptr;
    // A button that is absent or hidden counts as no way out, since a player could not tap it.
    if (!child || !child->visible())
        return false;
    s.tap(*child);
    return screen.parent() == nullptr;
}

std::shared_ptr<platform::DisplayObject> onTheStage(test::LobbyStage& s, std::shared_ptr<platform::DisplayObject> screen)
{
    s.stage->addChild(screen);
    return screen;
}

TablesPage& tablesPage(test::LobbyStage& s)
{
    s.lobby().addTablesPage();
    return *s.lobby().getTablesPage();
}

const std::vector<ScreenCase>& screens()
{
    // Built once and shared by all rounds. The functions are handed the stage on each call and
    // keep none of it, so the table can outlive any one stage.
    static const std::vector<ScreenCase> cases {
        { "inbox", "/management/profile/p1/messages", "The inbox",
            [](test::LobbyStage& s) { return onTheStage(s, std::make_shared<MessagesMenu>()); },
            [](test::LobbyStage& s, platform::DisplayObject& screen) { return closesBy(s, screen, "closeShopBtn"); } },
        { "achievements", "/management/profile/p1/achievements", "The achievements",
            [](test::LobbyStage& s) { return onTheStage(s, std::make_shared<Achievements>("p1")); },
            [](test::LobbyStage& s, platform::DisplayObject& screen) { return closesBy(s, screen, "closeBtn"); } },
        { "stake chooser", "/management/tables/holdEm", "The table stakes",
            [](test::LobbyStage& s) {
                s.tap(*s.lobby().getChildByName("holdemBtn"));
                // The chooser is opened by the lobby's own button and so has to be looked up on
                // the stage afterwards. Leaving it counts only if the lobby is visible again, not
                // merely if the chooser is gone.
                return std::static_pointer_cast<platform::DisplayObject>(childOf<SliderPage>(*s.stage));
            },
            [](test::LobbyStage& s, platform::DisplayObject& screen) { return closesBy(s, screen, "closeBtn") && s.lobby().visible(); } },
        { "table list", "/management/tables/holdEm", "The table list",
            [](test::LobbyStage& s) {
                tablesPage(s);
                return std::static_pointer_cast<platform::DisplayObject>(childOf<TablesPage>(s.lobby()));
            },
            nullptr },
        { "table preview", "/management/table/t1/players", "The table's players",
            [](test::LobbyStage& s) {
                auto& page = tablesPage(s);
                // Opening the tables page sends requests of its own. They are let finish first, so
                // that the alert looked for later belongs to the preview's request.
                pumpUntil(s, [] { return platform::HttpClient::shared().pending() == 0; });
                auto table = std::make_shared<Table>();
                // The id t1 is what ties this table to the scripted path,
                // /management/table/t1/players.
                table->initCompleteTable("t1", "20", "2000", "200", "Table 1", 3, "10", false, false, false, false);
                page.previewRoomPlayers(table);
                return std::static_pointer_cast<platform::DisplayObject>(page.preview());
            },
            [](test::LobbyStage& s, platform::DisplayObject& screen) { return closesBy(s, screen, "closeBtn"); } },
        { "private tables", "/management/profile/p1/privateTables", "Your private tables",
            [](test::LobbyStage& s) {
                auto& page = tablesPage(s);
                page.showList(TablesPage::Kind::Private);
                auto priv = page.privatePage();
                s.tap(*priv->getChildByName("refresh"));
                return std::static_pointer_cast<platform::DisplayObject>(priv);
            },
            [](test::LobbyStage& s, platform::DisplayObject&) {
                // Still there and taking taps: a refresh asks again.
                auto& page = *s.lobby().getTablesPage();
                // The good reply has to be in place before the tap. The count must rise by exactly
                // one: no rise would mean a dead button, and two would mean a doubled request.
                s.admin.reply("/management/profile/p1/privateTables", R"({"privateTables":[]})");
                auto before = s.admin.count();
                s.tap(*page.privatePage()->getChildByName("refresh"));
                return s.settle() && s.admin.count() == before + 1;
            } },
    };
    return cases;
}

}

TEST(HostileReplies, EveryScreenThatWaitsSaysWhenItsRequestFailsAndCanBeLeft)
{
    // One stage serves all the failures of a screen, so a screen that breaks after its first
    // failure shows up in the next round.
    for (const auto& screen : screens()) {
        test::LobbyStage s;
        Hostile::shortLimits();
        // The achievement tiles' texts come from a stand-in too, not from a host to look up.
        platform::Settings::instance().setOverride("achievementTextsHost", "127.0.0.1:" + std::to_string(s.tableHttp.port()));
        s.logIn();
        s.lobby();
        // The login's requests must be over before anything is made to fail, as the wait below
        // takes any alert at all for the screen's own.
        ASSERT_TRUE(s.settle());
        for (auto kind : Hostile::all()) {
            std::string label = std::string(screen.name) + ", " + Hostile::name(kind);
            Hostile hostile;
            s.admin.handle(screen.path, hostile.handler(kind));
            auto shown = screen.open(s);
            ASSERT_TRUE(shown) << label;
            ASSERT_TRUE(Hostile::runUntil(s.loop, [&] { return s.alerts.count() > 0; })) << label;
            // The whole list of alerts is compared, so a second alert for the same failure fails
            // the test too.
            EXPECT_EQ(s.alerts.open(), std::vector<std::string> { "Sorry! / " + FailureNotice::text(screen.what) + " [OK]" }) << label;
            s.alerts.press("Sorry!", "OK");
            EXPECT_TRUE(s.server().isLoggedIn()) << label;
            // Usable: its way out works (the tables page's own close for the lists).
            if (screen.leave) {
                EXPECT_TRUE(screen.leave(s, *shown)) << label;
            }
            // The preview and both lists sit within the tables page, which is still open after
            // their own way out. It is closed here so that the next round opens a new one.
            if (auto* page = s.lobby().getTablesPage()) {
                s.tap(*page->getChildByName("closeBtn"));
                EXPECT_EQ(s.lobby().getTablesPage(), nullptr) << label;
            }
            // A screen that has already left has no parent and nothing to be removed from; one
            // that is still attached is taken off by hand.
            shown->parent() ? (void)shown->parent()->removeChild(shown.get()) : (void)0;
            // A plain reply takes the place of the hostile handler before the round ends. Settling
            // then gives a late alert the time to appear, and none may.
            s.admin.reply(screen.path, "{}");
            ASSERT_TRUE(s.settle()) << label;
            EXPECT_EQ(s.alerts.count(), 0u) << label;
        }
    }
}

TEST(HostileReplies, PlayNowWithoutStakesSaysSoAndAsksAgainWhateverTheListsFate)
{
    test::LobbyStage s;
    Hostile::shortLimits();
    s.logIn();
    auto& lobby = s.lobby();
    ASSERT_TRUE(s.settle());
    s.player().setBigChips(1000000);
    for (auto kind : Hostile::all()) {
        Hostile hostile;
        s.admin.handle("/management/tables/holdEm", hostile.handler(kind));
        auto before = s.admin.count();
        s.tap(*lobby.getChildByName("playNow"));
        // Checked straight after the tap, before the loop is run for the reply: the notice speaks
        // of the stakes that are not there yet, whatever becomes of the request.
        EXPECT_EQ(s.alerts.open(), std::vector<std::string> { std::string("Sorry! / ") + HomeScreen::kNoStakesYet + " [OK]" })
            << Hostile::name(kind);
        s.alerts.press("Sorry!", "OK");
        ASSERT_TRUE(Hostile::runUntil(s.loop, [] { return platform::HttpClient::shared().pending() == 0; })) << Hostile::name(kind);
        // One tap sends one request, and the list stays empty after the failure, so the next round
        // starts without stakes again.
        EXPECT_EQ(s.admin.count(), before + 1) << Hostile::name(kind);
        EXPECT_TRUE(s.doc->getTables().empty()) << Hostile::name(kind);
    }
    // A list that comes at last serves the next tap.
    s.admin.reply("/management/tables/holdEm", R"([{"smallBlind":"50","bigBlind":"100","minBuyIn":"1000","maxBuyIn":"10000"}])");
    // This tap still finds no stakes, so it brings the notice once more, but it also fetches the
    // list that the second tap uses.
    s.tap(*lobby.getChildByName("playNow"));
    s.alerts.press("Sorry!", "OK");
    ASSERT_TRUE(s.settle());
    // The result is dropped on purpose: the call clears what was sent so far, so the comparison
    // below sees the last tap's request alone. Its min=50 is the small blind of the one table in
    // the list.
    s.sentRequests();
    s.tap(*lobby.getChildByName("playNow"));
    EXPECT_EQ(s.sentRequests(), std::vector<std::string> { "/management/table/findNearest?id=p1&min=50&notches=5" });
    EXPECT_EQ(s.alerts.count(), 0u);
}
