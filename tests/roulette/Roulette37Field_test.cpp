/*
 * Checks the roulette field from its cell names up to its drawn pixels. The tests build the
 * expected names by arithmetic on the numbers 1 to 37, where 37 stands for zero, and use those
 * names to reach cells, stacks and stakes. The fixture puts a prepared field inside a scaled
 * holder on a headless stage, so a mix-up of field and stage coordinates shows as a wrong
 * position. Stakes go in through addBet or setBets and come back through the remove calls, while
 * pointer moves, taps and blinking are driven by stepping time and frames. The last test builds
 * its own stage, renders it and samples colours.
 */
#include "roulette/FieldSelectEvent.h"
#include "roulette/Roulette37Field.h"

#include "platform/library/Library.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/time/Random.h"
#include "support/HeadlessStage.h"
#include "support/RenderHeadless.h"
#include "support/SnapshotPath.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using namespace pelorax;
using platform::Library;

namespace {

// Builds a cell name from its numbers: { 1, 2 } gives "combo1_2". Names are compared as plain
// text, so the numbers must be passed in ascending order.
std::string join(const std::vector<int>& numbers)
{
    std::string out = "combo";
    for (std::size_t i = 0; i < numbers.size(); ++i)
        out += (i ? "_" : "") + std::to_string(numbers[i]);
    return out;
}

// Both ends are included, so range(1, 6) gives six numbers. The step must be positive or the loop
// does not end.
std::vector<int> range(int from, int to, int step = 1)
{
    std::vector<int> out;
    for (int n = from; n <= to; n += step)
        out.push_back(n);
    return out;
}

// The bet cells, kind by kind, as the rules of the game name them.
std::map<std::string, std::vector<std::string>> expectedBetCells()
{
    std::map<std::string, std::vector<std::string>> kinds;
    for (int n = 1; n <= 37; ++n)
        kinds["single"].push_back(join({ n }));
    // A row holds three numbers, so a multiple of 3 has no right-hand neighbour: 3 and 4 are no
    // split. This gives 24 pairs, the next loop 33 and zero 3 more, 60 in all.
    for (int n = 1; n <= 35; ++n)
        if (n % 3)
            kinds["split"].push_back(join({ n, n + 1 }));
    for (int n = 1; n <= 33; ++n)
        kinds["split"].push_back(join({ n, n + 3 }));
    for (int n : { 1, 2, 3 })
        kinds["split"].push_back(join({ n, 37 }));
    // Twelve full rows, starting at 1, 4 and so on up to 34. The two trios with zero bring the
    // kind to 14.
    for (int n = 1; n <= 34; n += 3)
        kinds["trio"].push_back(join({ n, n + 1, n + 2 }));
    kinds["trio"].push_back("combo1_2_37");
    kinds["trio"].push_back("combo2_3_37");
    // A corner starts at its lowest number n and takes n + 1 beside it and the two below: 1 gives
    // 1_2_4_5. The last number of a row is left out again, which makes 22, and 1_2_3_37 is the
    // 23rd.
    for (int n = 1; n <= 32; ++n)
        if (n % 3)
            kinds["corner"].push_back(join({ n, n + 1, n + 3, n + 4 }));
    kinds["corner"].push_back("combo1_2_3_37");
    // Two neighbouring rows make a six-line, so the last one starts at 31 and ends at 36: 11 in
    // all.
    for (int n = 1; n <= 31; n += 3)
        kinds["sixline"].push_back(join(range(n, n + 5)));
    // Three dozens, three columns, the two halves, odd and even, and last the two colour groups.
    kinds["outside"] = { "combo1_2_3_4_5_6_7_8_9_10_11_12", "combo13_14_15_16_17_18_19_20_21_22_23_24",
        "combo25_26_27_28_29_30_31_32_33_34_35_36", "combo1_4_7_10_13_16_19_22_25_28_31_34",
        "combo2_5_8_11_14_17_20_23_26_29_32_35", "combo3_6_9_12_15_18_21_24_27_30_33_36",
        "combo1_2_3_4_5_6_7_8_9_10_11_12_13_14_15_16_17_18", "combo19_20_21_22_23_24_25_26_27_28_29_30_31_32_33_34_35_36",
        "combo1_3_5_7_9_11_13_15_17_19_21_23_25_27_29_31_33_35", "combo2_4_6_8_10_12_14_16_18_20_22_24_26_28_30_32_34_36",
        "combo1_3_5_7_9_12_14_16_18_19_21_23_25_27_30_32_34_36",
        "combo2_4_6_8_10_11_13_15_17_20_22_24_26_28_29_31_33_35" };
    return kinds;
}

std::vector<std::string> expectedSpots()
{
    // 37 spots named after a number and three named after a series: 40 names beside the 157 bet
    // cells.
    std::vector<std::string> out;
    for (int n = 1; n <= 37; ++n)
        out.push_back("multi" + std::to_string(n));
    for (auto* s : { "multiO", "multiT", "multiV" })
        out.push_back(s);
    return out;
}

const std::vector<ChipAmount> kValues { 100, 500, 1000 };

struct FieldTest : ::testing::Test {
    test::HeadlessStage s;
    std::shared_ptr<platform::Sprite> holder = std::make_shared<platform::Sprite>();
    std::shared_ptr<Roulette37Field> field = std::make_shared<Roulette37Field>();

