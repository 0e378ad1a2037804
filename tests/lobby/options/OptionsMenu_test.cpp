/*
 * Drives the lobby's options menu through a logged-in app and checks what the player sees, what is
 * stored, what is sent and which links are opened. OptionsApp logs in, puts a recorder in place of
 * the platform's link launcher, and its open() taps the home screen's button and returns the menu
 * that comes up. The tests then tap display objects by their place on the stage, so a page has to
 * be reached through its tab before its controls can be used. Requests are read from h.sent, which
 * is emptied before the step under test. Link answers arrive through the loop, so alerts are
 * checked only after a loop turn.
 */
#include "support/LoginApp.h"

#include "core/Game.h"
#include "core/login/LoginPage.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/FacebookUtils.h"
#include "core/server/Server.h"
#include "core/sound/SoundManager.h"
#include "core/ui/OnOff.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/home/UserArea.h"
#include "lobby/options/HelpSupport.h"
#include "lobby/options/OptionsAvatar.h"
#include "lobby/options/OptionsHelp.h"
#include "lobby/options/OptionsMenu.h"
#include "lobby/options/OptionsSound.h"
#include "lobby/profile/BuyItemPopUp.h"
#include "lobby/social/MessagesMenu.h"
#include "platform/device/SharedObject.h"
#include "platform/device/UrlOpener.h"
#include "platform/time/Loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace pelorax;
using nlohmann::json;

namespace {

// A logged-in lobby (Ann, p1, no character picture) with the options opened from it.
struct OptionsApp : LoginApp {
    // The empty image in the login data decides how the images page starts: switch off, grid
    // dimmed, one request with an empty picture. The image tests count on that start.
    OptionsApp()
        : LoginApp(true, { { "playerName", "Ann" }, { "image", "" } })
    {
        h.settle();
        platform::UrlOpener::setLauncher([this](const std::vector<std::string>& argv, platform::UrlOpener::Done done) {
            // Only the last argument is kept, because that is where the link stands; the tests
            // compare it whole. The value of opens is copied at this moment, so changing the flag
            // later does not alter an answer that is already waiting in the loop.
            opened.push_back(argv.back());
            // The desktop's opener answers later, from the loop.
            platform::Loop::current().defer([done, opened = opens] { done(opened); });
            return true;
        });
    }
    // The launcher is set through a static call and captures this object. It has to be taken out
    // here, or a link opened later would write into a vector that no longer exists.
    ~OptionsApp() { platform::UrlOpener::setLauncher(nullptr); }

    // The click goes to a point, the middle of the object's box, and not to the object itself.
    // Whatever lies on top at that point can take the tap, so covering objects must be removed
    // first.
    void tap(const platform::DisplayObject& object)
    {
        auto box = object.getBounds(nullptr);
        h.clickAt(box.x + box.width / 2, box.y + box.height / 2);
    }
    std::shared_ptr<OptionsMenu> open()
    {
        // Drops the requests of the login, so that imageRequests() afterwards holds only what the
        // menu and its pages sent.
        h.sent.clear();
        tap(*doc->getHomeScreen()->getChildByName("optionsBtn"));
        auto menus = onStage<OptionsMenu>();
        // Null when no menu came up, which is why callers assert on the result before using it.
        return menus.empty() ? nullptr : menus.back();
    }
    std::vector<std::string> imageRequests() const { return h.sentTo("/management/profile/p1/image"); }
    // The tab index is not checked, so it must be one of the menu's tab numbers; settings is 0 and
    // images is 1 in the tests below.
    static int frame(const OptionsMenu& menu, int tab) { return menu.getTabs()[tab]->currentFrame(); }

    std::vector<std::string> opened;
    // The outcome handed to the launcher's callback: true stands for a link that opened, false for
    // a desktop that could not open it.
    bool opens { true };
};

}

