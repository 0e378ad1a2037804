#include "app/Pelorax.h"
#include "core/Game.h"
#include "core/debug/Utils.h"
#include "core/events/HouseEvent.h"
#include "core/server/Server.h"
#include "core/ui/MessagePopUpFilled.h"
#include "core/ui/Welcome.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/home/UserArea.h"
#include "lobby/profile/PlayerProfileMini.h"
#include "lobby/store/BuyChipsMenu.h"
#include "lobby/tables/TablesPage.h"
#include "platform/device/InvokeEvent.h"
#include "platform/device/NativeAlert.h"
#include "platform/device/NativeApplication.h"
#include "platform/device/Screen.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/events/UncaughtError.h"
#include "roulette/RouletteGameUI.h"
#include "support/BillingStartAlert.h"
#include "support/DeviceSandbox.h"
#include "support/HeadlessStage.h"
#include "table/DropdownMenu.h"
#include "table/GameUI.h"

#include <gtest/gtest.h>

using namespace pelorax;

namespace {

// The document class on a headless stage of a given screen, on the manual clock.
struct App : test::HeadlessStage {
    test::DeviceSandbox sandbox;
    std::shared_ptr<Pelorax> doc;
    std::vector<std::string> probes;
    std::function<void(bool)> answerProbe;

    explicit App(int screenW = 1136, int screenH = 640)
    {
        platform::Screen::mainScreen().set(screenW, screenH, 160);
        platform::Screen::mainScreen().setVisibleBounds({ 0, 0, double(screenW), double(screenH) });
        stage->setFullScreenSize(screenW, screenH);
        Pelorax::setProbeStarter([this](const std::string& url, std::function<void(bool)> done) {
            probes.push_back(url);
            answerProbe = std::move(done);
            return std::make_shared<int>(0);
        });
        doc = std::make_shared<Pelorax>();
        stage->addChild(doc);
        test::closeBillingStartAlert();
        // The Facebook extension reports ready on the next turn and the login page comes
        // up; the scenes these tests build come after it.
        advance(0);
        // As after the lobby's hook-up: leaving a table returns to the lobby.
        doc->subscribeTableSteps(doc->getGame()->getServer());
    }
    ~App()
    {
        for (auto& a : platform::NativeAlert::openAlerts())
            a->press(0);
        stage->removeChildren();
        Pelorax::setProbeStarter(nullptr);
    }
    void joinTable()
    {
        HouseEvent joined(HouseEvent::TABLE_JOINED);
        doc->setModeTable(joined);
    }
    std::vector<std::string> alertTexts()
    {
        std::vector<std::string> out;
        for (auto& a : platform::NativeAlert::openAlerts())
            out.push_back(a->title() + " / " + a->text());
        return out;
    }
};

}

TEST(Pelorax, WideScreenRuleAndLogoPlace)
{
    struct Case {
        int w, h;
        bool wide;
    };
    for (auto c : { Case { 1136, 640, true }, Case { 1135, 640, false }, Case { 1135, 500, false }, Case { 1600, 1000, false }, Case { 1024, 768, false }, Case { 1920, 1080, true } }) {
        App app(c.w, c.h);
        EXPECT_EQ(app.doc->isWideScreen(), c.wide) << c.w << "x" << c.h;
    }
    // The margin: 1136 x 640 shows 88 more units each side of a 960-wide stage.
    App wide(1136, 640);
    EXPECT_EQ(wide.doc->getStageMargin(), 88);
    EXPECT_EQ(wide.doc->getLogoX(), 682); // 575 + 88 is less than 682
    EXPECT_FALSE(wide.doc->getChildByName("iPhone4BG")->visible());
    EXPECT_TRUE(wide.doc->getChildByName("iPhone5BG")->visible());
    // A margin of 150: a screen whose long side at the stage's scale is 960 + 300.
    App wider(1260, 640);
    EXPECT_EQ(wider.doc->getStageMargin(), 150);
    EXPECT_EQ(wider.doc->getLogoX(), 725);
    App narrow(960, 640);
    EXPECT_EQ(narrow.doc->getLogoX(), 682);
    EXPECT_TRUE(narrow.doc->getChildByName("iPhone4BG")->visible());
}

