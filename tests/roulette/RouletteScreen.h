#pragma once
#include "core/model/ChipAmount.h"
#include "support/LobbyStage.h"
#include "support/TableSoundLog.h"

#include "localserver/http/RouletteGame.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace pelorax {
class Controls;
class Roulette37Field;
class RouletteGameUI;
}

namespace test {

// The roulette screen opened from the lobby of a signed-in player, on a screen of a chosen
// size and density, against stand-ins of the management API and the table host whose
// roulette answers as the local servers' does. Time moves only when the test moves it.
struct RouletteScreen {
    struct Options {
        int width = 960;
        int height = 640;
        double dpi = 160;
        std::string chips = "10000";
        // The enter reply; the local servers' when null.
        nlohmann::json enter = nullptr;
    };
    RouletteScreen();
    explicit RouletteScreen(Options options);
    ~RouletteScreen();

    pelorax::RouletteGameUI* ui() const;
    pelorax::Roulette37Field& field() const;
    pelorax::Controls& controls() const;
    platform::DisplayObject& child(const std::string& name) const;
    std::string text(const std::string& field) const;
    bool shown(const std::string& name) const;

    void chooseChip(int index);
    // Taps a cell or racetrack spot of the field.
    void tapCell(const std::string& name);
    void tap(const std::string& name);
    // Scripts the spin reply for the stakes on the table and this winning number (as the
    // local servers settle it), with the balance after it in `player` unless told not to.
    nlohmann::json scriptSpin(int lucky, bool withPlayer = true);
    // Moves time on in display updates until the round is over (at most a minute).
    bool finishRound();
    // The bodies of the spin requests sent so far.
    std::vector<nlohmann::json> spinRequests() const;
    // How many requests went to the roulette's endpoints.
    std::size_t rouletteRequests() const;
    pelorax::ChipAmount balance();

    localserver::RouletteGame game;
    LobbyStage s;
    TableSoundLog sounds;
};

}
