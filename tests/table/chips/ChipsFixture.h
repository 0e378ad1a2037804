#pragma once
#include "platform/library/Library.h"
#include "platform/time/Random.h"
#include "support/TableApp.h"
#include "table/chips/ChipStack.h"
#include "table/chips/Chips.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test {

// A joined table with its chip layer, random offsets of 0, and a record of the winner
// events in the order they were raised.
struct ChipsFixture : ::testing::Test {
    TableApp app;
    pelorax::Chips* chips { nullptr };
    std::vector<int> winnerEvents;
    platform::Subscription winnerSub;

    void SetUp() override
    {
        platform::Random::setSource([] { return 0.0; });
        app.setLocal("me", "5000");
        app.join();
        chips = app.screen()->getChildByName<pelorax::Chips>("chipCollection").get();
        ASSERT_TRUE(chips);
        winnerSub = app.server().on<pelorax::HouseEvent>(pelorax::HouseEvent::GAMEROUND_WINNER,
            [this](pelorax::HouseEvent& e) { winnerEvents.push_back(e.data.value("seat", 0)); });
    }
    void TearDown() override { platform::Random::reset(); }

    pelorax::ChipStack& bet(int seat) { return *chips->getChips()[static_cast<std::size_t>(seat - 1)]; }
    void act(int seat, const std::string& action, const std::string& bet = "0", const std::string& total = "0")
    {
        app.fire(pelorax::HouseEvent::PLAYER_ACTION, { { "seatNumber", seat }, { "action", action }, { "bet", bet }, { "betTotal", total } });
    }
    // Long enough for any one step to end.
    void settle() { app.advance(4000); }
    bool idle() const { return !chips->messageProcessing() && chips->queued() == 0; }
    // Pictures of the layer that are on the display and not among the stacks.
    int picturesOnLayer() const
    {
        int n = 0;
        for (auto& c : chips->children())
            if (!std::dynamic_pointer_cast<pelorax::ChipStack>(c))
                ++n;
        return n;
    }
    // Puts n chip pictures on a stack with an amount, as a collection would have left them.
    void fill(pelorax::ChipStack& stack, int n, const std::string& amount)
    {
        for (int i = 0; i < n; ++i) {
            auto chip = platform::Library::instance().create("ChipType");
            chip->setPosition(stack.x(), stack.y() - 3 * i);
            chips->addChild(chip);
            stack.giveChip(chip);
        }
        stack.setChipCount(*pelorax::parseChipAmount(amount));
        stack.setVisible(true);
    }
};

}
