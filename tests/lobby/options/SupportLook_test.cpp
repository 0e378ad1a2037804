/*
 * Draws the support forms, the private tables, the ticker and the carousel at two screen widths,
 * checks that their main parts lie on the screen and saves a picture of each state. Look sets up a
 * signed-in lobby for one width. Each piece is added to the stage, measured, saved and mostly
 * removed again before the next, so that the pictures do not cover each other. Table lists and
 * ticker messages are fed in as server events instead of being awaited from a host.
 */
#include "support/LookStage.h"

#include "core/events/GameEvent.h"
#include "core/server/Server.h"
#include "lobby/home/OtherPokerGames.h"
#include "lobby/home/TickerMsgBoard.h"
#include "lobby/options/HelpSupport.h"
#include "lobby/options/ReportPlayer.h"
#include "lobby/tables/PrivatePage.h"
#include "lobby/tables/PrivateRoomMC.h"
#include "lobby/tables/PrivateRooms.h"
#include "platform/display/TextField.h"
#include "platform/render/Window.h"
#include "support/RenderHeadless.h"
#include "support/SnapshotPath.h"

#include <gtest/gtest.h>

using namespace pelorax;
using nlohmann::json;

namespace {

// The lobby of a signed-in player at this width, drawn headless.
struct Look : test::LookStage {
    explicit Look(int screenWidth)
        : LookStage(screenWidth, "lobby")
        , width(screenWidth)
    {
        s.doc->addUserArea();
        s.lobby();
        s.logIn("p1");
        s.settle();
    }
    void save(const std::string& name)
    {
        // The width is part of the name, as in support-ticket-960, so the second round does not
        // overwrite the pictures of the first.
        saveSnapshot(name + "-" + std::to_string(width));
    }
    // The named parts lie inside what the screen shows.
    void onScreen(const platform::DisplayObjectContainer& clip, std::initializer_list<const char*> names)
    {
        // Left and right limits come from the stage, since they change with the width; top and
        // bottom are fixed at 0 and 640.
        auto visible = s.stage->visibleBounds();
        for (auto* name : names) {
            auto part = clip.findDescendant(name);
            // A missing part ends this helper only. The calling test goes on, but is marked as
            // failed.
            ASSERT_TRUE(part) << name;
            auto box = part->getBounds(nullptr);
            EXPECT_GE(box.x, visible.x) << name << " at " << width;
            EXPECT_LE(box.right(), visible.right()) << name << " at " << width;
            EXPECT_GE(box.y, 0) << name;
            EXPECT_LE(box.bottom(), 640) << name;
        }
    }
    void clear(const std::shared_ptr<platform::DisplayObject>& shown) { s.stage->removeChild(shown.get()); }

    int width;
};

}

TEST(SupportLook, FormsPrivateTablesTickerAndCarouselDrawFinishedAtBothWidths)
{
    for (int width : { 960, 1136 }) {
        Look look(width);
        auto ticket = HelpSupport::open();
        ticket->field("email")->setText("sam@pelorax");
        // The address has no last part, so sending stops at the check and brings up the error
        // line, which is measured and drawn with the rest.
        ticket->onSend();
        look.onScreen(*ticket, { "email", "category", "subject", "question", "submit", "closeBtn", "errorMsg" });
        look.save("support-ticket");
        look.s.tap(*ticket->findDescendant("dropDown"));
        // Long enough for the list to finish sliding, so the picture shows it fully open.
        look.s.advance(700);
        look.save("support-ticket-list");
        look.clear(ticket);

        auto report = ReportPlayer::open("1002");
        look.onScreen(*report, { "playerImg", "playerName", "email", "category", "notes", "reportBtn", "closeBtn" });
        look.s.tap(*report->findDescendant("dropDown"));
        look.s.advance(700);
        look.save("support-report-list");
        look.clear(report);

        auto page = std::make_shared<PrivatePage>();
        page->setX(200);
        page->setY(150);
        look.s.stage->addChild(page);
        // No private table: the page says so, on one line within its box.
        look.s.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_PRIVATETABLES, { { "privateTables", json::array() } }));
        auto empty = page->getChildByName<platform::TextField>("empty");
        ASSERT_TRUE(empty && empty->visible());
        EXPECT_LE(empty->textWidth(), empty->width());
        look.save("private-page-empty");
        json tables = json::array();
        // Nine rows with growing values: the last is "Private room 9" with 8 players and blinds of
        // 4500 and 9000. Rows 0, 3 and 6 have a password, so both kinds of row are drawn.
        for (int i = 0; i < 9; ++i)
            tables.push_back({ { "tableId", "p" + std::to_string(i) }, { "name", "Private room " + std::to_string(i + 1) }, { "numPlayers", i },
                { "smallBlind", 500 * (i + 1) }, { "bigBlind", 1000 * (i + 1) }, { "minBuyIn", 20000 }, { "maxBuyIn", 200000 },
                { "password", i % 3 == 0 } });
        look.s.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_PRIVATETABLES, { { "privateTables", tables } }));
        look.onScreen(*page, { "refresh", "createRoom", "scroller" });
        look.save("private-page");
        look.s.tap(*page->getList()->findDescendant("gotoRoom"));
        look.save("private-details");
        look.clear(page);

        // The stakes are given to the document before the dialog is built, and the dialog's stakes
        // and minMax parts are then measured.
        look.s.doc->setTables({ { 500, 1000, 20000, 200000, false }, { 1000, 2000, 40000, 400000, false } });
        auto dialog = std::make_shared<PrivateRooms>();
        look.s.stage->addChild(dialog);
        look.onScreen(*dialog, { "roomName", "passwordTxt", "handle", "stakes", "minMax", "createBtn", "closeBtn" });
        look.save("private-create");
        look.clear(dialog);

        auto ticker = std::make_shared<TickerMsgBoard>();
        ticker->setY(606);
        look.s.stage->addChild(ticker);
        ticker->setTickerData();
        // Lets whatever setTickerData() started finish before the messages arrive by event.
        look.s.settle();
        look.s.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_TICKERDATA,
            json::parse(R"({"MobileTickerMessages":[{"msg":"Welcome to the tables!"},{"msg":"VIP tables open at $1K blinds."}]})")));
        auto carousel = std::make_shared<OtherPokerGames>();
        carousel->setX(260);
        carousel->setY(380);
        look.s.stage->addChild(carousel);
        look.onScreen(*carousel, { "slideLeft", "slideRight", "firstGameBtn" });
        // Moves the time on before the picture. Ticker and carousel stay on the stage, as they are
        // the last of the round and the next width starts with a new Look.
        look.s.advance(1500);
        look.save("ticker-carousel");
    }
}
