/*
 * Drives the achievements screen, its tiles and the unlocked pop-up on a test lobby, with canned
 * HTTP replies in place of the servers. The fixture serves the texts file and signs a player in;
 * an opened screen then shows one page of tiles, and each tile fetches the texts for itself. A
 * test sets a reply before the action that asks for it, settles or advances the stage, and then
 * reads child objects by name and the requests that were recorded.
 */
#include "support/LobbyStage.h"

#include "core/Game.h"
#include "core/NotificationHandler.h"
#include "core/events/GameEvent.h"
#include "core/model/PlayerObject.h"
#include "core/server/Server.h"
#include "lobby/profile/Achievement.h"
#include "lobby/profile/AchievementMask.h"
#include "lobby/profile/AchievementMsgs.h"
#include "lobby/profile/Achievements.h"
#include "platform/device/Settings.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelorax;
using json = nlohmann::json;

namespace {

// The texts file in either of its forms: by position, or by the id in decimal.
json textsFile(bool asList)
{
    // Both forms carry the same text for the same id, so a test can expect "Title 5" for id 5
    // whichever one it serves. In the list the position is the id, so the loop has to push from 0
    // upwards without a gap.
    json title = asList ? json::array() : json::object();
    json achiev = asList ? json::array() : json::object();
    for (int id = 0; id < Achievements::kTotal; ++id) {
        if (asList) {
            title.push_back("Title " + std::to_string(id));
            achiev.push_back("Does " + std::to_string(id));
        } else {
            title[std::to_string(id)] = "Title " + std::to_string(id);
            achiev[std::to_string(id)] = "Does " + std::to_string(id);
        }
    }
    return { { "title", title }, { "achiev", achiev } };
}

struct Screen {
    explicit Screen(bool asList = false)
    {
        // The override lives in a shared settings object, so each new fixture points it at its own
        // server's port, and does so before a tile exists that could fetch from it.
        platform::Settings::instance().setOverride("achievementTextsHost", "127.0.0.1:" + std::to_string(s.tableHttp.port()));
        s.tableHttp.reply(Achievement::kTextsPath.data(), textsFile(asList).dump());
        s.lobby();
        s.logIn("p1");
    }
    // The reply is set before the screen is built, since the screen asks for the ids on its own.
    // Settling lets that reply rebuild the page, so the caller gets a screen with the unlocked ids
    // applied.
    std::shared_ptr<Achievements> open(const json& unlocked)
    {
        s.admin.reply("/management/profile/p1/achievements", json { { "achievements", unlocked } }.dump());
        auto screen = std::make_shared<Achievements>("p1");
        s.stage->addChild(screen);
        s.settle();
        return screen;
    }
    static std::string text(Achievements& screen, const char* name)
    {
        return screen.getChildByName<platform::TextField>(name)->text();
    }
    static std::string tileText(const Achievement& tile, const char* name)
    {
        return tile.getChildByName<platform::TextField>(name)->text();
    }
    std::size_t textFetches()
    {
        auto requests = s.tableHttp.requests();
        return std::size_t(std::count_if(requests.begin(), requests.end(), [](auto& r) { return r.path == Achievement::kTextsPath; }));
    }
    // Turns one page and lets the slide end.
    void turn(Achievements& screen, bool next)
    {
        s.tap(*screen.getChildByName(next ? "rightArrow" : "leftArrow"));
        s.advance(500);
        s.settle();
    }

    test::LobbyStage s;
};

}

