#include "e2e/ClientUnderTest.h"
#include "e2e/LocalStack.h"
#include "e2e/Walk.h"

#include "app/Pelorax.h"
#include "core/Game.h"
#include "core/billing/BillingGlue.h"
#include "core/events/GiftEvent.h"
#include "core/events/HouseEvent.h"
#include "core/model/ChipAmount.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/Server.h"
#include "core/ui/UIHelpers.h"
#include "lobby/store/BuyChipsMenu.h"
#include "platform/device/Dialog.h"
#include "platform/display/TextField.h"
#include "table/GameUI.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using pelorax::Game;

using e2e::childOf;
using e2e::localPlayer;
using e2e::worldEntry;

}

// The main road: device login, the lobby, Quick Play, a seat through the buy-in dialog,
// a hand played from the action bar, a gift for the table from the gift shop, stand up,
// back to the lobby, where the chips the client shows are the balance the management API
// holds; then a chip pack bought in the chip store, validated and credited by the server.
TEST(MainRoad, LoginPlayAHandAndBackToTheLobby)
{
    std::unique_ptr<e2e::LocalStack> servers;
    try {
        servers = std::make_unique<e2e::LocalStack>();
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    e2e::ClientUnderTest client(*servers, e2e::snapshotFolder("main-road"));

    // Device login through the Graph stand-in, which approves the code after a moment.
    ASSERT_TRUE(client.waitFor("login-page", [&] { return client.shown("loginBtn") != nullptr; })) << client.report();
    client.snapshot("login-page");
    ASSERT_TRUE(client.tap("loginBtn"));
    ASSERT_TRUE(client.waitFor("device-login", [&] { return !platform::Dialog::openDialogs().empty(); }, 10)) << client.report();
    client.snapshot("device-login");
    ASSERT_TRUE(client.waitFor("lobby", [&] { return client.shown("playNow") != nullptr; }, 30)) << client.report();
    client.run(1);
    client.snapshot("lobby-offers");
    client.dismissLobbyOffers();
    client.snapshot("lobby");

    // Quick Play finds a table at the player's stake and joins it. Until the lobby has taken
    // in its first table list there is no stake to choose, and the button only says so.
    ASSERT_TRUE(client.waitFor("stake-list", [&] { return !client.document().getTables().empty(); }, 30)) << client.report();
    ASSERT_TRUE(client.tap("playNow"));
    ASSERT_TRUE(client.waitFor("table", [&] { return client.document().getGameUI() && client.shown("sitBtn"); }, 30))
        << client.report();
    client.run(1);
    client.snapshot("table");

    // The hands are followed from before the seat is taken, so that the first hand dealt to
    // us is never missed: a hand dealt to us, in which we acted, ends with its winners.
    bool dealt = false, over = false;
    int actions = 0, actedThisHand = 0;
    auto& server = Game::getInstance()->getServer();
    auto onDealt = server.addEventListener(pelorax::HouseEvent::GAMEROUND_HAND_DEALT, [&](platform::Event&) {
        dealt = true;
        actedThisHand = 0;
    });
    auto onWinners = server.addEventListener(pelorax::HouseEvent::GAMEROUND_WINNERS, [&](platform::Event&) {
        over = over || (dealt && actedThisHand > 0);
        dealt = false;
    });

    // A free seat, the buy-in dialog, and the seat is ours.
    ASSERT_TRUE(client.tap("sitBtn"));
    ASSERT_TRUE(client.waitFor("buy-in", [&] { return client.shown("buyinBtn") != nullptr; }, 10)) << client.report();
    client.snapshot("buy-in");
    ASSERT_TRUE(client.tap("buyinBtn"));
    ASSERT_TRUE(client.waitFor("seated", [&] { return localPlayer().getSeatNumber() > 0; }, 20)) << client.report();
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

    // One whole hand from the action bar: at each of our turns (the only time the bar offers
    // its buttons) Check, or Call, or whatever else the bar offers but Fold, until the
    // winners of a hand we played.
    ASSERT_TRUE(client.waitFor("hand", [&] {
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
            if (client.tap("ytBtn" + std::to_string(chosen))) {
                ++actions;
                ++actedThisHand;
            }
        }
        return over;
    }, 120)) << client.report();
    EXPECT_GT(actions, 0);
    client.run(2);
    client.snapshot("hand-over");

    // The account's chips as the management API holds them ("" when it does not answer).
    auto token = server.getLoginToken();
    auto playerId = localPlayer().getId();
    auto accountChips = [&] {
        auto profile = servers->management("GET", "management/profile/" + playerId, token);
        return profile.is_object() ? profile.value("chips", std::string()) : std::string();
    };

    // A gift for the whole table from the gift shop: priced for each other player seated,
    // charged to the account by the dealer, and sent back to the table, where it lands in
    // the recipients' gift slots.
    auto beforeGift = accountChips();
    ASSERT_FALSE(beforeGift.empty());
    const char* giftItem = "premLager";
    constexpr int giftId = 3;
    auto giftPrice = worldEntry("gifts", "giftID", giftId);
    ASSERT_TRUE(giftPrice.is_object()) << "no gift " << giftId << " in the world";
    pelorax::ChipAmount price(giftPrice.value("price", std::string()));
    nlohmann::json sent;
    auto onGiftAll = server.on<pelorax::GiftEvent>(pelorax::GiftEvent::GIFTALL_RECEIVED, [&](pelorax::GiftEvent& e) {
        if (e.data.is_object() && e.data.value("playerId", std::string()) == playerId)
            sent = e.data;
    });
    ASSERT_TRUE(client.tap("giftAllBtn"));
    ASSERT_TRUE(client.waitFor("gift-shop", [&] { return client.shown(giftItem) != nullptr; }, 10)) << client.report();
    client.run(0.5);
    client.snapshot("gift-shop");
    int others = client.document().getGameUI()->numPlayersInRoom() - 1;
    ASSERT_GT(others, 0);
    auto priceText = std::dynamic_pointer_cast<platform::TextField>(childOf(client.shown(giftItem), "defaultPrice"));
    ASSERT_NE(priceText, nullptr);
    EXPECT_EQ(priceText->text(), pelorax::UIHelpers::numberToDollarString(pelorax::ChipAmount(price * others)));
    ASSERT_TRUE(client.tap(childOf(client.shown(giftItem), "buy")));
    ASSERT_TRUE(client.waitFor("gift-sent", [&] { return sent.is_object(); }, 10)) << client.report();
    ASSERT_TRUE(sent["recipientPlayerIds"].is_array());
    auto recipients = static_cast<int>(sent["recipientPlayerIds"].size());
    EXPECT_EQ(recipients, others);
    EXPECT_EQ(sent.value("giftId", 0), giftId);
    // The shop has closed; each recipient's slot shows the gift once its flight is over.
    auto landed = [&] {
        int count = 0;
        for (int slot = 0; slot < 9; ++slot) {
            auto shownSlot = std::dynamic_pointer_cast<platform::MovieClip>(client.shown("giftItem" + std::to_string(slot)));
            if (shownSlot && shownSlot->currentFrame() == giftId && shownSlot->alpha() >= 1)
                ++count;
        }
        return count;
    };
    ASSERT_TRUE(client.waitFor("gift-landed", [&] { return landed() == recipients; }, 10)) << landed() << " of " << recipients << client.report();
    EXPECT_EQ(client.shown(giftItem), nullptr);
    client.snapshot("gift-landed");
    EXPECT_EQ(pelorax::ChipAmount(accountChips()), pelorax::ChipAmount(beforeGift) - price * recipients);

    // Stand up and go back to the lobby through the table menu.
    ASSERT_TRUE(client.tap("menuBtn"));
    client.run(0.6);
    ASSERT_TRUE(client.tap("standUpBtn"));
    ASSERT_TRUE(client.waitFor("stood-up", [&] { return localPlayer().getSeatNumber() <= 0; }, 20)) << client.report();
    client.run(0.6);
    client.snapshot("stood-up");
    if (!client.tap("lobbyBtn")) {
        ASSERT_TRUE(client.tap("menuBtn"));
        client.run(0.6);
        ASSERT_TRUE(client.tap("lobbyBtn"));
    }
    ASSERT_TRUE(client.waitFor("back-in-lobby", [&] { return !client.document().getGameUI() && client.shown("playNow"); }, 20))
        << client.report();
    client.dismissLobbyOffers();

    // What the client shows is what the server holds, once the profile has come back.
    std::string held;
    ASSERT_TRUE(client.waitFor("balance", [&] {
        held = accountChips();
        return !held.empty() && pelorax::ChipAmount(held) == localPlayer().getBigChips();
    })) << "server " << held << ", client " << localPlayer().getBigChips() << client.report();
    EXPECT_EQ(client.text("userCredits"), pelorax::UIHelpers::numberToDollarString(pelorax::ChipAmount(held)));
    client.snapshot("lobby-after");

    // A chip pack from the chip store of the player strip: the store's confirmation, the
    // purchase signed with the store key, its validation by the server, which credits the
    // pack's chips to the account once; the client then shows the new balance.
    auto beforePurchase = pelorax::ChipAmount(held);
    ASSERT_TRUE(client.tap("buyChipsBtn"));
    ASSERT_TRUE(client.waitFor("chip-store", [&] {
        auto* store = client.document().getBuyChipsMenu();
        return store && store->buttonsEnabled() && client.shown("buyPack1");
    }, 15)) << client.report();
    client.run(0.5);
    client.snapshot("chip-store");
    ASSERT_FALSE(pelorax::BuyChipsMenu::mobilePacks().empty());
    auto code = pelorax::BuyChipsMenu::mobilePacks().front().code;
    auto pack = worldEntry("chipPackages", "code", code);
    ASSERT_TRUE(pack.is_object() && pack["chips"].is_number_integer()) << "no pack " << code << " in the world";
    pelorax::ChipAmount packChips(pack["chips"].get<std::int64_t>());
    auto caption = pack.value("caption", std::string());
    auto chipVal = std::dynamic_pointer_cast<platform::TextField>(childOf(client.shown("buyPack1"), "chipVal"));
    ASSERT_NE(chipVal, nullptr);
    EXPECT_EQ(chipVal->text(), caption.substr(0, caption.find('|')));
    ASSERT_TRUE(client.tap(childOf(client.shown("buyPack1"), "buyNow")));
    std::shared_ptr<platform::Dialog> confirmation;
    ASSERT_TRUE(client.waitFor("purchase-confirmation", [&] {
        for (auto& dialog : platform::Dialog::openDialogs())
            if (dialog->title() == "Confirm purchase")
                confirmation = dialog;
        return confirmation != nullptr;
    }, 10)) << client.report();
    client.snapshot("purchase-confirmation");
    ASSERT_TRUE(confirmation->press("Buy"));
    // The purchase's alert, then the server's answer; each is dismissed once seen.
    auto alertStarting = [&](const std::string& start) -> std::shared_ptr<platform::Dialog> {
        for (auto& dialog : platform::Dialog::openDialogs())
            if (dialog->text().rfind(start, 0) == 0)
                return dialog;
        return nullptr;
    };
    for (auto [step, start] : { std::pair { "purchase-made", "You have successfully purchased your chip package." },
             std::pair { "purchase-validated", "Your purchase has been validated." } }) {
        ASSERT_TRUE(client.waitFor(step, [&] { return alertStarting(start) || alertStarting("Your purchase could not"); }, 20))
            << client.report();
        ASSERT_NE(alertStarting(start), nullptr) << client.report();
        client.snapshot(step);
        alertStarting(start)->press("OK");
    }
    EXPECT_TRUE(platform::Dialog::openDialogs().empty()) << client.report();
    ASSERT_TRUE(client.waitFor("balance-after-purchase", [&] {
        held = accountChips();
        return !held.empty() && pelorax::ChipAmount(held) == beforePurchase + packChips && localPlayer().getBigChips() == pelorax::ChipAmount(held);
    })) << "server " << held << ", client " << localPlayer().getBigChips() << ", before " << beforePurchase << " + " << packChips << client.report();
    ASSERT_TRUE(client.tap("closeShopBtn"));
    ASSERT_TRUE(client.waitFor("chip-store-closed", [&] { return !client.document().getBuyChipsMenu(); }, 5)) << client.report();
    client.run(0.5);
    // Credited once: the answered purchase is consumed, so no later start validates it again.
    EXPECT_TRUE(client.document().getBillingGlue().billing().getPurchases().empty());
    EXPECT_EQ(pelorax::ChipAmount(accountChips()), beforePurchase + packChips);
    EXPECT_EQ(client.text("userCredits"), pelorax::UIHelpers::numberToDollarString(pelorax::ChipAmount(beforePurchase + packChips)));
    client.snapshot("lobby-after-purchase");
}
