/*
 * Checks that a Game is the global instance for just its own lifetime, and that its room type
 * starts as "holdem" and can be changed.
 */
#include "core/Game.h"

#include <gtest/gtest.h>

using namespace pelorax;

TEST(Game, RegistryExistsOnlyWhileBuiltAndStartsInTheHoldemRoom)
{
    EXPECT_EQ(Game::getInstance(), nullptr);
    {
        Game game;
        EXPECT_EQ(Game::getInstance(), &game);
        EXPECT_EQ(game.getRoomType(), "holdem");
        game.setRoomType("vip");
        EXPECT_EQ(game.getRoomType(), "vip");
    }
    EXPECT_EQ(Game::getInstance(), nullptr);
}