// With 4 tiles a page, the 77 ids fill 19 pages and leave one tile for the twentieth. Page index p
// begins at id 4 * p, so id 5 is the second tile of index 1 and id 76 the single tile of index 19.
TEST(Achievements, PagesCountsAndTilesFromEitherFormOfTheTextsFile)
{
    for (bool asList : { false, true }) {
        SCOPED_TRACE(asList ? "list" : "object");
        Screen t(asList);
        auto screen = t.open({ 0, 5, 76 });
        EXPECT_EQ(Screen::text(*screen, "unlockCount"), "3/77 Achievements Unlocked");
        EXPECT_EQ(Screen::text(*screen, "pageTxt"), "Page 1/20");

        auto& first = screen->getCurrentMask()->getItems();
        ASSERT_EQ(first.size(), 4u);
        // The page built on the screen's arrival and the one rebuilt by the achievements reply.
        EXPECT_EQ(t.textFetches(), 8u);
        for (int k = 0; k < 4; ++k) {
            auto& tile = *first[std::size_t(k)];
            EXPECT_EQ(tile.getAchievementId(), k);
            EXPECT_EQ(tile.x(), 182.0 * k);
            EXPECT_EQ(Screen::tileText(tile, "achievTitle"), "Title " + std::to_string(k));
            EXPECT_EQ(Screen::tileText(tile, "achievTxt"), "Does " + std::to_string(k));
            ASSERT_NE(tile.getThumbnail(), nullptr);
            // Of ids 0 to 3 just 0 is unlocked: its thumbnail is opaque and its lock hidden, while
            // the other three are dimmed with the lock showing.
            EXPECT_EQ(tile.getThumbnail()->alpha(), k == 0 ? 1.0 : Achievement::kLockedAlpha);
            EXPECT_EQ(tile.getChildByName("lockedAchiev")->visible(), k != 0);
        }
        auto& left = *screen->getChildByName("leftArrow");
        EXPECT_EQ(left.alpha(), 0.5);
        EXPECT_FALSE(left.mouseEnabled());

        t.turn(*screen, true);
        EXPECT_EQ(Screen::text(*screen, "pageTxt"), "Page 2/20");
        EXPECT_TRUE(screen->getCurrentMask()->getItems()[1]->isUnlocked()); // id 5
        EXPECT_EQ(t.textFetches(), 12u) << "every tile of a new page fetches the file";
        // One turn is done already, so 18 more go from index 1 to index 19; the label counts from
        // 1 and reads "Page 20/20".
        for (int i = 1; i < 19; ++i)
            t.turn(*screen, true);
        EXPECT_EQ(screen->getCurrentPage(), 19);
        EXPECT_EQ(Screen::text(*screen, "pageTxt"), "Page 20/20");
        auto& last = screen->getCurrentMask()->getItems();
        ASSERT_EQ(last.size(), 1u);
        EXPECT_EQ(last[0]->getAchievementId(), 76);
        EXPECT_TRUE(last[0]->isUnlocked());
        auto& right = *screen->getChildByName("rightArrow");
        EXPECT_EQ(right.alpha(), 0.5);
        t.s.tap(right);
        EXPECT_EQ(screen->getCurrentPage(), 19);
        // Only the shown page is left in the area once the slides have ended.
        EXPECT_EQ(screen->getChildByName<platform::DisplayObjectContainer>("achievementArea")->numChildren(), 1);
    }
}

// Page index 6 holds ids 24 to 27, so an update that unlocks 24 shows on its first tile. The count
// is the number of entries: 24 and 99 give 2 of 77, though 99 has no tile.
TEST(Achievements, AProfileUpdateRebuildsTheShownPageInPlaceAndTheCountCountsEveryEntry)
{
    Screen t;
    auto screen = t.open(json::array());
    for (int i = 0; i < 6; ++i)
        t.turn(*screen, true);
    auto before = screen->getCurrentMask();
    // Ids outside 0 to 76 count too.
    t.s.player().onReceiveAchievements({ { "playerId", "p1" }, { "achievements", { 24, 99 } } });
    EXPECT_NE(screen->getCurrentMask(), before);
    EXPECT_EQ(screen->getCurrentPage(), 6);
    // No time is advanced after the update, so an x of 0 shows that the rebuilt page appears in
    // place and doesn't slide in.
    EXPECT_EQ(screen->getCurrentMask()->x(), 0);
    EXPECT_EQ(Screen::text(*screen, "pageTxt"), "Page 7/20");
    EXPECT_EQ(Screen::text(*screen, "unlockCount"), "2/77 Achievements Unlocked");
    EXPECT_TRUE(screen->getCurrentMask()->getItems()[0]->isUnlocked());
}

// Two slides overlap here, the second starting 100 ms after the first. Both taps count at once, so
// the index is already 2 while two outgoing pages and the current one share the area.
TEST(Achievements, ArrowsTakeTapsDuringASlideAndEachOutgoingPageGoesAtItsOwnEnd)
{
    Screen t;
    auto screen = t.open(json::array());
    auto& right = *screen->getChildByName("rightArrow");
    t.s.tap(right);
    t.s.advance(100);
    t.s.tap(right);
    EXPECT_EQ(screen->getCurrentPage(), 2);
    auto* area = screen->getChildByName<platform::DisplayObjectContainer>("achievementArea").get();
    EXPECT_EQ(area->numChildren(), 3);
    // A frame comes every 33 ms: the first slide has ended, the second has not.
    t.s.advance(340);
    // This is 440 ms after the first tap and 340 ms after the second, so one outgoing page is
    // gone. Another 200 ms end the second slide too.
    EXPECT_EQ(area->numChildren(), 2);
    t.s.advance(200);
    EXPECT_EQ(area->numChildren(), 1);
    EXPECT_EQ(screen->getCurrentMask()->x(), 0);
    EXPECT_EQ(Screen::text(*screen, "pageTxt"), "Page 3/20");
}

TEST(Achievements, CloseGoesBackToTheProfileOrTakesItselfAway)
{
    Screen t;
    int back = 0;
    // This callback removes nothing, so the screen must still be on the stage after the tap. One
    // built without a callback, as below, takes itself off.
    auto screen = std::make_shared<Achievements>("p1", [&] { ++back; return true; });
    t.s.stage->addChild(screen);
    t.s.tap(*screen->getChildByName("closeBtn"));
    EXPECT_EQ(back, 1);
    EXPECT_EQ(screen->parent(), t.s.stage.get()) << "the profile takes it away";

    auto alone = std::make_shared<Achievements>("p1");
    t.s.stage->addChild(alone);
    t.s.tap(*alone->getChildByName("closeBtn"));
    EXPECT_EQ(alone->parent(), nullptr);
}