TEST(Pelorax, ActivationAfterLeavingATableTimesOutOrProbes)
{
    App app;
    auto& native = platform::NativeApplication::instance();
    // The first activation at start-up shows nothing and starts no probe.
    native.activate();
    EXPECT_TRUE(app.alertTexts().empty());
    EXPECT_TRUE(app.probes.empty());

    struct Case {
        double awayMs;
        bool timesOut;
    };
    for (auto c : { Case { 20000, true }, Case { 10000, false }, Case { 15000, false } }) {
        app.doc->addUserArea();
        app.joinTable();
        ASSERT_NE(app.doc->getGameUI(), nullptr);
        native.deactivate();
        app.advance(c.awayMs);
        app.probes.clear();
        native.activate();
        if (c.timesOut) {
            EXPECT_EQ(app.doc->getGameUI(), nullptr);
            EXPECT_NE(app.doc->getHomeScreen(), nullptr);
            EXPECT_EQ(app.alertTexts(), (std::vector<std::string> { "Sorry! / You have timed out of your game." }));
            EXPECT_TRUE(app.probes.empty());
            platform::NativeAlert::openAlerts().front()->press(0);
            // Dismissing writes the text to the debug text.
            EXPECT_EQ(app.doc->debugText().rfind("You have timed out of your game.\n", 0), 0u);
        } else {
            EXPECT_EQ(app.probes.size(), 1u) << c.awayMs;
            EXPECT_NE(app.doc->getGameUI(), nullptr);
            app.answerProbe(false);
            EXPECT_EQ(app.doc->getGameUI(), nullptr);
            EXPECT_EQ(app.alertTexts(), (std::vector<std::string> { "Network! / You seem to have lost your internet connection. Please check your connection and retry." }));
            platform::NativeAlert::openAlerts().front()->press(0);
        }
        EXPECT_EQ(native.systemIdleMode(), platform::NativeApplication::SystemIdleMode::KEEP_AWAKE);
    }
}

TEST(Pelorax, LeavingFromTheLobbyDoesNotMoveTheDeactivationTime)
{
    App app;
    auto& native = platform::NativeApplication::instance();
    app.doc->setModeLobby();
    app.advance(1000);
    native.activate();
    native.deactivate(); // in the lobby: the timestamp stays 0
    EXPECT_EQ(app.doc->lastDeactivateTimestamp(), 0);
    app.joinTable();
    app.advance(1000);
    native.activate();
    EXPECT_EQ(app.doc->getGameUI(), nullptr);
    EXPECT_EQ(app.alertTexts().size(), 1u);
}

TEST(Pelorax, BackKeyLeavesATableOrTheRouletteForTheLobbyAndExitsElsewhere)
{
    App app;
    app.doc->addUserArea();
    app.joinTable();
    EXPECT_FALSE(app.stage->keyDown(platform::Keyboard::BACK)); // default suppressed
    EXPECT_EQ(app.doc->getGameUI(), nullptr);
    EXPECT_NE(app.doc->getHomeScreen(), nullptr);

    app.doc->setModeGame({ { "game", "roulette" } });
    EXPECT_FALSE(app.doc->getUserArea()->visible());
    EXPECT_EQ(app.stage->frameRate(), 24);
    app.stage->keyDown(platform::Keyboard::BACK);
    EXPECT_NE(app.doc->getHomeScreen(), nullptr);
    EXPECT_TRUE(app.doc->getUserArea()->visible());
    EXPECT_EQ(app.stage->frameRate(), 30); // the roulette's rate is undone

    EXPECT_FALSE(platform::NativeApplication::instance().exitRequested());
    app.stage->keyDown(platform::Keyboard::BACK);
    EXPECT_TRUE(platform::NativeApplication::instance().exitRequested());
    EXPECT_FALSE(app.stage->keyDown(platform::Keyboard::MENU));
}

