/*
 * Flies chips between two points on a hand-driven clock and checks where they stand before, during
 * and after the flight. Each piece is built at its destination with its start in oldX and oldY,
 * handed to an animation, and moved by advancing the loop in milliseconds, while the durations are
 * given in seconds. A flight into place must leave its pieces on the layer, a flight away must
 * hide and detach them, and an aborted one must do neither.
 */
#include "roulette/MakeBetAnimation.h"
#include "roulette/UndoBetAnimation.h"

#include "platform/display/Sprite.h"
#include "support/ManualLoop.h"

#include <gtest/gtest.h>

using namespace pelorax;

namespace {

struct PieceFlightTest : ::testing::Test {
    test::ManualLoop loop;
    std::shared_ptr<platform::Sprite> layer = std::make_shared<platform::Sprite>();

    // A piece standing at its destination, with its start written in oldX and oldY.
    std::shared_ptr<Piece> piece(double x, double y, double fromX, double fromY)
    {
        auto p = std::make_shared<Piece>();
        p->setPosition(x, y);
        p->oldX = fromX;
        p->oldY = fromY;
        layer->addChild(p);
        return p;
    }
};

}

TEST_F(PieceFlightTest, AFlightIntoPlaceWaitsAtTheStartThenEasesIn)
{
    auto a = piece(100, 40, 0, 0);
    auto b = piece(-20, 10, 380, 0);
    b->setVisible(false);
    // Construction alone moves the pieces: the destination (100, 40) is kept in needX and needY,
    // and the piece jumps back to its start before execute is called.
    auto flight = std::make_shared<MakeBetAnimation>(std::vector { a, b }, 0.5);
    EXPECT_EQ(a->needX, 100);
    EXPECT_EQ(a->needY, 40);
    EXPECT_EQ(a->x(), 0);
    EXPECT_EQ(b->x(), 380);
    EXPECT_EQ(flight->animateCounter(), 0);

    int calls = 0;
    EXPECT_FALSE(flight->execute([&](Animation&) { ++calls; }));
    EXPECT_TRUE(b->visible());
    // The counter follows the pieces in flight: 0 before execute, 2 for these two, 0 again after
    // landing.
    EXPECT_EQ(flight->animateCounter(), 2);
    loop.advance(250);
    // Easing out: past the middle at half time.
    EXPECT_GT(a->x(), 50);
    EXPECT_LT(a->x(), 100);
    EXPECT_GT(a->y(), 20);
    EXPECT_EQ(calls, 0);
    // 250 + 300 = 550 ms, just past the 500 ms duration.
    loop.advance(300);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(a->x(), 100);
    EXPECT_EQ(a->y(), 40);
    EXPECT_EQ(b->x(), -20);
    EXPECT_EQ(flight->animateCounter(), 0);
    EXPECT_EQ(a->parent(), layer.get());

    // No pieces: finished at once.
    EXPECT_TRUE(std::make_shared<MakeBetAnimation>(std::vector<std::shared_ptr<Piece>> {}, 0.5)->execute(nullptr));
}

TEST_F(PieceFlightTest, AFlightAwayHidesEachPieceAndRemovesThemAll)
{
    auto a = piece(-200, 10, 50, 10);
    auto b = piece(-200, 20, 60, 20);
    auto c = piece(-200, 30, 70, 30);
    auto flight = std::make_shared<UndoBetAnimation>(std::vector { a, b, c }, 1.0);
    int calls = 0;
    EXPECT_FALSE(flight->execute([&](Animation&) { ++calls; }));
    loop.advance(900);
    for (auto& p : { a, b, c }) {
        EXPECT_TRUE(p->visible());
        EXPECT_EQ(p->parent(), layer.get());
    }
    loop.advance(200);
    EXPECT_EQ(calls, 1);
    for (auto& p : { a, b, c }) {
        EXPECT_FALSE(p->visible());
        EXPECT_EQ(p->parent(), nullptr);
        EXPECT_EQ(p->x(), -200);
    }
}

TEST_F(PieceFlightTest, AnAbortedFlightLeavesItsPiecesWhereItCaughtThem)
{
    auto a = piece(-200, 10, 50, 10);
    auto flight = std::make_shared<UndoBetAnimation>(std::vector { a }, 1.0);
    int calls = 0;
    flight->execute([&](Animation&) { ++calls; });
    loop.advance(500);
    double caught = a->x();
    EXPECT_LT(caught, 50);
    // An abort must not report completion, so calls stays 0 however long the loop runs on.
    flight->abort();
    loop.advance(2000);
    EXPECT_EQ(a->x(), caught);
    EXPECT_TRUE(a->visible());
    EXPECT_EQ(a->parent(), layer.get());
    EXPECT_EQ(calls, 0);

    // Started again, it flies on from where it stands.
    flight->execute([&](Animation&) { ++calls; });
    // Longer than the full second, so the second flight ends wherever it started from.
    loop.advance(1100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(a->x(), -200);
    EXPECT_EQ(a->parent(), nullptr);
}
