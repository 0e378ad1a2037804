/*
 * Opens the roulette on a lobby stage and gives tests handles on it by name. The constructor
 * scripts the replies, signs in, enters the lobby and switches the document to the roulette.
 * Lookups then run through ui() and child(), and the tap helpers hand what they find to the stage.
 * A spin takes scriptSpin(), a tap on the spin button and finishRound(), in that order.
 */
#include "RouletteScreen.h"

#include "core/model/PlayerObject.h"
#include "platform/device/Screen.h"
#include "platform/display/TextField.h"
#include "roulette/Controls.h"
#include "roulette/Roulette37Field.h"
#include "roulette/RouletteGameUI.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace test {

using namespace pelorax;
using json = nlohmann::json;

RouletteScreen::RouletteScreen()
    : RouletteScreen(Options {})
{
}

RouletteScreen::RouletteScreen(Options o)
    : s(o.width, o.height)
{
    // The main screen is shared state, so size and density are set before the roulette is built,
    // matching the stage's own size.
    platform::Screen::mainScreen().set(o.width, o.height, o.dpi);
    s.logIn();
    s.profile({ { "playerId", "p1" }, { "playerName", "Ada" }, { "chips", o.chips } });
    s.tableHttps.reply("/roulette/enter", (o.enter.is_null() ? game.enterReply() : o.enter).dump());
    s.admin.reply("/management/profile/p1", json { { "playerId", "p1" }, { "playerName", "Ada" }, { "chips", o.chips } }.dump());
    s.lobby();
    s.doc->setModeGame({ { "game", "roulette" } });
    s.settle();
}

RouletteScreen::~RouletteScreen() = default;

RouletteGameUI* RouletteScreen::ui() const
{
    // Null once the document holds no roulette, which finishRound() checks for; child() needs the
    // screen to be up.
    for (auto& c : s.doc->children())
        if (auto* r = dynamic_cast<RouletteGameUI*>(c.get()))
            return r;
    return nullptr;
}

Roulette37Field& RouletteScreen::field() const { return dynamic_cast<Roulette37Field&>(child("mcField")); }

Controls& RouletteScreen::controls() const { return dynamic_cast<Controls&>(child("mcControls")); }

platform::DisplayObject& RouletteScreen::child(const std::string& name) const
{
    auto found = ui()->findDescendant(name);
    if (!found)
        throw std::runtime_error("no " + name);
    return *found;
}

std::string RouletteScreen::text(const std::string& field) const
{
    return dynamic_cast<platform::TextField&>(child(field)).text();
}

bool RouletteScreen::shown(const std::string& name) const { return child(name).visible(); }

void RouletteScreen::chooseChip(int index) { s.tap(*controls().btnBet(static_cast<std::size_t>(index))); }

void RouletteScreen::tapCell(const std::string& name) { s.tap(*field().getCell(name)); }

void RouletteScreen::tap(const std::string& name) { s.tap(child(name)); }

json RouletteScreen::scriptSpin(int lucky, bool withPlayer)
{
    // The stakes are read at this moment, so the call belongs after staking and before the tap on
    // spin.
    std::vector<std::pair<int, std::int64_t>> bets;
    for (auto& [id, amount] : ui()->gameState().bets)
        bets.emplace_back(static_cast<int>(id), static_cast<std::int64_t>(amount));
    auto outcome = game.settle(bets, lucky);
    // The balance still includes the stakes here: 10000 with a stake of 100 and a win of 3600
    // gives 13500.
    auto after = static_cast<std::int64_t>(balance()) - outcome.stake + outcome.win;
    json reply = { { "lucky", lucky }, { "k", 0 }, { "occupation", 37 }, { "stake", std::to_string(outcome.stake) },
        { "win", std::to_string(outcome.win) }, { "played", outcome.played } };
    if (withPlayer)
        reply["player"] = { { "playerId", "p1" }, { "balance", std::to_string(after) } };
    s.tableHttps.reply("/roulette/spin", reply.dump());
    return reply;
}

bool RouletteScreen::finishRound()
{
    // At most 24 * 60 = 1440 frames, with answers let in after each; a screen that has gone also
    // counts as finished.
    for (int i = 0; i < 24 * 60; ++i) {
        s.frames(1);
        s.settle();
        if (!ui() || !ui()->spinUnderWay())
            return true;
    }
    return false;
}

std::vector<json> RouletteScreen::spinRequests() const
{
    std::vector<json> out;
    // A body that is not JSON becomes a discarded value instead of throwing, so the entry count
    // still matches the requests.
    for (auto& r : s.tableHttps.requests())
        if (r.path == "/roulette/spin")
            out.push_back(json::parse(r.body, nullptr, false));
    return out;
}

std::size_t RouletteScreen::rouletteRequests() const
{
    auto all = s.tableHttps.requests();
    return std::count_if(all.begin(), all.end(), [](auto& r) { return r.path.rfind("/roulette/", 0) == 0; });
}

ChipAmount RouletteScreen::balance() { return s.player().getBigChips(); }

}