    FieldTest()
    {
        // The field sits in a scaled, moved container, as the screen's zoom puts it.
        holder->setPosition(100, 40);
        holder->setScale(1.25);
        holder->addChild(field);
        field->setPosition(20, 10);
        s.stage->addChild(holder);
        field->prepare(kValues);
        // No jitter unless a test asks for it.
        platform::Random::setSource([] { return 0.5; });
    }
    // The random source is static state shared with other tests, so it is put back here. One
    // test's source also refers to a local variable of its body, which is gone once the body ends.
    ~FieldTest() override { platform::Random::reset(); }

    // Takes a cell's middle from field to stage coordinates through both containers. With the
    // fixture's numbers the field's origin lands at 100 + 1.25 * 20 = 125 and 40 + 1.25 * 10 =
    // 52.5.
    platform::Point stageCentre(std::string_view cell)
    {
        return field->localToGlobal({ field->getCenterX(cell), field->getCenterY(cell) });
    }
    void pointAt(std::string_view cell)
    {
        auto p = stageCentre(cell);
        s.stage->pointerMove(p.x, p.y);
    }
    // The cell must exist, since the result of getCell is dereferenced unchecked.
    double alpha(std::string_view cell) { return field->getCell(cell)->alpha(); }
    // Values from the bottom of the stack to the top, in child order. The name must be a bet cell,
    // and each child must be a BetPiece, because neither the stack nor the cast is checked.
    std::vector<ChipAmount> valuesOn(std::string_view cell)
    {
        std::vector<ChipAmount> out;
        for (auto& item : field->getStack(cell)->children())
            out.push_back(std::dynamic_pointer_cast<BetPiece>(item)->value);
        return out;
    }
    // The cells and spots at alpha above 0.
    std::set<std::string> lit()
    {
        // The bets layer and the child named "art" are children of the field too, but they are no
        // cells and are left out. A set makes the result independent of child order.
        std::set<std::string> out;
        for (auto& c : field->children())
            if (c != field->betsLayer() && c->name() != "art" && c->alpha() > 0)
                out.insert(c->name());
        return out;
    }
};

}

