#include "e2e/ClientUnderTest.h"
#include "e2e/LocalStack.h"

#include "core/Game.h"
#include "core/Pelorax.h"
#include "core/events/HouseEvent.h"
#include "core/model/ChipAmount.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/Server.h"
#include "core/ui/UIHelpers.h"
#include "platform/device/Dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using pelorax::Game;

std::string snapshotFolder()
{
    const char* folder = std::getenv("PELORAX_E2E_SNAPSHOTS");
    return folder ? folder : "";
}

std::string openDialogs()
{
    std::string out;
    for (auto& d : platform::Dialog::openDialogs())
        out += "[" + d->title() + ": " + d->text() + "] ";
    return out;
}

pelorax::PlayerObject& localPlayer() { return *Game::getInstance()->getPlayerStore().getLocalPlayer(); }

// Closes what the lobby offers after a login (daily bonus, buddy and news pop-ups, alerts)
// until nothing of the kind has been shown for a second.
void dismissLobbyOffers(e2e::ClientUnderTest& client)
{
    double quiet = 0;
    for (int round = 0; round < 60 && quiet < 1.0; ++round) {
        bool closed = false;
        for (auto& dialog : platform::Dialog::openDialogs()) {
            dialog->press(dialog->buttons().size() - 1);
            closed = true;
        }
        for (auto name : { "skipBtn", "okBtn", "closeBtn", "cancelBtn" })
            if (client.tap(name))
                closed = true;
        client.run(0.25);
        quiet = closed ? 0 : quiet + 0.25;
    }
}

}