// On the desktop the back key is Escape: it closes the topmost pop-up first, a pop-up
// within it before it; one that shows no close control stays; only a bare scene does what
// the device's back key does.
TEST(Pelorax, EscapeClosesTheTopmostPopUpBeforeItLeavesOrExits)
{
    App app;
    app.doc->addUserArea();
    app.doc->setModeLobby();
    auto& lobby = *app.doc->getHomeScreen();
    auto escape = [&] { app.stage->keyDown(platform::Keyboard::BACK); };
    int exits = 0;
    auto exiting = platform::NativeApplication::instance().addEventListener(platform::NativeApplication::EXITING,
        [&](platform::Event&) { ++exits; });

    lobby.addTablesPage();
    lobby.addMiniProfile("p2");
    app.doc->addBuyChipsMenu();
    auto welcome = std::make_shared<Welcome>();
    app.stage->addChild(welcome);
    escape();
    EXPECT_EQ(welcome->parent(), nullptr) << "the topmost pop-up goes first";
    EXPECT_NE(app.doc->getBuyChipsMenu(), nullptr);
    escape();
    EXPECT_EQ(app.doc->getBuyChipsMenu(), nullptr);
    EXPECT_TRUE(lobby.visible());

    // A wait shows no button: it stays, and so does everything under it.
    app.doc->addWaitScreenForLogin("Loading...", "Finding Table...");
    escape();
    EXPECT_NE(app.doc->getWaitScreen(), nullptr);
    EXPECT_NE(lobby.getMiniProfile(), nullptr);
    app.doc->removeWaitScreenForLogin();

    // The lobby's own pop-ups: the mini card, then the tables page.
    escape();
    EXPECT_EQ(lobby.getMiniProfile(), nullptr);
    EXPECT_NE(lobby.getTablesPage(), nullptr);
    escape();
    EXPECT_EQ(lobby.getTablesPage(), nullptr);
    EXPECT_EQ(exits, 0);

    // At a table a profile closes before the table is left.
    app.joinTable();
    app.doc->getGameUI()->addProfileToStage("p2");
    ASSERT_NE(app.doc->getGameUI()->getProfile(), nullptr);
    escape();
    ASSERT_NE(app.doc->getGameUI(), nullptr);
    EXPECT_EQ(app.doc->getGameUI()->getProfile(), nullptr);
    EXPECT_TRUE(app.doc->getGameUI()->visible());
    // So do the table's own: the mini card, then the open menu.
    auto& table = *app.doc->getGameUI();
    table.addMiniProfile("p2");
    auto card = table.openPopUps().front();
    ASSERT_NE(card, nullptr);
    auto menu = table.getChildByName<DropdownMenu>("dropDown");
    ASSERT_NE(menu, nullptr);
    menu->getChildByName("menuBtn")->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK, 0, 0));
    app.advance(450);
    ASSERT_TRUE(menu->getMenuOpen());
    escape();
    ASSERT_NE(app.doc->getGameUI(), nullptr);
    EXPECT_EQ(table.openPopUps().front(), nullptr) << "the mini card closes first";
    EXPECT_TRUE(menu->getMenuOpen());
    escape();
    app.advance(450);
    ASSERT_NE(app.doc->getGameUI(), nullptr);
    EXPECT_FALSE(menu->getMenuOpen());
    escape();
    EXPECT_EQ(app.doc->getGameUI(), nullptr);
    EXPECT_EQ(exits, 0);
    escape();
    EXPECT_EQ(exits, 1) << "the bare lobby exits";
}

