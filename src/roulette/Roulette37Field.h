#pragma once
#include "core/model/ChipAmount.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/events/Subscription.h"
#include "platform/time/Timer.h"
#include "platform/tween/Tween.h"
#include "roulette/BetPiece.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pelorax {

// The roulette's betting field: the drawing of the 37 numbers with the outside bets and a
// racetrack, under transparent hot spots found by instance name. Bet cells are "combo"
// followed by the numbers they cover, ascending, joined by "_" (37 is zero); racetrack
// spots are "multi1" to "multi37", "multiO", "multiT" and "multiV".
//
// A tap on a cell or spot dispatches a FieldSelectEvent. The pointer over a cell lights the
// numbers it covers and, unless the cell is `invis` (splits, trios, corners, six-lines),
// the cell itself. Each bet cell has a stack of chip pieces drawn from its amount, largest
// values at the bottom, in a layer above the cells that takes no touches; the field keeps
// the amount shown on each cell but never places a bet by itself. Cells are named in every
// operation; a name that is no bet cell does nothing and gives no pieces.
//
// The light tweens and the blink timer are the field's own: they stop when the field
// leaves the display tree and die with it.
class Roulette37Field : public platform::MovieClip {
public:
    using Pieces = std::vector<std::shared_ptr<BetPiece>>;

    // The rise from one item of a stack to the next, and the largest jitter of a chip
    // piece across and down.
    static constexpr double FISH_LEV_OFFSET = 3;
    static constexpr double FISH_DZ_X = 3;
    static constexpr double FISH_DZ_Y = 1.8;
    static constexpr double kChipWidth = 26;
    static constexpr double kLitAlpha = 0.5;
    static constexpr double kLightFrames = 10;
    static constexpr double kBlinkDelay = 500;
    // A chip piece's picture is this symbol followed by the position of its value in the
    // chip value list.
    static constexpr std::string_view kChipSymbol = "com.ryx.assets.roulette.RK";
    static constexpr std::string_view kMarkerSymbol = "RMarker";

    Roulette37Field();
    ~Roulette37Field() override;

    // The chip values, ascending, for every stack drawn from now on.
    void prepare(std::vector<ChipAmount> chipValues);

    // Takes a win marker off the top of the stack, adds the amount to the cell and draws
    // pieces for it on top; returns them, bottom first, standing at their resting places.
    Pieces addBet(std::string_view cell, const ChipAmount& amount);
    // Redraws the stack for the amount less the given one and takes off the pieces drawn
    // for the given amount; returns them in stage coordinates, out of any parent.
    Pieces removeBet(std::string_view cell, const ChipAmount& amount);
    // Empties the stack and sets the cell's amount to total. Draws pieces for remaining,
    // then for total less remaining on top, and returns the second batch (every piece when
    // remaining is 0; none when total is 0).
    Pieces setBets(std::string_view cell, ChipAmount total, ChipAmount remaining = 0);
    // Every item of the stack, chips and marker, bottom first, in stage coordinates and
    // out of any parent; the amount becomes 0.
    Pieces removeAll(std::string_view cell);
    // removeAll of every bet cell, in the order of `combos`.
    Pieces removeAbsolutellyAll();
    // Discards the stack; the amount becomes 0.
    void clearFishkas(std::string_view cell);
    // Redraws the stack from the cell's amount when that takes fewer pieces than it holds,
    // unless the top item is still on its way (`animation`).
    void fixTower(std::string_view cell);
    // How many pieces the amount is drawn with.
    std::size_t fishkasRequired(const ChipAmount& amount) const;

    // Puts a new win marker on top of the stack of the number's single cell (37 for zero)
    // and returns it; nothing for a number without a cell.
    Pieces putWinMarker(unsigned number);

    // Blinks the named cells that are not invis every kBlinkDelay ms, lit first; a second
    // start takes the new names and begins again lit. Names no cell bears are skipped.
    void flashAnimateStart(std::vector<std::string> codes);
    // Stops the blink and puts those cells out at once.
    void flashAnimateStop();

    // Tweens the cell's alpha to kLitAlpha or to 0 over kLightFrames display updates,
    // stopping the cell's earlier tween.
    void lightOn(std::string_view cell);
    void lightOff(std::string_view cell);

    // The resting place of the item at that level of a stack, level 0 being the bottom.
    static platform::Point getBaseXY(std::size_t level);
    // The middle of the cell's bounds in the field's coordinates.
    double getCenterX(std::string_view cell) const;
    double getCenterY(std::string_view cell) const;
    // Jitters a piece's resting place by up to FISH_DZ_X across and FISH_DZ_Y down.
    static void randomizeXY(Piece& piece);

    // The cells a racetrack spot stands for, in the order their chips go down: the fixed
    // series of "multiO", "multiT" and "multiV", and for "multi" followed by a number the
    // single cells of the five numbers from two places before it to two after it on the
    // racetrack. Nothing for any other name.
    static std::vector<std::string> getRacetrackCells(std::string_view spot);

    // The cell or spot of that name, or none.
    platform::DisplayObjectPtr getCell(std::string_view name) const;
    // Whether a cell is never lit itself (its name holds neither 1 nor 12 nor 18 numbers).
    static bool isInvis(const platform::DisplayObject& cell);
    // The amount shown on a bet cell (0 for any other name).
    ChipAmount getBet(std::string_view cell) const;
    // A bet cell's stack, or none.
    std::shared_ptr<platform::Sprite> getStack(std::string_view cell) const;
    // Every bet cell, in the order of the field's children.
    const std::vector<platform::DisplayObjectPtr>& combos() const { return m_combos; }
    const std::shared_ptr<platform::Sprite>& betsLayer() const { return m_betsLayer; }
    bool blinking() const { return m_aTimer.running(); }

private:
    struct Cell {
        ChipAmount amount { 0 };
        std::shared_ptr<platform::Sprite> stack;
    };

    void watch(const platform::DisplayObjectPtr& cell);
    void onCellRollOver(platform::DisplayObject& cell);
    void onCellRollOut(platform::DisplayObject& cell);
    void onCellClick(platform::DisplayObject& cell);
    void light(platform::DisplayObject& cell, bool on);
    void tweenAlpha(platform::DisplayObject& cell, double to);
    void stopTweens(const platform::DisplayObject& cell);
    void onTick();
    void onRemovedFromStage();

    platform::Point middleOf(std::string_view cell) const;
    Cell* cellOf(std::string_view name);
    const Cell* cellOf(std::string_view name) const;
    // The pieces an amount is drawn with, bottom first: picture position and value.
    std::vector<std::pair<std::size_t, ChipAmount>> decompose(const ChipAmount& amount) const;
    Pieces renderBetsFishkas(Cell& cell, const ChipAmount& amount);
    void delWinMarker(Cell& cell);
    static Pieces takeOut(Cell& cell, std::size_t from);

    std::map<std::string, Cell, std::less<>> m_bets;
    std::vector<platform::DisplayObjectPtr> m_combos;
    std::shared_ptr<platform::Sprite> m_betsLayer;
    std::vector<ChipAmount> m_fishkas;

    std::vector<std::string> m_codes;
    int m_ai { 0 };
    platform::Timer m_aTimer { kBlinkDelay };

    std::unordered_map<const platform::DisplayObject*, std::shared_ptr<platform::Tween>> m_tweens;
    std::vector<platform::Subscription> m_subscriptions;
};

}