TEST(OptionsMenu, OpensOnTheSettingsTabAndTheSoundSwitchIsStoredOnlyWhenChanged)
{
    OptionsApp app;
    auto menu = app.open();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(app.doc->getHomeScreen()->visible());
    EXPECT_EQ(menu->getTabSelected(), OptionsMenu::SETTINGS_TAB);
    EXPECT_EQ(OptionsApp::frame(*menu, 0), OptionsMenu::kTabSelected);
    EXPECT_EQ(OptionsApp::frame(*menu, 1), OptionsMenu::kTabNormal);
    ASSERT_TRUE(menu->getOptionsSettings());
    // Only the selected tab has a page; the others are null until they are visited.
    EXPECT_FALSE(menu->getOptionsAvatar());
    auto sound = menu->getOptionsSettings()->getChildByName<OnOff>("soundOnOff");
    ASSERT_TRUE(sound);
    // First run: no key, the switch is on, and opening wrote nothing.
    auto settings = platform::SharedObject::getLocal("pelorax");
    EXPECT_TRUE(sound->getState());
    EXPECT_FALSE(settings->data.contains("sound"));
    EXPECT_TRUE(app.h.game().getSoundManager().soundOn());
    app.tap(*sound);
    EXPECT_FALSE(sound->getState());
    // Read through the handle taken before the tap, so the switch has to write into the same
    // shared settings and not into a copy of its own.
    EXPECT_EQ(settings->data["sound"], false);
    // The next sound is silent.
    EXPECT_FALSE(app.h.game().getSoundManager().soundOn());

    // The next run opens with the switch off; turning it on again stores true.
    app.sandbox.restart();
    // The old menu is still on the stage after the restart and the home screen is hidden behind
    // it. It has to be closed first, or open() could not reach the button and would find the old
    // menu.
    app.tap(*menu->getChildByName("closeBtn"));
    EXPECT_TRUE(app.onStage<OptionsMenu>().empty());
    EXPECT_TRUE(app.doc->getHomeScreen()->visible());
    menu = app.open();
    ASSERT_TRUE(menu);
    sound = menu->getOptionsSettings()->getChildByName<OnOff>("soundOnOff");
    EXPECT_FALSE(sound->getState());
    app.tap(*sound);
    app.sandbox.restart();
    EXPECT_EQ(platform::SharedObject::getLocal("pelorax")->data["sound"], true);
}

TEST(OptionsMenu, TheImagesPageSendsThePictureChoicesAndIsRebuiltOnEachVisit)
{
    OptionsApp app;
    auto menu = app.open();
    ASSERT_TRUE(menu);
    // Without a character the page sends the empty picture and dims the grid.
    app.tap(*menu->getTabs()[OptionsMenu::IMAGES_TAB]);
    EXPECT_EQ(menu->getTabSelected(), OptionsMenu::IMAGES_TAB);
    EXPECT_EQ(OptionsApp::frame(*menu, 0), OptionsMenu::kTabNormal);
    EXPECT_EQ(OptionsApp::frame(*menu, 1), OptionsMenu::kTabSelected);
    EXPECT_FALSE(menu->getOptionsSettings());
    auto page = menu->getOptionsAvatar();
    ASSERT_TRUE(page);
    // Exactly one request since open() emptied the list: building the page sends the empty picture
    // by itself, without a tap on any control.
    EXPECT_EQ(app.imageRequests(), (std::vector<std::string> { "POST /management/profile/p1/image?image=" }));
    auto avatars = page->getChildByName<platform::DisplayObjectContainer>("avatars");
    auto onOff = page->getChildByName<OnOff>("playerOnOff");
    EXPECT_FALSE(onOff->getState());
    EXPECT_DOUBLE_EQ(avatars->alpha(), 0.4);
    EXPECT_FALSE(avatars->mouseEnabled());

    // On: the default character, at once on the local player; then a chosen one.
    auto& local = *app.h.game().getPlayerStore().getLocalPlayer();
    app.h.sent.clear();
    app.tap(*onOff);
    // No answer from the server is awaited between the tap and this check, so the picture must
    // change on the local player as part of the tap.
    EXPECT_EQ(local.getImage(), "male3");
    EXPECT_DOUBLE_EQ(avatars->alpha(), 1);
    app.tap(*avatars->getChildByName("female2"));
    EXPECT_EQ(local.getImage(), "female2");
    // Turning the switch on already posts the default picture, so switching on and then choosing
    // another gives two posts, in that order.
    EXPECT_EQ(app.imageRequests(), (std::vector<std::string> { "POST /management/profile/p1/image?image=male3",
                                       "POST /management/profile/p1/image?image=female2" }));

    // Away to help and back: a new page from the current picture, which sends nothing.
    app.tap(*menu->getTabs()[OptionsMenu::HELP_TAB]);
    EXPECT_FALSE(menu->getOptionsAvatar());
    ASSERT_TRUE(menu->getOptionsHelp());
    // Emptied again so that the check below speaks only for the rebuilt page. The player now has
    // female2, so the page opens with its switch on and has nothing to send.
    app.h.sent.clear();
    app.tap(*menu->getTabs()[OptionsMenu::IMAGES_TAB]);
    ASSERT_TRUE(menu->getOptionsAvatar());
    EXPECT_NE(menu->getOptionsAvatar(), page);
    EXPECT_TRUE(menu->getOptionsAvatar()->getChildByName<OnOff>("playerOnOff")->getState());
    EXPECT_TRUE(app.imageRequests().empty());
    // The selected tab takes no taps.
    app.tap(*menu->getTabs()[OptionsMenu::IMAGES_TAB]);
    EXPECT_EQ(menu->getTabSelected(), OptionsMenu::IMAGES_TAB);
}