// The main road: device login, the lobby, Quick Play, a seat through the buy-in dialog,
// a hand played from the action bar, stand up, back to the lobby; then the chips the
// client shows are the balance the management API holds.
TEST(MainRoad, LoginPlayAHandAndBackToTheLobby)
{
    std::unique_ptr<e2e::LocalStack> servers;
    try {
        servers = std::make_unique<e2e::LocalStack>();
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    e2e::ClientUnderTest client(*servers, snapshotFolder());

    // Device login through the Graph stand-in, which approves the code after a moment.
    ASSERT_TRUE(client.waitFor("login-page", [&] { return client.shown("loginBtn") != nullptr; })) << openDialogs();
    client.snapshot("login-page");
    ASSERT_TRUE(client.tap("loginBtn"));
    ASSERT_TRUE(client.waitFor("device-login", [&] { return !platform::Dialog::openDialogs().empty(); }, 10));
    client.snapshot("device-login");
    ASSERT_TRUE(client.waitFor("lobby", [&] { return client.shown("playNow") != nullptr; }, 30)) << openDialogs();
    client.run(1);
    client.snapshot("lobby-offers");
    dismissLobbyOffers(client);
    client.snapshot("lobby");

    // Quick Play finds a table at the player's stake and joins it.
    ASSERT_TRUE(client.tap("playNow"));
    ASSERT_TRUE(client.waitFor("table", [&] { return client.document().getGameUI() && client.shown("sitBtn"); }, 30))
        << openDialogs();
    client.run(1);
    client.snapshot("table");

    // A free seat, the buy-in dialog, and the seat is ours.
    ASSERT_TRUE(client.tap("sitBtn"));
    ASSERT_TRUE(client.waitFor("buy-in", [&] { return client.shown("buyinBtn") != nullptr; }, 10)) << openDialogs();
    client.snapshot("buy-in");
    ASSERT_TRUE(client.tap("buyinBtn"));
    ASSERT_TRUE(client.waitFor("seated", [&] { return localPlayer().getSeatNumber() > 0; }, 20)) << openDialogs();
    client.run(1);
    client.snapshot("seated");

    // Hostile table messages on the table's key and on the player's private key: the
    // client drops them and goes on with the real game.
    auto& channel = Game::getInstance()->getServer().getTableChannel();
    std::string deep(20000, '[');
    std::vector<std::string> hostile { "not json {", "[1,2,3]", "{\"eventName\":5}", "{\"eventName\":\"NewGameRound\",\"players\":\"x\"}",
        "{\"eventName\":\"GameRoundWinners\",\"winners\":[{\"seatNumber\":99,\"amount\":\"-1e400\"}]}",
        "{\"eventName\":\"PrivateHandDealt\",\"cards\":[{\"suit\":\"\\u0000\"}]}",
        "{\"eventName\":\"ChatMessage\",\"message\":\"\xff\xfe<b>\",\"playerId\":null}",
        "{\"eventName\":\"GameRoundAction\",\"seatNumber\":-2147483648,\"bet\":\"99999999999999999999999999999\"}", deep };
    ASSERT_TRUE(client.publishToClients(channel.tableKey(), hostile));
    ASSERT_TRUE(client.publishToClients(channel.privateKey(), hostile));
    client.run(1);
    ASSERT_NE(client.document().getGameUI(), nullptr);
    EXPECT_GT(localPlayer().getSeatNumber(), 0);

    // One whole hand from the action bar: the hand dealt to us, then at each of our turns
    // Check, or Call, or whatever else the bar offers but Fold, until the winners.
    bool dealt = false, over = false;
    int actions = 0;
    auto& server = Game::getInstance()->getServer();
    auto onDealt = server.addEventListener(pelorax::HouseEvent::GAMEROUND_HAND_DEALT, [&](platform::Event&) { dealt = true; });
    auto onWinners = server.addEventListener(pelorax::HouseEvent::GAMEROUND_WINNERS, [&](platform::Event&) { over = dealt; });
    ASSERT_TRUE(client.waitFor("hand", [&] {
        if (!dealt)
            return false;
        bool offered = false;
        for (int place = 0; place <= 4; ++place)
            offered = offered || client.shown("ytBtn" + std::to_string(place));
        if (!offered)
            return over;
        // Let the bar finish coming in before reading and pressing it.
        client.run(0.5);
        int chosen = -1;
        for (int place = 4; place >= 1 && chosen < 0; --place) {
            auto caption = client.text("ytText" + std::to_string(place));
            if (client.shown("ytBtn" + std::to_string(place)) && (caption.rfind("Check", 0) == 0 || caption.rfind("Call", 0) == 0))
                chosen = place;
        }
        for (int place = 1; place <= 4 && chosen < 0; ++place)
            if (client.shown("ytBtn" + std::to_string(place)))
                chosen = place;
        if (chosen >= 0) {
            if (actions == 0)
                client.snapshot("our-turn");
            if (client.tap("ytBtn" + std::to_string(chosen)))
                ++actions;
        }
        return over;
    }, 120)) << openDialogs();
    EXPECT_GT(actions, 0);
    client.run(2);
    client.snapshot("hand-over");

    // Stand up and go back to the lobby through the table menu.
    ASSERT_TRUE(client.tap("menuBtn"));
    client.run(0.6);
    ASSERT_TRUE(client.tap("standUpBtn"));
    ASSERT_TRUE(client.waitFor("stood-up", [&] { return localPlayer().getSeatNumber() <= 0; }, 20));
    client.run(0.6);
    client.snapshot("stood-up");
    if (!client.tap("lobbyBtn")) {
        ASSERT_TRUE(client.tap("menuBtn"));
        client.run(0.6);
        ASSERT_TRUE(client.tap("lobbyBtn"));
    }
    ASSERT_TRUE(client.waitFor("back-in-lobby", [&] { return !client.document().getGameUI() && client.shown("playNow"); }, 20))
        << openDialogs();
    dismissLobbyOffers(client);

    // What the client shows is what the server holds, once the profile has come back.
    auto token = Game::getInstance()->getServer().getLoginToken();
    auto playerId = localPlayer().getId();
    std::string held;
    ASSERT_TRUE(client.waitFor("balance", [&] {
        auto profile = servers->management("GET", "management/profile/" + playerId, token);
        held = profile.is_object() ? profile.value("chips", std::string()) : std::string();
        return !held.empty() && pelorax::ChipAmount(held) == localPlayer().getBigChips();
    })) << "server " << held << ", client " << localPlayer().getBigChips();
    EXPECT_EQ(client.text("userCredits"), pelorax::UIHelpers::numberToDollarString(pelorax::ChipAmount(held)));
    client.snapshot("lobby-after");
}
