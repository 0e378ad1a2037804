/*
 * Feeds winning numbers to a real history board and reads its text fields back, so every check is
 * on what the board displays. The fixture prepares the board with the red and black lists before
 * each test. The tests cover the order and limit of the numbers, the style that follows each one,
 * and what a second prepare keeps.
 */
#include "roulette/RouletteHistory.h"

#include "roulette/RouletteLevelVO.h"

#include <gtest/gtest.h>

using namespace pelorax;
using Align = platform::TextFormat::Align;

namespace {

struct HistoryTest : ::testing::Test {
    std::shared_ptr<RouletteHistory> board = std::make_shared<RouletteHistory>();

    HistoryTest() { board->prepare(RouletteLevelVO::getReds(), RouletteLevelVO::getBlacks()); }
    // Slots count from 1, the newest number. Passing 0 would wrap to a huge index and make at()
    // throw.
    const platform::TextField& slot(int i) const { return *board->txtDisplays().at(std::size_t(i - 1)); }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (auto& field : board->txtDisplays())
            out.push_back(field->text());
        return out;
    }
};

}

TEST_F(HistoryTest, TheBoardKeepsTheTenNewestNumbersNewestFirst)
{
    for (auto& field : board->txtDisplays())
        ASSERT_TRUE(field);
    board->setNumber(5);
    board->setNumber(37);
    // 37 is the code for zero, so it reads "0" and pushes the 5 to the second slot.
    EXPECT_EQ(texts(), (std::vector<std::string> { "0", "5", "", "", "", "", "", "", "", "" }));
    // These eight join 5 and 37 to make exactly ten, filling the last slot without dropping
    // anything yet.
    for (unsigned n : { 1u, 2u, 3u, 4u, 6u, 7u, 8u, 9u })
        board->setNumber(n);
    EXPECT_EQ(texts(), (std::vector<std::string> { "9", "8", "7", "6", "4", "3", "2", "1", "0", "5" }));
    // The eleventh result drops the oldest.
    board->setNumber(36);
    EXPECT_EQ(texts(), (std::vector<std::string> { "36", "9", "8", "7", "6", "4", "3", "2", "1", "0" }));
    EXPECT_EQ(board->numbers().size(), 10u);
}

TEST_F(HistoryTest, EachNumberTakesTheStyleOfItsColour)
{
    struct Case {
        unsigned number;
        const char* text;
        std::uint32_t colour;
        Align align;
    };
    const Case cases[] = {
        { 37, "0", 0x0C5E07, Align::Center },
        { 32, "32", 0xBF0016, Align::Left },
        { 15, "15", 0xFFFFFF, Align::Right },
        { 38, "00", 0x0C5E07, Align::Center },
    };
    for (auto& c : cases) {
        board->setNumber(c.number);
        EXPECT_EQ(slot(1).text(), c.text);
        EXPECT_EQ(slot(1).defaultTextFormat().color, c.colour) << c.number;
        EXPECT_EQ(slot(1).defaultTextFormat().align, c.align) << c.number;
        // The slot keeps the rest of its own style.
        EXPECT_EQ(slot(1).defaultTextFormat().size, 17);
        EXPECT_TRUE(slot(1).defaultTextFormat().bold);
    }
    // A slot's style follows the number that moves into it.
    EXPECT_EQ(slot(2).text(), "15");
    // The cases ran in the order 37, 32, 15, 38, so newest first the slots now hold 38, 15, 32,
    // 37.
    EXPECT_EQ(slot(2).defaultTextFormat().align, Align::Right);
    EXPECT_EQ(slot(4).text(), "0");
    EXPECT_EQ(slot(4).defaultTextFormat().align, Align::Center);
}

TEST_F(HistoryTest, ASecondPrepareEmptiesTheSlotsButKeepsTheNumbers)
{
    board->setNumber(12);
    board->setNumber(13);
    board->prepare(RouletteLevelVO::getReds(), RouletteLevelVO::getBlacks());
    EXPECT_EQ(texts(), std::vector<std::string>(10, ""));
    // One new number brings 13 and 12 back into view, which shows that prepare cleared only the
    // fields.
    board->setNumber(14);
    EXPECT_EQ(texts(), (std::vector<std::string> { "14", "13", "12", "", "", "", "", "", "", "" }));
}