TEST(OptionsMenu, HelpWritesTheSupportMailOpensTheTicketFormAndOffersTheDocuments)
{
    OptionsApp app;
    auto menu = app.open();
    ASSERT_TRUE(menu);
    app.tap(*menu->getTabs()[OptionsMenu::HELP_TAB]);
    auto help = menu->getOptionsHelp();
    ASSERT_TRUE(help);
    // The ticket button opens one ticket form on top of the options.
    EXPECT_TRUE(app.onStage<HelpSupport>().empty());
    app.tap(*help->getChildByName("ticketBtn"));
    auto forms = app.onStage<HelpSupport>();
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_GT(app.h.stage->getChildIndex(forms[0].get()), app.h.stage->getChildIndex(menu.get()));
    // The form lies above the options and taps go to points on the stage, so it has to go before
    // the links underneath can be tapped.
    app.h.stage->removeChild(forms[0].get());
    app.tap(*help->getChildByName("peloraxEmail"));
    auto terms = std::static_pointer_cast<platform::DisplayObjectContainer>(help->getChildByName("privacyTerms"));
    app.tap(*terms->getChildByName("privacy"));
    app.tap(*terms->getChildByName("terms"));
    // The links appear in the order of the taps. Spaces are written as %20, and the player's id p1
    // is built into the subject, followed by one more encoded space.
    EXPECT_EQ(app.opened, (std::vector<std::string> {
                              "mailto:support@pelorax.example?subject=Pelorax%20Mobile%20Support%20-%20Player%20p1%20"
                              "&body=Dear%20Pelorax%20Poker%2C%20",
                              "https://www.pelorax.example/legal/privacy.pdf",
                              "https://www.pelorax.example/legal/terms.pdf",
                          }));
    // One loop turn delivers the deferred answers. Without it the count would be zero simply
    // because no answer had come yet.
    app.h.advance(0);
    EXPECT_EQ(app.alerts.count(), 0u);

    // A desktop that cannot open links tells the player, with the address to use.
    app.opens = false;
    app.tap(*help->getChildByName("peloraxEmail"));
    app.tap(*terms->getChildByName("terms"));
    app.h.advance(0);
    // Each failed link raises its own alert. For the mail it shows the bare address without the
    // mailto part and its fields; for a document it shows the full link.
    EXPECT_EQ(app.alerts.open(), (std::vector<std::string> {
                                     "Mail / Your mail program could not be opened. You can write to us at:\nsupport@pelorax.example [OK]",
                                     "Link / The link could not be opened. You can open it in your browser at:\n"
                                     "https://www.pelorax.example/legal/terms.pdf [OK]",
                                 }));
    // An id cannot add fields to the mail.
    EXPECT_EQ(OptionsHelp::supportMailLink("1&cc=x@y"),
        "mailto:support@pelorax.example?subject=Pelorax%20Mobile%20Support%20-%20Player%201%26cc%3Dx%40y%20"
        "&body=Dear%20Pelorax%20Poker%2C%20");
}

