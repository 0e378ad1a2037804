/*
 * Checks the message pop-up's choice of face, its closing, and the header's hidden likes. The
 * closing test runs on a headless stage with a real document, because the pop-up has to bring back
 * the home screen there as well as leave the stage.
 */
#include "app/Pelorax.h"
#include "core/ui/FanMsg.h"
#include "core/ui/Header.h"
#include "core/ui/MessagePopUp.h"
#include "lobby/home/HomeScreen.h"
#include "platform/display/TextField.h"
#include "platform/time/Random.h"
#include "support/DeviceSandbox.h"
#include "support/HeadlessStage.h"

#include <gtest/gtest.h>

using namespace pelorax;

TEST(MessagePopUp, FaceIsOneToTwelve)
{
    // 0.0833 lies just below one twelfth, next to the border between the first two faces.
    for (double r : { 0.0, 0.0833, 0.5, 0.99999999 }) {
        platform::Random::setSource([r] { return r; });
        int face = MessagePopUp::pickFace();
        EXPECT_GE(face, 1);
        EXPECT_LE(face, 12);
    }
    platform::Random::setSource([] { return 0.99999999; });
    EXPECT_EQ(MessagePopUp::pickFace(), 12);
    platform::Random::setSource([] { return 0.0; });
    EXPECT_EQ(MessagePopUp::pickFace(), 1);
    // The source is shared by the whole process, so later tests would keep drawing 0.0 without
    // this.
    platform::Random::reset();
}

TEST(MessagePopUp, ClosesOnceAndGivesTheScenesBack)
{
    test::HeadlessStage h;
    test::DeviceSandbox sandbox;
    auto doc = std::make_shared<Pelorax>();
    h.stage->addChild(doc);
    doc->setModeLobby();
    // Hidden beforehand, so that finding it visible after the press shows the pop-up restored it.
    doc->setHomeScreenVisible(false);

    // Counts the calls and still runs the real dismissal, so closing works as usual and a second
    // call would be noticed.
    struct Counting : FanMsg {
        using FanMsg::FanMsg;
        int dismissed = 0;
        void dismiss() override
        {
            ++dismissed;
            FanMsg::dismiss();
        }
    };
    auto popup = std::make_shared<Counting>("You got 500 chips");
    h.stage->addChild(popup);
    EXPECT_EQ(popup->getChildByName<platform::TextField>("titleTxt")->text(), "Fan Bonus");
    EXPECT_FALSE(popup->getChildByName("cancelBtn")->visible());
    EXPECT_FALSE(popup->getChildByName("closeBtn")->visible());

    h.click("okBtn");
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_TRUE(doc->getHomeScreen()->visible());
    // The first press unwired the buttons: a second press on the closed pop-up does nothing.
    h.stage->addChild(popup);
    h.click("okBtn");
    EXPECT_EQ(popup->dismissed, 1);
    h.stage->removeChildren();
}

TEST(Header, LikesAreHiddenAndTakeNoInput)
{
    Header header;
    auto likes = header.getChildByName("fbLikes");
    // Fatal, because the next lines dereference the pointer.
    ASSERT_NE(likes, nullptr);
    EXPECT_FALSE(likes->visible());
    EXPECT_FALSE(likes->mouseEnabled());
}