TEST_F(FieldTest, EveryBetCellAndRacetrackSpotIsThereOnceAndReachableAtItsMiddle)
{
    // Counted from the children rather than through getCell, so that two cells of the same name
    // would show as a count of 2.
    std::map<std::string, int> seen;
    for (auto& c : field->children())
        if (c->name().find("combo") != std::string::npos || c->name().find("multi") != std::string::npos)
            ++seen[c->name()];

    std::size_t bets = 0;
    auto kinds = expectedBetCells();
    // The sizes add up to 157. They also guard the name builder above: a wrong loop bound there
    // would fail here and not pass as a smaller expectation.
    const std::map<std::string, std::size_t> counts { { "single", 37 }, { "split", 60 }, { "trio", 14 },
        { "corner", 23 }, { "sixline", 11 }, { "outside", 12 } };
    auto cross = Library::instance().timeline("Cross");
    for (auto& [kind, names] : kinds) {
        EXPECT_EQ(names.size(), counts.at(kind)) << kind;
        for (auto& name : names) {
            EXPECT_EQ(seen[name], 1) << name;
            auto cell = field->getCell(name);
            ASSERT_TRUE(cell) << name;
            // Splits, trios, corners and six-lines are never lit themselves.
            bool invis = kind != "single" && kind != "outside";
            EXPECT_EQ(Roulette37Field::isInvis(*cell), invis) << name;
            EXPECT_TRUE(cell->buttonMode()) << name;
            EXPECT_EQ(cell->alpha(), 0) << name;
            // Corners, six-lines and the zero trios are drawn as the one Cross symbol.
            bool drawnAsCross = kind == "corner" || kind == "sixline" || name == "combo1_2_37" || name == "combo2_3_37";
            // Compared by identity: the clips share the one timeline object the library hands out
            // for the symbol.
            EXPECT_EQ(std::dynamic_pointer_cast<platform::MovieClip>(cell)->timeline() == cross, drawnAsCross) << name;
            // Its stack waits at its middle.
            auto stack = field->getStack(name);
            ASSERT_TRUE(stack) << name;
            EXPECT_DOUBLE_EQ(stack->x(), field->getCenterX(name)) << name;
            EXPECT_DOUBLE_EQ(stack->y(), field->getCenterY(name)) << name;
            ++bets;
        }
    }
    EXPECT_EQ(bets, 157u);
    EXPECT_EQ(field->combos().size(), 157u);
    for (auto& name : expectedSpots()) {
        EXPECT_EQ(seen[name], 1) << name;
        EXPECT_FALSE(Roulette37Field::isInvis(*field->getCell(name))) << name;
        EXPECT_FALSE(field->getStack(name)) << name;
    }
    // 157 bet cells and 40 spots. Reading seen[name] adds a missing name with count 0, but that
    // already fails its own check, so the size here shows that no unexpected name is present.
    EXPECT_EQ(seen.size(), 197u);

    // A tap at the middle of any cell or spot reaches it, also through a stack of chips.
    field->addBet("combo17", 1500);
    // Chips now lie over two of the middles tested below. The hits must pass through them to the
    // cell, which is why the bets layer takes no mouse input.
    field->addBet("combo1_2_3_4_5_6_7_8_9_10_11_12", 1000);
    for (auto& [name, count] : seen) {
        auto p = stageCentre(name);
        auto* hit = s.stage->objectUnder(p.x, p.y);
        // The cells stand at alpha 0 here and must still be found by the hit test.
        EXPECT_EQ(hit, field->getCell(name).get()) << name << " is covered by " << (hit ? hit->name() : "nothing");
    }

    // The stacks lie above every cell, lower ones drawn over higher ones.
    EXPECT_EQ(field->getChildAt(field->numChildren() - 1), field->betsLayer());
    EXPECT_FALSE(field->betsLayer()->mouseEnabled());
    EXPECT_FALSE(field->betsLayer()->mouseChildren());
    EXPECT_EQ(field->betsLayer()->numChildren(), 157);
    // Later children are drawn on top and y grows downwards, so a stack further down covers one
    // above it, and equal heights may come in either order.
    for (int i = 1; i < field->betsLayer()->numChildren(); ++i)
        EXPECT_LE(field->betsLayer()->getChildAt(i - 1)->y(), field->betsLayer()->getChildAt(i)->y());
}

TEST_F(FieldTest, SplitsCornersAndZeroTriosLieWhereTheirNumbersMeet)
{
    int checked = 0;
    for (auto& c : field->combos()) {
        std::vector<int> numbers;
        // Skips the five letters of "combo" and leaves the numbers joined by underscores.
        std::stringstream parts(c->name().substr(5));
        for (std::string part; std::getline(parts, part, '_');)
            numbers.push_back(std::stoi(part));
        // Names list their numbers in ascending order and 37 is the highest, so looking at the
        // last one is enough.
        bool zero = numbers.back() == 37;
        // Takes pairs, corners without zero and trios with zero. Full rows, six-lines, 1_2_3_37,
        // single numbers and outside bets are passed over.
        bool meets = numbers.size() == 2 || (numbers.size() == 4 && !zero) || (numbers.size() == 3 && zero);
        if (!meets)
            continue;
        double x = field->getCenterX(c->name()), y = field->getCenterY(c->name());
        for (int n : numbers) {
            // The box is asked for in field coordinates, the same space as the cell's middle. One
            // unit of slack on each side allows for the middle lying on the shared edge.
            auto box = field->getCell(join({ n }))->getBounds(field.get());
            EXPECT_TRUE(x >= box.x - 1 && x <= box.right() + 1 && y >= box.y - 1 && y <= box.bottom() + 1)
                << c->name() << " at " << x << "," << y << " is off " << n;
        }
        ++checked;
    }
    // 60 splits, 2 zero trios and 22 corners make 84. Without this count the test would also pass
    // if the filter above let nothing through.
    EXPECT_EQ(checked, 60 + 2 + 22);
}

