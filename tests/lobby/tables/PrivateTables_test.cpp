/*
 * Tests the private tables page, the details it opens and the dialog that creates a private room,
 * all on a lobby stage with player p1 logged in. Table data arrives as events dispatched on the
 * server object, taps and pointer moves drive the controls, and the checks read back text,
 * positions and sent requests. Reading the sent requests also empties the record, so both fixtures
 * read it at the end of their setup and a test sees only what its own steps caused.
 */
#include "support/LobbyStage.h"

#include "core/events/GameEvent.h"
#include "core/model/Table.h"
#include "core/server/Server.h"
#include "lobby/tables/GradientBG.h"
#include "lobby/tables/PrivatePage.h"
#include "lobby/tables/PrivateRoomMC.h"
#include "lobby/tables/PrivateRooms.h"
#include "lobby/tables/ShowPrivateRoomDetails.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

using namespace pelorax;
using nlohmann::json;

namespace {

// A null argument leaves its key out, which is not the same as sending false or an empty string.
// The amounts mix strings and numbers, so the parsing has to take both.
json entry(const std::string& id, json password, json hasPassword)
{
    json e = { { "tableId", id }, { "name", "Room " + id }, { "numPlayers", 3 }, { "smallBlind", "500" }, { "bigBlind", "1000" },
        { "minBuyIn", 20000 }, { "maxBuyIn", "200000" } };
    if (!password.is_null())
        e["password"] = password;
    if (!hasPassword.is_null())
        e["hasPassword"] = hasPassword;
    return e;
}

// A private page on the lobby's stage, with the local player logged in.
struct Page {
    Page()
    {
        s.lobby();
        s.logIn("p1");
        page = std::make_shared<PrivatePage>();
        s.stage->addChild(page);
        s.sentRequests();
    }
    // Hands the page its list directly as an event, so no request has to be sent or answered
    // first.
    void reply(json tables) { s.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_PRIVATETABLES, { { "privateTables", tables } })); }
    const std::vector<std::shared_ptr<GradientBG>>& rows() { return page->getList()->getRows(); }
    std::string text(platform::DisplayObjectContainer& clip, const char* name) { return clip.getChildByName<platform::TextField>(name)->text(); }

    test::LobbyStage s;
    std::shared_ptr<PrivatePage> page;
};

TEST(PrivatePage, RowsShowTheLockFromPasswordOnly)
{
    Page p;
    // The ids name the cases: lock has only a password, sit only hasPassword, none has neither and
    // both has the two together. The blank entry shows that an empty password string counts as no
    // lock.
    p.reply(json::array({ entry("lock", true, nullptr), entry("sit", nullptr, true), entry("none", nullptr, nullptr),
        entry("blank", "", false), entry("both", "x", true) }));
    ASSERT_EQ(p.rows().size(), 5u);
    std::string shown;
    // One string holds id, lock, sit flag and y for each row, so a single comparison also checks
    // the order. Rows stand 41 units apart, which puts the fifth at 4 * 41 = 164.
    for (auto& row : p.rows())
        shown += row->table()->tableId + ":" + (row->getChildByName("roomLocked")->visible() ? "L" : "-") +
            (row->table()->hasSitPassword ? "S" : "-") + "@" + std::to_string(int(row->y())) + " ";
    EXPECT_EQ(shown, "lock:L-@0 sit:-S@41 none:--@82 blank:--@123 both:LS@164 ");
    auto& row = *p.rows()[0];
    EXPECT_EQ(p.text(row, "rooms"), "Room lock");
    EXPECT_EQ(p.text(row, "stakes"), "$500/$1K");
    EXPECT_EQ(p.text(row, "players"), "3/9");
    EXPECT_EQ(p.text(row, "minMax"), "$20K/$200K");
    // Filling asks for nothing; the refresh button asks the store.
    EXPECT_TRUE(p.s.sentRequests().empty());
    p.s.tap(*p.page->getChildByName("refresh"));
    EXPECT_EQ(p.s.sentRequests(), (std::vector<std::string> { "/management/profile/p1/privateTables" }));
}

