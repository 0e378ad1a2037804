#pragma once
#include "app/Pelorax.h"
#include "core/Game.h"
#include "core/events/HouseEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/model/Table.h"
#include "core/server/Server.h"
#include "platform/net/AmqpConnection.h"
#include "support/DeviceSandbox.h"
#include "support/HeadlessStage.h"
#include "support/NetSilentPort.h"
#include "table/GameUI.h"
#include "table/Seat.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace test {

// The document class on a headless stage, on the manual clock, with a table screen for a
// joined table. Table events are fired on the server link as the table channel fires
// them. The visit's broker connection goes to `broker` when given (a broker test), else
// to a local port that takes the connection and never answers, so that nothing is sent
// and the link stays up.
struct TableApp : HeadlessStage {
    DeviceSandbox sandbox;
    NetSilentPort silentBroker;
    std::shared_ptr<pelorax::Pelorax> doc;
    // How often the table was left (TABLE_LEFT).
    int left { 0 };
    std::vector<platform::Subscription> subscriptions;

    explicit TableApp(std::optional<platform::AmqpConnection::Params> broker = std::nullopt, int screenW = 960, int screenH = 640);
    ~TableApp();

    pelorax::Game& game() { return *pelorax::Game::getInstance(); }
    pelorax::Server& server() { return game().getServer(); }
    pelorax::PlayerStore& store() { return game().getPlayerStore(); }
    pelorax::PlayerObject& local() { return *store().getLocalPlayer(); }

    // A table with these stakes. join makes it the current one (the visit begins and is
    // answered, so the keep-alive ticks slowly) and builds the table screen for it.
    static std::shared_ptr<pelorax::Table> makeTable(const std::string& smallBlind = "10", const std::string& minBuyIn = "100",
        const std::string& maxBuyIn = "1005", bool sitPassword = false);
    pelorax::GameUI& join(std::shared_ptr<pelorax::Table> table = makeTable(), const std::string& roomType = "holdem");
    pelorax::GameUI* screen() const { return doc->getGameUI(); }
    pelorax::Seat& seat(int number) const;

    // The local player, known by id and chips.
    void setLocal(const std::string& id, const std::string& chips);
    // A profile as the management API gives it, handed to that player.
    void profile(const std::string& id, const std::string& name, const std::string& image = "", int level = 3, int country = 0,
        const std::string& facebookId = "");

    // Fires a table event on the server link.
    void fire(std::string_view type, nlohmann::json data);
    // "GameTableAnnounce" with these seats ({seat, id, chips}) and, when given, the seats in the hand.
    void announce(const std::vector<std::tuple<int, std::string, std::string>>& players, const std::vector<int>& active = {},
        int reservedSeat = 0, int reservedTime = 0);
    void sitDown(int seatNumber, const std::string& id, const std::string& chips);
    void standUp(const std::string& id, int seatNumber, const std::string& reason = "");
    // "NewGameRound" with these players ({seat, id, chips}), dealer at the first.
    void newRound(const std::vector<std::tuple<int, std::string, std::string>>& players, int dealer = 0);

    // The first object of that class among the stage's children (the pop-ups and dialogs).
    template<typename T>
    std::shared_ptr<T> onStage() const
    {
        for (auto& child : stage->children())
            if (auto found = std::dynamic_pointer_cast<T>(child))
                return found;
        return nullptr;
    }

    // Presses and releases the pointer at the centre of an object.
    void clickOn(const platform::DisplayObject& object);
    void clickOn(const std::shared_ptr<platform::DisplayObject>& object) { clickOn(*object); }

};

}
