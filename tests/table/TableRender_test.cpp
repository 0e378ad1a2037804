/*
 * Plays part of a hand and tests single pixels of the drawn table, so that a table that draws
 * nothing is noticed without comparing whole images. The hand is built by firing house events at
 * the app, then the stage is rendered to memory at 960 x 640. One pixel must be felt and another
 * the ring of a seated player's avatar.
 */
#include "support/TableApp.h"

#include "platform/render/SoftwareCanvas.h"
#include "support/RenderHeadless.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace pelorax;
using test::TableApp;

namespace {

// A hand in the middle of play at a full table, with the local player in seat 5.
void playSomeHand(TableApp& app)
{
    app.setLocal("me", "250000");
    const char* names[] = { "", "Alice", "Bruno", "Chen", "Dmitri", "You", "Fatima", "Gus", "Hana", "Ivo" };
    const char* images[] = { "", "female0", "male1", "male4", "male3", "female2", "female4", "male5", "female3", "male0" };
    std::vector<std::tuple<int, std::string, std::string>> players;
    for (int s = 1; s <= 9; ++s) {
        if (s == 7)
            continue; // an empty seat
        std::string id = s == 5 ? "me" : "p" + std::to_string(s);
        app.profile(id, names[s], images[s], s, 0);
        // The stack grows with the square of the seat number, so each seat shows a different
        // amount: seat 3 has 9250 and seat 9 has 81250.
        players.emplace_back(s, id, std::to_string(1000 * s * s + 250));
    }
    app.join();
    app.announce(players);
    app.sitDown(5, "me", "4000");
    // The new hand lists the same stacks again, so seat 5 goes from the 4000 of sitting down to
    // 25250.
    app.newRound(players, 2);
    app.frames(20);
    app.fire(HouseEvent::PLAYER_ACTION, { { "seatNumber", 3 }, { "action", "CALL" }, { "bet", "20" }, { "betTotal", "20" } });
    app.fire(HouseEvent::PLAYER_ACTION, { { "seatNumber", 4 }, { "action", "RAISE" }, { "bet", "80" }, { "betTotal", "80" } });
    app.fire(HouseEvent::PLAYER_ACTION, { { "seatNumber", 6 }, { "action", "FOLD" } });
    app.fire(HouseEvent::PLAYER_ACTION, { { "seatNumber", 8 }, { "action", "CHECK" } });
    app.fire(HouseEvent::PLAYER_WAITING, { { "seatNumber", 5 } });
}

}

TEST(TableRender, AJoinedTableDrawsItsFeltAndSeatedPlayers)
{
    test::renderWithoutDisplay();
    TableApp app;
    playSomeHand(app);
    auto image = platform::renderStageToPixels(*app.stage, 960, 640);
    ASSERT_EQ(image.width, 960);
    // The picture is written only when this variable names a file; the checks below use the image
    // rendered above either way.
    if (const char* out = std::getenv("PELORAX_TABLE_SNAPSHOT")) {
        platform::SoftwareCanvas canvas(960, 640);
        canvas.clear(0xFF000000);
        canvas.renderer().draw(*app.stage, {});
        canvas.renderer().endFrame();
        canvas.savePng(out);
    }
    // The felt at the table's centre is green.
    auto felt = image.at(int(0.938 * 500), int(-52 + 0.938 * 330));
    // Green is in bits 8 to 15 and red in bits 16 to 23. A margin of 30 over red rules out grey
    // and white.
    EXPECT_GT(int((felt >> 8) & 0xFF), int((felt >> 16) & 0xFF) + 30);
    // A seated player's gold avatar ring is drawn at seat 1.
    auto& s1 = app.seat(1);
    // The point lies 39 units above the seat's origin. The image has the stage's own size here, so
    // the stage coordinates serve directly as pixel coordinates.
    auto ring = s1.localToGlobal({ 0, -39 });
    auto gold = image.at(int(ring.x), int(ring.y));
    EXPECT_GT(int((gold >> 16) & 0xFF), 150);
}