TEST(PrivatePage, ScrollBarShowsOnlyForALongListAndMovesIt)
{
    Page p;
    auto& bar = *p.page->getScrollBar();
    p.reply(json::array());
    EXPECT_TRUE(p.rows().empty());
    EXPECT_FALSE(bar.isShown());
    EXPECT_FALSE(p.page->getChildByName("scrollTrack")->visible());
    auto empty = p.page->getChildByName<platform::TextField>("empty");
    EXPECT_TRUE(empty->visible()) << "the empty list says so";
    EXPECT_FALSE(empty->text().empty());

    json many = json::array();
    for (int i = 0; i < 12; ++i)
        many.push_back(entry("t" + std::to_string(i), nullptr, nullptr));
    p.reply(many);
    EXPECT_TRUE(bar.isShown());
    EXPECT_FALSE(empty->visible());
    auto mask = p.page->getChildByName("maskWindow");
    auto list = p.page->getChildByName("roomStrips");
    // With the extra 10 units, the list at full scroll ends 10 units above the window's bottom
    // edge.
    EXPECT_DOUBLE_EQ(bar.contentRange(), list->height() + 10 - mask->height());
    // Dragging the thumb to the bottom shows the list's end.
    auto thumb = p.page->getChildByName("scroller");
    auto box = thumb->getBounds(nullptr);
    double cx = box.x + box.width / 2, cy = box.y + box.height / 2;
    p.s.stage->pointerMove(cx, cy);
    p.s.stage->pointerDown(cx, cy);
    EXPECT_EQ(dynamic_cast<platform::MovieClip&>(*thumb).currentFrame(), 3);
    // 2000 units is far past the track, so the fraction has to stop at 1 instead of following the
    // pointer.
    p.s.stage->pointerMove(cx, cy + 2000);
    p.s.stage->pointerUp(cx, cy + 2000);
    EXPECT_DOUBLE_EQ(bar.scrollFraction(), 1);
    EXPECT_DOUBLE_EQ(list->y(), mask->y() - bar.contentRange());
    EXPECT_NE(dynamic_cast<platform::MovieClip&>(*thumb).currentFrame(), 3);

    // Scrolled to the end, the list shrinks to two rows: they stand in the window again.
    p.reply(json::array({ entry("a", nullptr, nullptr), entry("b", nullptr, nullptr) }));
    EXPECT_FALSE(bar.isShown());
    EXPECT_DOUBLE_EQ(list->y(), mask->y());
}

TEST(PrivatePage, DetailsOpenOneAtATimeAndStayOpenOnJoin)
{
    Page p;
    p.reply(json::array({ entry("p2", true, nullptr), entry("p3", nullptr, true) }));
    p.s.tap(*p.rows()[0]->getChildByName("gotoRoom"));
    auto* first = p.page->getDetails();
    ASSERT_TRUE(first);
    EXPECT_EQ(p.text(*first, "room"), "Room p2");
    EXPECT_EQ(p.text(*first, "stakes"), "$500/$1K");
    EXPECT_EQ(p.text(*first, "minMax"), "$20K/$200K");
    EXPECT_FALSE(first->getChildByName("joinText")->mouseEnabled());

    // Opens the second table while the first details are still open. From here on only second is
    // read, since first is a plain pointer to details that have been replaced.
    p.page->previewPrivateRoom(p.rows()[1]->table());
    auto* second = p.page->getDetails();
    ASSERT_TRUE(second);
    EXPECT_EQ(p.text(*second, "room"), "Room p3");
    int shown = 0;
    for (auto& child : p.page->children())
        shown += dynamic_cast<ShowPrivateRoomDetails*>(child.get()) != nullptr;
    EXPECT_EQ(shown, 1);

    p.s.tap(*second->getChildByName("joinBtn"));
    EXPECT_EQ(p.s.sentRequests(), (std::vector<std::string> { "/management/table/private/p3/validate?id=p1" }));
    // Join only asks the server to validate; the details stay until their close button is tapped.
    EXPECT_EQ(p.page->getDetails(), second);
    p.s.tap(*second->getChildByName("closeBtn"));
    EXPECT_EQ(p.page->getDetails(), nullptr);
    p.s.settle();
}