TEST(Achievement, TextsOfTheFileByIdInBothFormsAndEmptyWhereItHoldsNone)
{
    // The number at position 1 checks that a value that isn't a string gives an empty text, and
    // the key "x" that a key which is no id leaves the others readable.
    json list = { { "title", { "zero", 1, "two" } } };
    json object = { { "title", { { "0", "zero" }, { "2", "two" }, { "x", "bad" } } } };
    struct Case {
        const json& file;
        int id;
        const char* text;
    };
    const Case cases[] = {
        { list, 0, "zero" }, { list, 2, "two" }, { list, 1, "" }, { list, 3, "" }, { list, -1, "" },
        { object, 0, "zero" }, { object, 2, "two" }, { object, 1, "" }, { object, 76, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Achievement::textAt(c.file, "title", c.id), c.text) << c.file.dump() << " " << c.id;
    EXPECT_EQ(Achievement::textAt(list, "achiev", 0), "");
    EXPECT_EQ(Achievement::textAt(json("not an object"), "title", 0), "");
}

TEST(Achievement, AnIdTheLibraryDoesNotHoldShowsAnEmptyTileAndABadFileLeavesTheArtsTexts)
{
    Screen t;
    t.s.tableHttp.reply(Achievement::kTextsPath.data(), "not json");
    auto tile = std::make_shared<Achievement>("p1", 200);
    t.s.stage->addChild(tile);
    t.s.settle();
    EXPECT_EQ(tile->getThumbnail(), nullptr);
    EXPECT_EQ(Screen::tileText(*tile, "achievTitle"), "");
    tile->setUnlocked(true);
    EXPECT_FALSE(tile->getChildByName("lockedAchiev")->visible());
}

TEST(AchievementMsgs, TheUnlockedPopUpIsTheOnlyAcknowledgementSentOnceAndTheNextNotificationFollows)
{
    Screen t;
    // The notification carries just the id; name and description come from this list, so it has to
    // arrive before the pop-up is built.
    t.s.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_ACHIEVEMENTLIST,
        { { "Achievements", { { { "achievementID", 5 }, { "name", "High Roller" }, { "description", "Win a big pot" } } } } }));
    t.s.admin.reply("/management/profile/p1/getMobileNotification",
        json { { "id", 41 }, { "type", 3 }, { "message", { { "achievementId", 5 } } } }.dump());
    t.s.sentRequests();
    t.s.advance(10000);
    t.s.settle();

    std::shared_ptr<AchievementMsgs> popUp;
    for (auto& child : t.s.stage->children())
        if (auto p = std::dynamic_pointer_cast<AchievementMsgs>(child))
            popUp = p;
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->getChildByName<platform::TextField>("titleTxt")->text(), "You unlocked 'High Roller'");
    EXPECT_EQ(popUp->getChildByName<platform::TextField>("msgTxt")->text(), "Win a big pot");
    EXPECT_EQ(popUp->getChildByName<platform::MovieClip>("achievThumb")->currentFrame(), 5);
    auto sent = t.s.sentRequests();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "/management/profile/p1/achievements"), sent.end());
    for (auto& r : sent)
        EXPECT_EQ(r.find("handleNotification"), std::string::npos) << "the handler does not acknowledge type 3";
    EXPECT_TRUE(t.s.doc->getGame()->getNotificationHandler().isWaitingOnNotification());

    // The empty reply goes in first, or the request that follows the closing would get
    // notification 41 again. Closing twice, by the button and by onCancel, must still acknowledge
    // it once.
    t.s.admin.reply("/management/profile/p1/getMobileNotification", "{}");
    t.s.tap(*popUp->getChildByName("okBtn"));
    popUp->onCancel();
    t.s.settle();
    EXPECT_EQ(popUp->parent(), nullptr);
    sent = t.s.sentRequests();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "/management/profile/p1/handleNotification?notificationId=41"), 1);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "/management/profile/p1/getMobileNotification"), sent.end());
    EXPECT_FALSE(t.s.doc->getGame()->getNotificationHandler().isWaitingOnNotification());
}

TEST(AchievementMsgs, AnIdTheListAndTheArtDoNotHoldShowsEmptyTextsAndNoThumbnail)
{
    struct Case {
        int id;
        std::optional<int> frame;
    };
    // Frames count from 1, so id 1 is on frame 1 and id 76 on frame 76, while id 0 takes the last
    // of the 77. Id 77 and negative ids have no frame.
    for (auto c : { Case { 1, 1 }, Case { 76, 76 }, Case { 0, 77 }, Case { 77, std::nullopt }, Case { -3, std::nullopt } })
        EXPECT_EQ(AchievementMsgs::thumbFrame(c.id, 77), c.frame) << c.id;

    Screen t;
    AchievementMsgs popUp(json { { "id", "n1" }, { "type", 3 }, { "message", { { "achievementId", 500 } } } });
    EXPECT_EQ(popUp.getChildByName<platform::TextField>("titleTxt")->text(), "You unlocked ''");
    EXPECT_EQ(popUp.getChildByName<platform::TextField>("msgTxt")->text(), "");
    EXPECT_FALSE(popUp.getChildByName("achievThumb")->visible());
}