TEST_F(FieldTest, RacetrackSpotsStandForTheirSeries)
{
    struct Case {
        std::string spot;
        std::vector<std::string> cells;
    };
    const Case cases[] {
        { "multiO", { "combo1", "combo6_9", "combo14_17", "combo17_20", "combo31_34" } },
        { "multiT", { "combo5_8", "combo10_11", "combo13_16", "combo23_24", "combo27_30", "combo33_36" } },
        { "multiV", { "combo2_3_37", "combo4_7", "combo12_15", "combo18_21", "combo19_22", "combo25_28", "combo26_29", "combo32_35" } },
        { "multi37", { "combo15", "combo32", "combo37", "combo26", "combo3" } },
        { "multi36", { "combo30", "combo11", "combo36", "combo13", "combo27" } },
        { "multi11", { "combo8", "combo30", "combo11", "combo36", "combo13" } },
        { "multi17", { "combo6", "combo34", "combo17", "combo25", "combo2" } },
        { "multi38", {} },
        { "combo17", {} },
    };
    for (auto& c : cases) {
        // A numbered spot gives five single cells with its own number in the middle. multi11 and
        // multi36 are neighbours, so their lists are the same run shifted by one place. A number
        // out of range or the name of a bet cell gives an empty list.
        EXPECT_EQ(Roulette37Field::getRacetrackCells(c.spot), c.cells) << c.spot;
        for (auto& cell : c.cells)
            EXPECT_TRUE(field->getStack(cell)) << cell;
    }
}

TEST_F(FieldTest, AStakeIsDrawnLargestValueFirstFromTheBottom)
{
    struct Case {
        std::vector<ChipAmount> values;
        ChipAmount amount;
        // Each piece as (picture position, value), bottom first.
        std::vector<std::pair<int, ChipAmount>> pieces;
    };
    const Case cases[] {
        { { 10, 50, 100 }, 170, { { 2, 100 }, { 1, 50 }, { 0, 10 }, { 0, 10 } } },
        { kValues, 100, { { 0, 100 } } },
        { kValues, 600, { { 1, 500 }, { 0, 100 } } },
        { kValues, 2700, { { 2, 1000 }, { 2, 1000 }, { 1, 500 }, { 0, 100 }, { 0, 100 } } },
        { kValues, 0, {} },
        // Below the smallest value: the walk stops there and one piece of the first
        // picture shows what is left.
        { kValues, 50, { { 0, 50 } } },
        { kValues, 1250, { { 2, 1000 }, { 0, 100 }, { 0, 100 }, { 0, 50 } } },
        { { 25, 100 }, 130, { { 1, 100 }, { 0, 25 }, { 0, 5 } } },
        { {}, 500, {} },
        // A value repeats as often as it fits; the sixth and later values draw too.
        { { 100, 500, 1000, 5000, 25000, 100000, 500000 }, 1100000, { { 6, 500000 }, { 6, 500000 }, { 5, 100000 } } },
    };
    for (auto& c : cases) {
        // The same field is prepared again for each case, so the new values must replace the old
        // ones completely, pictures included.
        field->prepare(c.values);
        // The amount is broken down greedily from the largest value. For 1250, one 1000 leaves
        // 250, 500 does not fit, two of 100 leave 50, and a last piece carries 50 on picture 0.
        // The cell is reused, so the call must replace the previous stake and not add to it.
        auto pieces = field->setBets("combo5", c.amount);
        EXPECT_EQ(field->fishkasRequired(c.amount), c.pieces.size()) << c.amount;
        // The stake is kept even when nothing can be drawn: with no values the cell holds 500 and
        // shows no piece.
        EXPECT_EQ(field->getBet("combo5"), c.amount);
        ASSERT_EQ(pieces.size(), c.pieces.size()) << c.amount;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i]->value, c.pieces[i].second) << c.amount << " piece " << i;
            // The number in the symbol name is the value's place in the prepared list, not its
            // worth: 50 in { 10, 50, 100 } is picture 1.
            auto picture = std::string(Roulette37Field::kChipSymbol) + std::to_string(c.pieces[i].first);
            EXPECT_EQ(pieces[i]->timeline(), Library::instance().timeline(picture)) << c.amount << " piece " << i;
            EXPECT_EQ(pieces[i]->parent(), field->getStack("combo5").get());
            EXPECT_NEAR(pieces[i]->width(), Roulette37Field::kChipWidth, 1e-9);
            EXPECT_NEAR(pieces[i]->scaleY(), pieces[i]->scaleX(), 1e-12);
            // Each piece stands 3 units above the one below, so the fourth is at -9. The fixture's
            // source of 0.5 keeps jitter out of these exact comparisons.
            EXPECT_EQ(pieces[i]->y(), -3.0 * double(i));
            EXPECT_EQ(pieces[i]->needY, pieces[i]->y());
        }
    }
}