TEST(Pelorax, InvokeKeepsTheDeepLinkQueryForTheNextLogin)
{
    App app;
    struct Case {
        std::string argument, query;
    };
    for (auto& c : { Case { "pelorax://fan?a=1&b=2", "a=1&b=2" }, Case { "pelorax://fan?x=1?y=2", "x=1" }, Case { "pelorax://open", "" } }) {
        platform::InvokeEvent e({ c.argument });
        platform::NativeApplication::instance().dispatchEvent(e);
        EXPECT_EQ(app.doc->getDeepLinkQuery(), c.query) << c.argument;
    }
    app.doc->setDeepLinkQuery("kept");
    platform::InvokeEvent none(std::vector<std::string> {});
    platform::NativeApplication::instance().dispatchEvent(none);
    EXPECT_EQ(app.doc->getDeepLinkQuery(), "kept");
}

TEST(Pelorax, RemoveAllStagedChildrenWithTheRouletteOpen)
{
    App app;
    app.doc->addUserArea();
    auto strip = app.doc->getUserArea()->self(); // kept past its removal
    app.doc->setModeGame({ { "game", "roulette" } });
    EXPECT_FALSE(strip->visible());
    app.doc->removeAllStagedChildren();
    EXPECT_TRUE(strip->visible()); // shown again by the roulette's removal, then removed
    EXPECT_EQ(strip->parent(), nullptr);
    EXPECT_EQ(app.doc->getUserArea(), nullptr);
    EXPECT_EQ(app.doc->getHomeScreen(), nullptr);
}

TEST(Pelorax, ScenesLieInTheDocumentClipAndPopUpsOnTheStage)
{
    App app;
    app.doc->addUserArea();
    app.doc->setModeLobby();
    EXPECT_EQ(app.doc->getHomeScreen()->parent(), app.doc.get());
    EXPECT_EQ(app.doc->getUserArea()->parent(), app.stage.get());
    app.joinTable();
    EXPECT_EQ(app.doc->getGameUI()->scaleX(), 0.938);
    EXPECT_EQ(app.doc->getGameUI()->y(), -52);
    EXPECT_EQ(app.doc->getHomeScreen(), nullptr);
    app.doc->addBuyChipsMenu();
    EXPECT_FALSE(app.doc->getGameUI()->visible());
    app.doc->removeBuyChipsMenu();
    EXPECT_TRUE(app.doc->getGameUI()->visible());
    // The lobby empties its lottery digits and hides the claim button.
    app.doc->setModeLobby();
    auto* lobby = app.doc->getHomeScreen();
    ASSERT_NE(lobby->hourlyLotto, nullptr);
    EXPECT_EQ(lobby->hourlyLotto->getChildByName<platform::TextField>("a")->text(), "");
    EXPECT_FALSE(lobby->hourlyLottoBtn->visible());
}

TEST(Pelorax, DebugTextKeepsTheNewestFiftyThousandCharacters)
{
    App app;
    EXPECT_FALSE(app.doc->getChildByName("debugText")->visible());
    std::string line;
    for (int i = 0; i < 1000; ++i)
        line += "\xC3\xA9"; // two bytes, one character
    for (int i = 0; i < 60; ++i)
        app.doc->writeToDebug(line);
    app.doc->writeToDebug("newest");
    EXPECT_EQ(app.doc->debugText().rfind("newest\n", 0), 0u);
    std::size_t chars = 0;
    for (unsigned char ch : app.doc->debugText())
        if ((ch & 0xC0) != 0x80)
            ++chars;
    EXPECT_LE(chars, Pelorax::kDebugTextLimit);
}

// An error that nobody caught is written to both logs, and the program goes on.
TEST(Pelorax, AnUncaughtErrorGoesToTheDebugLogAndTheDebugText)
{
    App app;
    platform::UncaughtError::guard([] { throw std::runtime_error("the handler broke"); });
    ASSERT_FALSE(Utils::traceLog().empty());
    EXPECT_EQ(Utils::traceLog().back(), std::string(Utils::kError) + " Uncaught error: the handler broke");
    EXPECT_EQ(app.doc->debugText().rfind("Uncaught error: the handler broke", 0), 0u);
}
