/*
 * Feeds a 43-character name and large amounts into a table row, the room details, the report panel
 * and the mini profile card, and checks that the texts stay inside their fields. field finds a
 * text by name, and expectFits measures it and accepts either the full text or a beginning of it
 * closed by an ellipsis. Both tests start from a Look, a lobby with p1 signed in; the second
 * checks how the own profile breaks its achievement count into lines.
 */
#include "support/LookStage.h"

#include "core/Game.h"
#include "core/events/GameEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/model/Table.h"
#include "core/server/Server.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/home/UserArea.h"
#include "lobby/options/ReportPlayer.h"
#include "lobby/profile/PlayerProfileMini.h"
#include "lobby/profile/userProfile.h"
#include "lobby/tables/GradientBG.h"
#include "lobby/tables/ShowPrivateRoomDetails.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

using namespace pelorax;
using json = nlohmann::json;

namespace {

const std::string kLongName = "Bartholomew Fitzgerald-Montgomery the Third";

std::shared_ptr<platform::TextField> field(const platform::DisplayObjectContainer& clip, const char* name)
{
    auto f = std::dynamic_pointer_cast<platform::TextField>(clip.findDescendant(name));
    // ASSERT can't be used in a function that returns a value, so a missing or non-text child is
    // reported here and null is returned.
    EXPECT_TRUE(f) << name;
    return f;
}

// The text stands inside its field's box, and a text cut to fit ends in an ellipsis after
// whole characters of what was asked for.
void expectFits(const platform::TextField& f, const std::string& asked, const char* what)
{
    // The gutter is taken off on both sides, so text that runs into the padding fails even while
    // it is still within the box. The height has half a unit of slack.
    EXPECT_LE(f.textWidth(), f.boxWidth() - 2 * platform::TextField::kGutter) << what << ": " << f.text();
    EXPECT_LE(f.textHeight(), f.boxHeight() - 2 * platform::TextField::kGutter + 0.5) << what << ": " << f.text();
    if (f.text() != asked) {
        const std::string ellipsis = "\u2026";
        // Sizes are in bytes, and the ellipsis takes three in UTF-8. For "Barth…" the size is 8,
        // and kept is the first 5 bytes, which must begin the asked text. Demanding more than 3
        // bytes refuses a lone ellipsis and keeps the unsigned subtraction from wrapping.
        ASSERT_GT(f.text().size(), ellipsis.size()) << what;
        auto kept = f.text().substr(0, f.text().size() - ellipsis.size());
        EXPECT_EQ(f.text().substr(kept.size()), ellipsis) << what;
        EXPECT_EQ(asked.substr(0, kept.size()), kept) << what;
    }
}

std::shared_ptr<Table> bigTable(bool locked)
{
    auto table = std::make_shared<Table>();
    // The amounts don't stand in reading order: big blind, maximum buy-in, minimum buy-in and,
    // after the name, the small blind. The fields show them as $100K/$200K and $2M/$20M.
    table->initCompleteTable("t9", "200000", "20000000", "2000000", kLongName, 9, "100000", true, locked, false, false);
    return table;
}

struct Look : test::LookStage {
    Look()
        : LookStage(1136, "lobby")
    {
        s.doc->addUserArea();
        s.lobby();
        s.logIn("p1");
        s.profile({ { "playerId", "p1" }, { "playerName", "Sam" }, { "chips", "5000" } });
        s.settle();
    }
};

}

// Texts that the wire or a player can make long stay inside their boxes, shrunk or cut at
// a whole character with an ellipsis; the lock of a row stands apart from its buy-in.
TEST(TextFitLook, LongNamesAndAmountsStayInsideTheirBoxes)
{
    Look look;
    auto& s = look.s;

    auto row = std::make_shared<GradientBG>(bigTable(true));
    s.stage->addChild(row);
    expectFits(*field(*row, "rooms"), kLongName, "row name");
    expectFits(*field(*row, "stakes"), "$100K/$200K", "row blinds");
    expectFits(*field(*row, "minMax"), "$2M/$20M", "row buy-in");
    auto minMax = field(*row, "minMax");
    // Both bounds are taken against the same target, so the right edge of the buy-in and the left
    // edge of the lock can be compared. This is why the row is built from a locked table.
    EXPECT_LT(minMax->getBounds(nullptr).right(), row->getChildByName("roomLocked")->getBounds(nullptr).x) << "the lock touches the buy-in";
    s.stage->removeChild(row.get());

    auto details = std::make_shared<ShowPrivateRoomDetails>(bigTable(false));
    s.stage->addChild(details);
    expectFits(*field(*details, "room"), kLongName, "details title");
    expectFits(*field(*details, "stakes"), "$100K/$200K", "details blinds");
    s.stage->removeChild(details.get());

    s.doc->getGame()->getPlayerStore().getPlayerById("1002")->onReceivePlayer({ { "playerId", "1002" }, { "playerName", kLongName } });
    auto report = ReportPlayer::open("1002");
    expectFits(*field(*report, "playerName"), kLongName, "report name");
    look.saveSnapshot("report-long-name");
    s.stage->removeChild(report.get());

    // The mini card of a buddy at a table of high stakes.
    auto& me = s.player();
    me.onReceiveBuddies({ { "buddies", { "p7" } } });
    me.onReceiveOnlineBuddies({ { "buddies", { "p7" } } });
    // The card is made before p7's profile and table details come, so it has to take them up as
    // updates. The tableId t3 in both ties the stakes to the player.
    s.lobby().addMiniProfile("p7");
    auto& card = *s.lobby().getMiniProfile();
    s.doc->getGame()->getPlayerStore().getPlayerById("p7")->onReceivePlayer(
        { { "playerId", "p7" }, { "playerName", kLongName }, { "chips", "123456789012345" }, { "tableId", "t3" } });
    s.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_TABLEINFO_PUBLIC,
        { { "tableId", "t3" }, { "smallBlind", "100000" }, { "bigBlind", "200000" }, { "minBuyIn", "2000000" }, { "maxBuyIn", "20000000" } }));
    ASSERT_TRUE(card.getChildByName("stakesTxt")->visible());
    expectFits(*field(card, "stakesTxt"), "$100K/$200K", "card blinds");
    expectFits(*field(card, "minMaxTxt"), "$2M/$20M", "card buy-in");
    expectFits(*field(card, "userName"), kLongName, "card name");
    look.saveSnapshot("mini-card-high-stakes");
}

// The own profile's achievement count takes a line below its caption, as the friends
// count does, rather than one squeezed line.
TEST(TextFitLook, TheOwnAchievementCountStandsOnALineOfItsOwn)
{
    Look look;
    look.s.profile({ { "playerId", "p1" }, { "playerName", "Sam" }, { "achievements", { 1, 2, 3 } } });
    look.s.doc->getUserArea()->popUpPro("p1");
    look.s.settle();
    auto* profile = look.s.doc->getUserArea()->getProfile();
    ASSERT_TRUE(profile);
    auto count = field(*profile, "yourUnlockedTxt");
    // Must hold before the next check, which reads the second line by its zero-based index 1.
    // Three achievements were sent, hence 3/77.
    ASSERT_EQ(count->numLines(), 2) << count->text();
    EXPECT_EQ(count->getLineText(1), "3/77");
    // The text is compared with itself, so the ellipsis branch is skipped and just the two size
    // checks count.
    expectFits(*count, count->text(), "achievement count");
    look.saveSnapshot("profile-own-count");
}