TEST_F(FieldTest, EveryPieceButTheBottomOneIsJittered)
{
    struct Case {
        double r;
        double dx; // and dy = dx * 1.8 / 3
    };
    // Below 0.3 the shift is -10 * r, so 0.15 gives -1.5. Above 0.7 it is 10 * (1 - r), so 0.85
    // gives 1.5 and 0.99 gives 0.1. From 0.3 to 0.7, both ends included, nothing moves.
    const Case cases[] { { 0.0, 0 }, { 0.15, -1.5 }, { 0.29, -2.9 }, { 0.3, 0 }, { 0.5, 0 }, { 0.7, 0 }, { 0.85, 1.5 }, { 0.99, 0.1 } };
    for (auto& c : cases) {
        Piece p;
        p.needX = 10;
        p.needY = -3;
        // A constant source gives both axes the same number, which is what ties the expected dy to
        // dx.
        platform::Random::setSource([r = c.r] { return r; });
        Roulette37Field::randomizeXY(p);
        EXPECT_NEAR(p.needX, 10 + c.dx, 1e-9) << c.r;
        EXPECT_NEAR(p.needY, -3 + c.dx * 1.8 / 3, 1e-9) << c.r;
    }

    int draws = 0;
    platform::Random::setSource([&] {
        ++draws;
        return 0.85;
    });
    auto first = field->addBet("combo1", 100);
    ASSERT_EQ(first.size(), 1u);
    // The bottom piece must not even draw a number, so that it stands exactly on the cell's
    // middle.
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(first[0]->x(), 0);
    EXPECT_EQ(first[0]->y(), 0);
    auto second = field->addBet("combo1", 100);
    // Two draws for the one new piece; the piece already lying there is not jittered again.
    EXPECT_EQ(draws, 2);
    EXPECT_NEAR(second[0]->x(), 1.5, 1e-9);
    // The second piece's place at -3 plus 1.5 * 1.8 / 3 = 0.9 gives -2.1.
    EXPECT_NEAR(second[0]->y(), -3 + 0.9, 1e-9);
    EXPECT_EQ(second[0]->needX, second[0]->x());
}

TEST_F(FieldTest, PlacementsPileUpUntilTheTowerIsFixed)
{
    // Five placements of 100 show five pieces; once the last has landed, one of 500.
    for (int i = 0; i < 5; ++i) {
        // addBet returns just the new piece and leaves the earlier ones in place, so the stack
        // grows although 500 could be shown with one chip.
        auto pieces = field->addBet("combo8_11", 100);
        ASSERT_EQ(pieces.size(), 1u);
        if (i == 4) {
            // Still on its way: the stack is not redrawn under it.
            pieces[0]->animation = true;
            // One piece still marked as in animation is enough to hold back the redraw of the
            // whole stack.
            field->fixTower("combo8_11");
            EXPECT_EQ(field->getStack("combo8_11")->numChildren(), 5);
            pieces[0]->animation = false;
        }
    }
    EXPECT_EQ(field->getBet("combo8_11"), 500);
    field->fixTower("combo8_11");
    // Redrawing changes the number of pieces, never the stake: five of 100 become one of 500.
    EXPECT_EQ(valuesOn("combo8_11"), std::vector<ChipAmount> { 500 });
    // Nothing to fix: the stack stays as it is.
    auto before = field->getStack("combo8_11")->getChildAt(0);
    field->fixTower("combo8_11");
    // The very same object must still be there. A redraw with equal values would replace the piece
    // and fail this check.
    EXPECT_EQ(field->getStack("combo8_11")->getChildAt(0), before);
}

