#include "e2e/ClientUnderTest.h"
#include "e2e/LocalStack.h"
#include "e2e/Walk.h"

#include "app/Pelorax.h"
#include "core/Game.h"
#include "core/model/ChipAmount.h"
#include "core/model/PlayerObject.h"
#include "core/server/Server.h"
#include "core/ui/UIHelpers.h"
#include "roulette/Roulette37Field.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The roulette from the lobby: a chip chosen, a stake on a number and one on a dozen, the
// spin, the wheel and the result, the balance shown equal to what the management API holds,
// and back to the lobby.
TEST(Walk, Roulette)
{
    std::unique_ptr<e2e::LocalStack> servers;
    try {
        servers = std::make_unique<e2e::LocalStack>();
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    e2e::ClientUnderTest client(*servers, e2e::snapshotFolder("roulette"));

    ASSERT_TRUE(client.logInToLobby()) << client.report();
    ASSERT_TRUE(client.waitFor(
        "roulette-offered", [&] { return client.shown("rouletteBtn") != nullptr; }, 20))
        << client.report();
    client.snapshot("lobby");

    ASSERT_TRUE(client.tap("rouletteBtn"));
    ASSERT_TRUE(client.waitFor(
        "roulette", [&] { return client.shown("mcField") && client.shown("btnBet0"); }, 20))
        << client.report();
    client.run(0.5);
    client.snapshot("roulette");

    ASSERT_TRUE(client.tap("btnBet0"));
    // The cells are transparent hot spots over the drawn field: a finger on the middle of each.
    auto field = std::dynamic_pointer_cast<pelorax::Roulette37Field>(client.shown("mcField"));
    ASSERT_TRUE(field);
    for (auto* name : { "combo17", "combo1_2_3_4_5_6_7_8_9_10_11_12" }) {
        auto box = field->getCell(name)->getBounds(nullptr);
        double x = box.x + box.width / 2, y = box.y + box.height / 2;
        ASSERT_EQ(client.stage().objectUnder(x, y), field->getCell(name).get()) << name;
        client.stage().pointerMove(x, y);
        client.stage().pointerDown(x, y);
        client.stage().pointerUp(x, y);
    }
    ASSERT_TRUE(client.waitFor(
        "staked", [&] { return client.shown("btnSpin") != nullptr; }, 5))
        << client.report();
    EXPECT_EQ(client.text("txtBet"), "$200");
    client.run(0.7);
    client.snapshot("staked");

    ASSERT_TRUE(client.tap("btnSpin"));
    ASSERT_TRUE(client.waitFor(
        "wheel", [&] { return client.shown("mcMicroscope") != nullptr; }, 40))
        << client.report();
    client.run(1.5);
    client.snapshot("result");
    ASSERT_TRUE(client.waitFor(
        "next-round", [&] { return client.shown("btnRepeat") != nullptr; }, 30))
        << client.report();
    client.snapshot("next-round");

    // What the roulette shows is what the server holds.
    auto& server = pelorax::Game::getInstance()->getServer();
    auto held = servers->management("GET", "management/profile/" + e2e::localPlayer().getId(), server.getLoginToken());
    ASSERT_TRUE(held.is_object()) << held.dump();
    auto chips = pelorax::ChipAmount(held.value("chips", std::string("0")));
    EXPECT_EQ(e2e::localPlayer().getBigChips(), chips);
    EXPECT_EQ(client.text("userCredits"), pelorax::UIHelpers::numberToDollarString(chips));

    ASSERT_TRUE(client.tap("btnLobby"));
    ASSERT_TRUE(client.waitFor(
        "back-in-lobby", [&] { return client.shown("rouletteBtn") && !client.shown("mcField"); }, 20))
        << client.report();
    client.snapshot("lobby-after");
}