TEST(OptionsMenu, LogOutClosesTheOptionsAndGoesBackToTheLoginPage)
{
    OptionsApp app;
    auto menu = app.open();
    ASSERT_TRUE(menu);
    app.tap(*menu->getOptionsSettings()->getChildByName("logOutBtn"));
    EXPECT_TRUE(app.onStage<OptionsMenu>().empty());
    // The login page and the home screen change places: after a logout the first exists and the
    // second is null.
    EXPECT_NE(app.doc->getLoginPage(), nullptr);
    EXPECT_EQ(app.doc->getHomeScreen(), nullptr);
    EXPECT_FALSE(app.h.server().isLoggedIn());
}

// However the session ends (a refused token logs out too), none of its pop-ups stays under
// the login page.
TEST(OptionsMenu, ALogOutTakesTheSessionsPopUpsAlong)
{
    OptionsApp app;
    // The three pop-ups come up by different routes: through the user area, straight onto the
    // stage, and through the document. The logout has to find them all, whoever added them.
    app.doc->getUserArea()->popUpPro("p1");
    app.h.stage->addChild(std::make_shared<BuyItemPopUp>(3));
    app.doc->addBuyChipsMenu();
    // Called directly instead of through the options' button, so the clean-up must belong to the
    // logout and not to the menu.
    app.doc->facebook->logoutFacebook();
    EXPECT_NE(app.doc->getLoginPage(), nullptr);
    // Collects the names of whatever is left besides the document and the login page, so a failure
    // tells which pop-up stayed.
    std::vector<std::string> left;
    for (auto& child : app.h.stage->children())
        if (child != app.doc && child.get() != static_cast<platform::DisplayObject*>(app.doc->getLoginPage()))
            left.push_back(child->name());
    EXPECT_EQ(left, std::vector<std::string> {});
    // Leaving the stage is not enough: the document must also let go of its own pointer to the
    // menu.
    EXPECT_EQ(app.doc->getBuyChipsMenu(), nullptr);
}

TEST(OptionsMenu, ATabFollowsThePointerUntilItIsSelected)
{
    OptionsApp app;
    auto menu = app.open();
    ASSERT_TRUE(menu);
    auto& stage = *app.h.stage;
    auto tab = menu->getTabs()[OptionsMenu::HELP_TAB];
    auto box = tab->getBounds(nullptr);
    // Measured once and reused by every step. Moving to y 620 at the same x takes the pointer off
    // the tab.
    double x = box.x + box.width / 2, y = box.y + box.height / 2;
    struct Step {
        const char* what;
        std::function<void()> act;
        int frame;
    };
    // The steps build on each other and must stay in this order: the release selects the tab only
    // because the press came before it, and the last step shows that a selected tab keeps its
    // frame when the pointer leaves.
    const std::vector<Step> steps {
        { "over", [&] { stage.pointerMove(x, y); }, OptionsMenu::kTabOver },
        { "out", [&] { stage.pointerMove(x, 620); }, OptionsMenu::kTabNormal },
        { "back over", [&] { stage.pointerMove(x, y); }, OptionsMenu::kTabOver },
        { "press", [&] { stage.pointerDown(x, y); }, OptionsMenu::kTabPressed },
        { "release: selected", [&] { stage.pointerUp(x, y); }, OptionsMenu::kTabSelected },
        { "out while selected", [&] { stage.pointerMove(x, 620); }, OptionsMenu::kTabSelected },
    };
    for (auto& step : steps) {
        step.act();
        EXPECT_EQ(tab->currentFrame(), step.frame) << step.what;
    }
    EXPECT_EQ(menu->getTabSelected(), OptionsMenu::HELP_TAB);
    EXPECT_EQ(OptionsApp::frame(*menu, OptionsMenu::SETTINGS_TAB), OptionsMenu::kTabNormal);
}