TEST_F(FieldTest, TakenPiecesComeBackInStageCoordinates)
{
    field->addBet("combo20", 500);
    field->addBet("combo20", 100);
    auto stack = field->getStack("combo20");
    // The place of the second piece, one step of 3 above the foot. In the scaled holder that is
    // 3.75 stage units, so a piece handed back in stack coordinates would miss it.
    auto top = stack->localToGlobal({ 0, -3 });

    // Undoing 100 from 600 redraws 500 and hands back the 100 on top of it.
    auto removed = field->removeBet("combo20", 100);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0]->value, 100);
    EXPECT_EQ(removed[0]->parent(), nullptr);
    // The piece has left its stack, so its position has to be given in stage coordinates for a
    // flight to start from where it was seen.
    EXPECT_NEAR(removed[0]->x(), top.x, 1e-9);
    EXPECT_NEAR(removed[0]->y(), top.y, 1e-9);
    EXPECT_EQ(field->getBet("combo20"), 500);
    EXPECT_EQ(valuesOn("combo20"), std::vector<ChipAmount> { 500 });

    // Undoing into a redraw: 1000 less 500 shows 500 at the bottom, 500 taken off it.
    field->addBet("combo20", 500);
    removed = field->removeBet("combo20", 500);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0]->value, 500);
    EXPECT_EQ(valuesOn("combo20"), std::vector<ChipAmount> { 500 });

    // removeAll gives chips and marker alike, bottom first.
    field->addBet("combo20", 100);
    auto marker = field->putWinMarker(20);
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_TRUE(marker[0]->mark);
    auto all = field->removeAll("combo20");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->value, 500);
    EXPECT_EQ(all[1]->value, 100);
    EXPECT_EQ(all[2], marker[0]);
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The marker counts as a step of the tower: two chips stand at 0 and -3, the marker at -6.
        auto at = stack->localToGlobal({ 0, -3.0 * double(i) });
        EXPECT_NEAR(all[i]->x(), at.x, 1e-9) << i;
        EXPECT_NEAR(all[i]->y(), at.y, 1e-9) << i;
        EXPECT_EQ(all[i]->parent(), nullptr);
    }
    EXPECT_EQ(field->getBet("combo20"), 0);
    EXPECT_EQ(stack->numChildren(), 0);

    // Everything at once, cell by cell in the order of the field's cells.
    EXPECT_TRUE(field->removeAbsolutellyAll().empty());
    field->addBet("combo1_2_3_4_5_6_7_8_9_10_11_12", 100);
    field->addBet("combo1", 1000);
    field->addBet("combo3_6", 500);
    all = field->removeAbsolutellyAll();
    std::vector<ChipAmount> values;
    for (auto& p : all)
        values.push_back(p->value);
    // The order comes from combos(), not from placing: the dozen was staked first but follows
    // combo1, and the split 3_6 comes last.
    EXPECT_EQ(values, (std::vector<ChipAmount> { 1000, 100, 500 }));
    for (auto& c : field->combos())
        EXPECT_EQ(field->getBet(c->name()), 0);

    // Names that are no bet cell hold nothing.
    EXPECT_TRUE(field->addBet("multi17", 100).empty());
    // An unknown name and a racetrack spot are answered with an empty list, so callers need no
    // check of their own.
    EXPECT_TRUE(field->removeAll("nothing").empty());
    EXPECT_TRUE(field->setBets("combo5", 0).empty());
}

TEST_F(FieldTest, TheWinMarkerStandsOnTheStackUntilTheNextStake)
{
    field->addBet("combo17", 100);
    field->addBet("combo17", 100);
    auto marker = field->putWinMarker(17);
    ASSERT_EQ(marker.size(), 1u);
    // Two chips stand at 0 and -3, so the marker takes the third step at -6.
    EXPECT_EQ(marker[0]->y(), -6);
    EXPECT_EQ(marker[0]->x(), 0);
    EXPECT_EQ(marker[0]->timeline(), Library::instance().timeline("RMarker"));
    EXPECT_EQ(marker[0]->parent(), field->getStack("combo17").get());
    field->addBet("combo17", 100);
    // The old marker is taken off before the new chip shows, so only stakes remain in the stack.
    EXPECT_EQ(marker[0]->parent(), nullptr);
    EXPECT_EQ(valuesOn("combo17"), (std::vector<ChipAmount> { 100, 100, 100 }));

    // Zero is 37; an empty stack takes the marker at its foot.
    marker = field->putWinMarker(37);
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_EQ(marker[0]->parent(), field->getStack("combo37").get());
    EXPECT_EQ(marker[0]->y(), 0);
    EXPECT_TRUE(field->putWinMarker(0).empty());
    // Numbers run from 1 to 37; one step beyond either end yields no marker.
    EXPECT_TRUE(field->putWinMarker(38).empty());
}

TEST_F(FieldTest, ThePointerLightsTheNumbersACellCoversForTenFrames)
{
    std::set<std::string> dozen;
    for (int n = 1; n <= 12; ++n)
        dozen.insert("combo" + std::to_string(n));
    dozen.insert("combo1_2_3_4_5_6_7_8_9_10_11_12");
    struct Case {
        std::string cell;
        std::set<std::string> lit;
    };
    // A cell over several numbers lights their single cells. An outside bet lights itself as well,
    // so the dozen gives 13 names, while a corner or zero trio stays dark itself. A racetrack spot
    // lights just itself.
    const Case cases[] {
        { "combo1_2_4_5", { "combo1", "combo2", "combo4", "combo5" } },
        { "combo1_2_3_4_5_6_7_8_9_10_11_12", dozen },
        { "combo37", { "combo37" } },
        { "combo2_3_37", { "combo2", "combo3", "combo37" } },
        { "multi17", { "multi17" } },
        { "multiV", { "multiV" } },
    };
    for (auto& c : cases) {
        pointAt(c.cell);
        s.frames(5);
        for (auto& name : c.lit) {
            // Lighting runs to 0.5 over ten frames. The wide bounds around the halfway value of
            // 0.25 prove that it is gradual without fixing the exact curve.
            EXPECT_GT(alpha(name), 0.1) << c.cell << " halfway: " << name;
            EXPECT_LT(alpha(name), 0.4) << c.cell << " halfway: " << name;
        }
        s.frames(5);
        EXPECT_EQ(lit(), c.lit) << c.cell;
        for (auto& name : c.lit)
            EXPECT_DOUBLE_EQ(alpha(name), 0.5) << name;
        // Moves the pointer off the cells and waits for the fade out, so that the next case starts
        // from a dark field.
        s.stage->pointerMove(2, 2);
        s.frames(10);
        EXPECT_TRUE(lit().empty()) << c.cell;
    }
}