// The pairs fit (notch + 1) * levels / 110, rounded down. With 10 levels, notch 9 gives 100 / 110
// = 0 and notch 10 gives 110 / 110 = 1; with 13 levels, notch 100 gives 1313 / 110 = 11.
TEST(PrivateRooms, SliderIndexUses110)
{
    struct Case {
        std::size_t levels;
        std::vector<std::pair<int, std::size_t>> notches; // notch -> index
    };
    for (const Case& c : std::vector<Case> {
             { 10, { { 0, 0 }, { 9, 0 }, { 10, 1 }, { 20, 1 }, { 21, 2 }, { 97, 8 }, { 98, 9 }, { 100, 9 } } },
             { 12, { { 0, 0 }, { 99, 10 }, { 100, 11 } } },
             { 13, { { 100, 11 } } },
             { 20, { { 100, 18 } } },
             { 1, { { 0, 0 }, { 50, 0 }, { 100, 0 } } },
         })
        for (auto [notch, index] : c.notches)
            EXPECT_EQ(PrivateRooms::stakeIndex(notch, c.levels), index) << c.levels << " levels, notch " << notch;
}

struct Dialog {
    explicit Dialog(int levels)
    {
        s.lobby();
        s.logIn("p1");
        std::vector<StakeRow> stakes;
        for (int i = 1; i <= levels; ++i)
            stakes.push_back({ ChipAmount(100) * i, ChipAmount(200) * i, ChipAmount(2000) * i, ChipAmount(20000) * i, false });
        // This blind has 21 digits, more than a 64-bit integer holds, so it reaches the request
        // intact only if the amount is never narrowed to a machine number.
        if (levels == 3)
            stakes.back().smallBlind = ChipAmount("123456789012345678901");
        // The stakes are stored before the dialog is built, so its first display already shows the
        // lowest level.
        s.doc->setTables(stakes);
        dialog = std::make_shared<PrivateRooms>();
        s.stage->addChild(dialog);
        s.sentRequests();
    }
    platform::TextField& field(const char* name) { return dynamic_cast<platform::TextField&>(*dialog->findDescendant(name)); }

    test::LobbyStage s;
    std::shared_ptr<PrivateRooms> dialog;
};

TEST(PrivateRooms, CreateSendsTheShownBlindAndLeavesAtOnce)
{
    struct Case {
        int levels, notch;
        const char* name;
        const char* password;
        std::string request;
    };
    // The first case covers percent-encoding and an empty password, which leaves pass out. The
    // second picks the last of three levels, (100 + 1) * 3 / 110 = 2. The third has no stake rows,
    // sends a blind of 1000 and keeps the empty name parameter.
    for (const Case& c : std::vector<Case> {
             { 3, 0, "Friday & co", "", "/management/table/createPrivateTable?id=p1&blind=100&name=Friday%20%26%20co" },
             { 3, 100, "Mine", "pa ss", "/management/table/createPrivateTable?id=p1&blind=123456789012345678901&name=Mine&pass=***" },
             { 0, 60, "", "", "/management/table/createPrivateTable?id=p1&blind=1000&name=" },
         }) {
        SCOPED_TRACE(c.request);
        Dialog d(c.levels);
        EXPECT_TRUE(d.field("passwordTxt").displayAsPassword());
        if (c.levels) {
            EXPECT_EQ(d.field("stakes").text(), "$100 / $200");
            EXPECT_EQ(d.field("minMax").text(), "$2K / $20K");
        } else {
            EXPECT_EQ(d.field("stakes").text(), "$500 / $1K"); // the art's text stays
        }
        d.dialog->showNotch(c.notch);
        d.field("roomName").setText(c.name);
        d.field("passwordTxt").setText(c.password);
        d.s.tap(*d.dialog->findDescendant("createBtn"));
        // Checked before settle, so the dialog has to leave without waiting for the server's
        // answer.
        EXPECT_EQ(d.dialog->parent(), nullptr);
        // The trace masks the password; the wire carries it.
        EXPECT_EQ(d.s.sentRequests(), (std::vector<std::string> { c.request }));
        d.s.settle();
        // Runs only for a non-empty password; the target holds the unmasked request, with the
        // space encoded as %20.
        if (*c.password)
            EXPECT_NE(d.s.admin.requests().back().target.find("&pass=pa%20ss"), std::string::npos);
    }
}

TEST(PrivateRooms, CloseSendsNothing)
{
    Dialog d(2);
    d.s.tap(*d.dialog->findDescendant("closeBtn"));
    EXPECT_EQ(d.dialog->parent(), nullptr);
    EXPECT_TRUE(d.s.sentRequests().empty());
}

}