TEST_F(FieldTest, ATapReportsTheCellByName)
{
    std::vector<std::pair<std::string, platform::DisplayObject*>> taps;
    // Listens on the stage, not on the field, so the event has to travel up through the holder to
    // be counted.
    auto sub = s.stage->addEventListener(std::string(FieldSelectEvent::SELECT), [&](platform::Event& e) {
        auto& select = static_cast<FieldSelectEvent&>(e);
        // Keeps a bare pointer, which stays valid because the field holds its cells for the whole
        // test.
        taps.emplace_back(select.data["combo"].get<std::string>(), select.item.get());
    });
    for (auto* name : { "multiV", "combo0", "combo17_20", "combo19_20_21_22_23_24_25_26_27_28_29_30_31_32_33_34_35_36" }) {
        // There is no "combo0", as zero is named 37, so four names lead to three taps.
        if (!field->getCell(name))
            continue;
        auto p = stageCentre(name);
        s.clickAt(p.x, p.y);
    }
    ASSERT_EQ(taps.size(), 3u);
    EXPECT_EQ(taps[0].first, "multiV");
    EXPECT_EQ(taps[0].second, field->getCell("multiV").get());
    EXPECT_EQ(taps[1].first, "combo17_20");
    EXPECT_EQ(taps[2].first, "combo19_20_21_22_23_24_25_26_27_28_29_30_31_32_33_34_35_36");
    EXPECT_TRUE(field->getBet("combo17_20") == 0) << "a tap places nothing by itself";
}

TEST_F(FieldTest, TheWinningCellsBlinkAndTheOthersStayDark)
{
    const std::string odd = "combo1_3_5_7_9_11_13_15_17_19_21_23_25_27_29_31_33_35";
    field->flashAnimateStop(); // never started: nothing happens
    // Only two of these can light up: combo16_17 is a split, which is never lit itself, and
    // combo99 does not exist and must be ignored.
    field->flashAnimateStart({ "combo17", "combo16_17", odd, "combo99" });
    const double tenFrames = 10 * 1000.0 / s.loop.frameRate();
    // The fade has to finish within half a blink of 500 ms, or the full brightness checked below
    // would never be reached.
    ASSERT_LT(tenFrames, 500);
    s.advance(499);
    EXPECT_TRUE(lit().empty());
    s.advance(1); // lit, over ten frames
    s.frames(10);
    EXPECT_EQ(lit(), (std::set<std::string> { "combo17", odd }));
    EXPECT_DOUBLE_EQ(alpha("combo17"), 0.5);
    // The ten frames already used part of this half period. Advancing by the remainder lands on
    // the next switch, 1000 ms after the start.
    s.advance(500 - tenFrames); // dark again
    s.frames(10);
    EXPECT_TRUE(lit().empty());
    // One millisecond over the switch, so that the fade in has surely begun before the three
    // frames below.
    s.advance(500 - tenFrames + 1); // lit
    s.frames(3);
    EXPECT_GT(alpha(odd), 0);

    field->flashAnimateStop();
    EXPECT_TRUE(lit().empty());
    EXPECT_FALSE(field->blinking());
    // Four half periods, enough for a timer left running to light the cells again.
    s.advance(2000);
    EXPECT_TRUE(lit().empty());

    // Zero wins: its cell blinks; a second start takes the new names and begins lit.
    field->flashAnimateStart({ "combo1" });
    s.advance(250);
    field->flashAnimateStart({ "combo37", "combo1_2_3_37", "combo3_37" });
    // Counted from the second start. Had the first start's timer gone on, its switch would have
    // come 250 ms earlier and the cells would be going dark by now. The other two names cover
    // several numbers and stay unlit.
    s.advance(500);
    s.frames(10);
    EXPECT_EQ(lit(), (std::set<std::string> { "combo37" }));
    field->flashAnimateStop();
}

TEST_F(FieldTest, AFieldOffTheDisplayTreeRunsNoTimerOrTween)
{
    field->flashAnimateStart({ "combo17" });
    pointAt("combo20");
    s.frames(4);
    // Four of the ten frames have passed, so the fade is caught in the middle.
    double halfway = alpha("combo20");
    EXPECT_GT(halfway, 0);
    holder->removeChild(field);
    EXPECT_FALSE(field->blinking());
    s.advance(3000);
    // The fade is neither finished nor undone on removal: the alpha stays at exactly the value it
    // had.
    EXPECT_EQ(alpha("combo20"), halfway);
    EXPECT_EQ(alpha("combo17"), 0);

    // Dropped while lighting and blinking, it leaves nothing behind that runs.
    auto loose = std::make_shared<Roulette37Field>();
    loose->flashAnimateStart({ "combo17" });
    loose->lightOn("combo1");
    // Past the 500 ms a blink needs to light its cells for the first time.
    s.advance(520);
    // Gives up the test's reference to a field that never stood on the stage. Nothing is asserted
    // afterwards; a timer or tween that still reached into the field would show as a crash in the
    // steps below.
    loose.reset();
    s.advance(2000);
    s.frames(20);
}

TEST(Roulette37FieldLook, TheFieldDrawsFeltGoldLinesAndColouredNumbers)
{
    test::renderWithoutDisplay();
    test::HeadlessStage s;
    auto field = std::make_shared<Roulette37Field>();
    field->setPosition(172, 122);
    s.stage->addChild(field);
    field->prepare({ 100, 500, 1000, 5000, 25000, 100000 });
    // A fixed seed gives the same jitter in each run, so the saved picture does not change by
    // chance.
    platform::Random::seed(7);
    field->addBet("combo17", 1100);
    field->addBet("combo8_11", 500);
    field->addBet("combo23_24_26_27", 25000);
    field->addBet("combo1_2_3_4_5_6_7_8_9_10_11_12", 100000);
    field->addBet("combo1_3_5_7_9_12_14_16_18_19_21_23_25_27_30_32_34_36", 5000);
    field->addBet("combo34_35_36", 600);
    field->addBet("combo37", 200);
    field->addBet("combo31_32_33_34_35_36", 100);
    field->putWinMarker(37);
    // The pointer rests on the split 13_16, which lights 13 and 16. Ten frames bring them to full
    // strength before the picture is taken.
    auto p = field->localToGlobal({ field->getCenterX("combo13_16"), field->getCenterY("combo13_16") });
    s.stage->pointerMove(p.x, p.y);
    s.frames(10);
    // This test has no fixture to restore the random source, so it does so itself.
    platform::Random::reset();

    platform::SoftwareCanvas canvas(960, 640);
    canvas.clear(0xFF0B5D3B);
    canvas.renderer().draw(*s.stage, {});
    canvas.renderer().endFrame();
    EXPECT_TRUE(canvas.savePng(test::snapshotPath("roulette-field")));

    auto image = canvas.pixels();
    // Reads the colour at an offset from a cell's middle, in field units. The field sits unscaled
    // on the stage and the canvas is drawn without a further transform, so stage coordinates serve
    // as pixel indices.
    auto at = [&](std::string_view cell, double dx, double dy) {
        auto q = field->localToGlobal({ field->getCenterX(cell) + dx, field->getCenterY(cell) + dy });
        auto px = image.at(int(q.x), int(q.y));
        // Pixels hold red in bits 16 to 23, green in 8 to 15 and blue in the lowest eight, the
        // same order as in the clear colour above.
        return std::array<int, 3> { int((px >> 16) & 0xFF), int((px >> 8) & 0xFF), int(px & 0xFF) };
    };
    // Number cells away from their numerals: 19 red, 20 black, zero green.
    auto red = at("combo19", -16, -18);
    EXPECT_GT(red[0], 150);
    EXPECT_LT(red[1], 80);
    auto black = at("combo20", -16, -18);
    EXPECT_LT(black[0] + black[1] + black[2], 80);
    auto zero = at("combo37", 0, -50);
    // Judged by the lead of green over red, as the exact shade does not matter here.
    EXPECT_GT(zero[1], zero[0] + 60);
    // The gold line between 19 and 22.
    auto gold = at("combo19_22", 0, -18);
    // Gold is strong in red and green and weak in blue, which sets it apart from the red, black
    // and green cells.
    EXPECT_GT(gold[0], 180);
    EXPECT_GT(gold[1], 130);
    EXPECT_LT(gold[2], 120);
    // The lit numbers under the pointer are paler than a dark one.
    auto litBlack = at("combo13", -16, -18);
    // 13 is in the same colour group as 20, so the difference in red comes from the light laid
    // over it.
    EXPECT_GT(litBlack[0], black[0] + 60);
}
