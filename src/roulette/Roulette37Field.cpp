/*
 * Turns pointer events into lights and selections, and bet amounts into towers of chip pieces. The
 * constructor sorts the children by name and gives each bet cell an entry in m_bets, through which
 * the stack operations find their amount and stack. decompose splits an amount into chip values,
 * renderBetsFishkas stacks pieces for them, and takeOut hands pieces back to the caller. Lighting
 * and blinking both go through tweenAlpha, which keeps one tween per cell in m_tweens.
 */
#include "roulette/Roulette37Field.h"

#include "platform/display/MouseEvent.h"
#include "platform/time/Random.h"
#include "roulette/FieldSelectEvent.h"
#include "roulette/RouletteNumbers.h"

#include <algorithm>

namespace pelorax {

namespace {

constexpr std::string_view kCombo = "combo";
constexpr std::string_view kMulti = "multi";

// The parts of a cell's name after its first five characters ("combo" or "multi"),
// split at "_".
std::vector<std::string_view> numbersOf(std::string_view name)
{
    std::vector<std::string_view> out;
    if (name.size() <= kCombo.size())
        return out;
    std::string_view rest = name.substr(kCombo.size());
    for (;;) {
        auto at = rest.find('_');
        // "combo2_3_37" gives "2", "3" and "37"; for the last part `at` is npos, and substr then
        // takes all that is left.
        out.push_back(rest.substr(0, at));
        if (at == std::string_view::npos)
            break;
        rest.remove_prefix(at + 1);
    }
    return out;
}

std::string singleCell(std::string_view number) { return std::string(kCombo) + std::string(number); }

std::string singleCell(unsigned number) { return std::string(kCombo) + std::to_string(number); }

}

Roulette37Field::Roulette37Field()
    : MovieClip("Roulette37Field")
{
    stop();
    m_betsLayer = std::make_shared<platform::Sprite>();
    m_betsLayer->setName("betsLayer");
    m_betsLayer->setMouseEnabled(false);
    m_betsLayer->setMouseChildren(false);

    std::vector<std::shared_ptr<platform::Sprite>> stacks;
    auto cells = children();
    for (auto& child : cells) {
        const std::string& name = child->name();
        if (name.find(kCombo) != std::string::npos) {
            // A single number counts 1, a dozen or column 12 and an even chance 18; "combo5_8"
            // counts 2 and so is marked invis.
            auto count = numbersOf(name).size();
            child->setProperty("invis", count != 1 && count != 12 && count != 18 ? 1 : 0);
            watch(child);
            auto stack = std::make_shared<platform::Sprite>();
            stack->setMouseEnabled(false);
            stack->setMouseChildren(false);
            auto middle = middleOf(name);
            stack->setPosition(middle.x, middle.y);
            // Should two children share a name, emplace refuses the second, so only the first
            // stack is kept and later added to the layer.
            if (m_bets.emplace(name, Cell { 0, stack }).second)
                stacks.push_back(stack);
            m_combos.push_back(child);
        } else if (name.find(kMulti) != std::string::npos) {
            child->setProperty("invis", 0);
            watch(child);
        }
    }
    // A stack lower on the field is drawn over one higher up.
    std::stable_sort(stacks.begin(), stacks.end(), [](auto& a, auto& b) { return a->y() < b->y(); });
    for (auto& stack : stacks)
        m_betsLayer->addChild(stack);
    addChild(m_betsLayer);

    m_subscriptions.push_back(m_aTimer.addEventListener(platform::TimerEvent::TIMER, [this](platform::Event&) { onTick(); }));
    m_subscriptions.push_back(
        addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event&) { onRemovedFromStage(); }));
}

Roulette37Field::~Roulette37Field() = default;

void Roulette37Field::watch(const platform::DisplayObjectPtr& cell)
{
    cell->setAlpha(0);
    cell->setButtonMode(true);
    // The handlers get the bare cell, as the field's own child list is what holds it; the
    // subscriptions are kept in the field.
    auto* c = cell.get();
    m_subscriptions.push_back(cell->addEventListener(platform::MouseEvent::ROLL_OVER, [this, c](platform::Event&) { onCellRollOver(*c); }));
    m_subscriptions.push_back(cell->addEventListener(platform::MouseEvent::ROLL_OUT, [this, c](platform::Event&) { onCellRollOut(*c); }));
    m_subscriptions.push_back(cell->addEventListener(platform::MouseEvent::CLICK, [this, c](platform::Event&) { onCellClick(*c); }));
}

void Roulette37Field::prepare(std::vector<ChipAmount> chipValues) { m_fishkas = std::move(chipValues); }

// ---- cells ---------------------------------------------------------------------------

platform::DisplayObjectPtr Roulette37Field::getCell(std::string_view name) const
{
    return name.empty() ? nullptr : getChildByName(name);
}

bool Roulette37Field::isInvis(const platform::DisplayObject& cell) { return cell.getProperty("invis").value_or(0) != 0; }

Roulette37Field::Cell* Roulette37Field::cellOf(std::string_view name)
{
    // The map's std::less<> comparator lets find take the string_view as it is, without building a
    // string for each lookup.
    auto it = m_bets.find(name);
    return it == m_bets.end() ? nullptr : &it->second;
}

const Roulette37Field::Cell* Roulette37Field::cellOf(std::string_view name) const
{
    auto it = m_bets.find(name);
    return it == m_bets.end() ? nullptr : &it->second;
}

ChipAmount Roulette37Field::getBet(std::string_view cell) const
{
    const Cell* c = cellOf(cell);
    return c ? c->amount : ChipAmount(0);
}

std::shared_ptr<platform::Sprite> Roulette37Field::getStack(std::string_view cell) const
{
    const Cell* c = cellOf(cell);
    return c ? c->stack : nullptr;
}

platform::Point Roulette37Field::middleOf(std::string_view cell) const
{
    auto c = getCell(cell);
    if (!c)
        return {};
    // The bounds are taken relative to the field, the space in which the stacks are placed: a box
    // at x 100 with width 40 has its middle at 120.
    auto box = c->getBounds(this);
    return { box.x + box.width / 2, box.y + box.height / 2 };
}

double Roulette37Field::getCenterX(std::string_view cell) const { return middleOf(cell).x; }

double Roulette37Field::getCenterY(std::string_view cell) const { return middleOf(cell).y; }

std::vector<std::string> Roulette37Field::getRacetrackCells(std::string_view spot)
{
    if (spot == "multiO")
        return { "combo1", "combo6_9", "combo14_17", "combo17_20", "combo31_34" };
    if (spot == "multiT")
        return { "combo5_8", "combo10_11", "combo13_16", "combo23_24", "combo27_30", "combo33_36" };
    if (spot == "multiV")
        return { "combo2_3_37", "combo4_7", "combo12_15", "combo18_21", "combo19_22", "combo25_28", "combo26_29",
            "combo32_35" };
    if (spot.substr(0, kMulti.size()) != kMulti)
        return {};
    auto number = spot.substr(kMulti.size());
    const auto& order = RouletteNumbers::racetrackOrder;
    // The number is compared as text, so "multi" alone or "multi07" matches nothing and gives an
    // empty list.
    auto at = std::find_if(order.begin(), order.end(), [&](unsigned n) { return std::to_string(n) == number; });
    if (at == order.end())
        return {};
    std::vector<std::string> out;
    const long size = static_cast<long>(order.size());
    // Adding size before the remainder keeps the index from going negative and closes the ring:
    // with 37 entries, index 0 and d = -2 give 35, and index 36 with d = 2 gives 1.
    for (long d = -2; d <= 2; ++d)
        out.push_back(singleCell(order[static_cast<std::size_t>(((at - order.begin()) + d + size) % size)]));
    return out;
}

// ---- pointer -------------------------------------------------------------------------

void Roulette37Field::onCellRollOver(platform::DisplayObject& cell) { light(cell, true); }

void Roulette37Field::onCellRollOut(platform::DisplayObject& cell) { light(cell, false); }

void Roulette37Field::onCellClick(platform::DisplayObject& cell)
{
    // The event takes shared ownership of the cell through self(), and is dispatched from the
    // field, so listeners need not know the cells.
    FieldSelectEvent event(cell.self());
    dispatchEvent(event);
}

void Roulette37Field::light(platform::DisplayObject& cell, bool on)
{
    // A bet on several numbers lights the numbers it covers; one that is invis lights
    // nothing else.
    auto numbers = numbersOf(cell.name());
    // A name with one part has no covered cells to look up. A spot such as "multi5" therefore
    // lights itself below and leaves "combo5" alone.
    if (numbers.size() >= 2)
        for (auto n : numbers)
            if (auto single = getCell(singleCell(n)))
                tweenAlpha(*single, on ? kLitAlpha : 0);
    if (!isInvis(cell))
        tweenAlpha(cell, on ? kLitAlpha : 0);
}

void Roulette37Field::lightOn(std::string_view cell)
{
    if (auto c = getCell(cell))
        tweenAlpha(*c, kLitAlpha);
}

void Roulette37Field::lightOff(std::string_view cell)
{
    if (auto c = getCell(cell))
        tweenAlpha(*c, 0);
}

void Roulette37Field::tweenAlpha(platform::DisplayObject& cell, double to)
{
    // The earlier tween is dropped before the new one is built, so two never drive the same alpha.
    // The new one sets out from the alpha reached so far, so a pointer that leaves halfway through
    // the fade causes no jump.
    stopTweens(cell);
    m_tweens[&cell] = std::make_shared<platform::Tween>(cell.self(), "alpha", &platform::Easing::linear, cell.alpha(), to,
        kLightFrames, false);
}

void Roulette37Field::stopTweens(const platform::DisplayObject& cell) { m_tweens.erase(&cell); }

// ---- blink ---------------------------------------------------------------------------

void Roulette37Field::flashAnimateStart(std::vector<std::string> codes)
{
    m_codes = std::move(codes);
    // Phase 0 makes the next tick a lighting one, whatever phase an earlier blink had reached.
    // Nothing is lit here; that waits for the timer.
    m_ai = 0;
    m_aTimer.reset();
    m_aTimer.start();
}

// m_ai alternates between 0 and 1: the first, third and fifth ticks tween the cells to kLitAlpha,
// the second, fourth and sixth back to 0.
void Roulette37Field::onTick()
{
    for (auto& code : m_codes)
        if (auto cell = getCell(code); cell && !isInvis(*cell))
            tweenAlpha(*cell, m_ai == 0 ? kLitAlpha : 0);
    m_ai = 1 - m_ai;
}

void Roulette37Field::flashAnimateStop()
{
    m_aTimer.stop();
    for (auto& code : m_codes)
        if (auto cell = getCell(code); cell && !isInvis(*cell)) {
            // The tween has to go first, or its next update would overwrite the alpha set here.
            stopTweens(*cell);
            cell->setAlpha(0);
        }
}

void Roulette37Field::onRemovedFromStage()
{
    m_aTimer.stop();
    m_tweens.clear();
}

// ---- stacks --------------------------------------------------------------------------

std::vector<std::pair<std::size_t, ChipAmount>> Roulette37Field::decompose(const ChipAmount& amount) const
{
    std::vector<std::pair<std::size_t, ChipAmount>> out;
    // Before prepare has supplied values no amount can be drawn, though the cells still keep their
    // amounts.
    if (m_fishkas.empty())
        return out;
    // Takes the largest value as often as it fits, then steps down, which relies on the list being
    // ascending. With values 1, 5 and 25, 37 becomes 25, 5, 5, 1, 1. The values given out add up
    // to the amount; an amount of 0 or less gives no pieces.
    ChipAmount left = amount;
    std::size_t i = m_fishkas.size() - 1;
    while (left > 0) {
        const ChipAmount& value = m_fishkas[i];
        // A value of 0 must be passed over: subtracting it would never reduce `left`, and the loop
        // would not end.
        if (value > 0 && left >= value) {
            left -= value;
            out.emplace_back(i, value);
            continue;
        }
        // With values 5 and 10, an amount of 12 gives one 10 and then a piece with the first
        // picture that carries the 2 left over.
        if (i == 0) {
            // Less than the smallest value is left: one more piece of the first picture
            // shows it, so that no amount on a cell goes unseen.
            out.emplace_back(0, left);
            break;
        }
        --i;
    }
    return out;
}

std::size_t Roulette37Field::fishkasRequired(const ChipAmount& amount) const { return decompose(amount).size(); }

// y grows downwards, so a higher level has a smaller y: level 2 rests at -6.
platform::Point Roulette37Field::getBaseXY(std::size_t level) { return { 0, -FISH_LEV_OFFSET * static_cast<double>(level) }; }

void Roulette37Field::randomizeXY(Piece& piece)
{
    // Of draws between 0 and 1, the middle range from 0.3 to 0.7 leaves the piece straight. Below
    // it the shift is to the left, above it to the right: 0.15 gives -1.5 and 0.85 gives +1.5 when
    // FISH_DZ_X is 3. The second draw does the same for y, independently.
    double r = platform::Random::uniform();
    if (r < 0.3)
        piece.needX -= FISH_DZ_X * r / 0.3;
    else if (r > 0.7)
        piece.needX += FISH_DZ_X * (1 - r) / 0.3;
    r = platform::Random::uniform();
    if (r < 0.3)
        piece.needY -= FISH_DZ_Y * r / 0.3;
    else if (r > 0.7)
        piece.needY += FISH_DZ_Y * (1 - r) / 0.3;
}

// Only draws: cell.amount is left to the caller. New pieces go on top of what the stack already
// holds.
Roulette37Field::Pieces Roulette37Field::renderBetsFishkas(Cell& cell, const ChipAmount& amount)
{
    Pieces out;
    for (auto& [index, value] : decompose(amount)) {
        auto piece = std::make_shared<BetPiece>(std::string(kChipSymbol) + std::to_string(index));
        piece->value = value;
        piece->setWidth(kChipWidth);
        // setWidth changes the horizontal scale only, so it is copied to the vertical one to keep
        // the picture's proportions.
        piece->setScaleY(piece->scaleX());
        // Read anew for each piece, since every addChild below raises the count and with it the
        // next resting place.
        auto level = static_cast<std::size_t>(cell.stack->numChildren());
        auto rest = getBaseXY(level);
        piece->needX = rest.x;
        piece->needY = rest.y;
        // The bottom piece is never shifted, so the tower stands exactly on the middle of its
        // cell.
        if (level > 0)
            randomizeXY(*piece);
        piece->setPosition(piece->needX, piece->needY);
        cell.stack->addChild(piece);
        out.push_back(std::move(piece));
    }
    return out;
}

// Looks at the top item only. This has to run before chips are added, because a marker buried
// under them would no longer be found.
void Roulette37Field::delWinMarker(Cell& cell)
{
    int n = cell.stack->numChildren();
    if (n == 0)
        return;
    auto top = std::dynamic_pointer_cast<BetPiece>(cell.stack->getChildAt(n - 1));
    if (top && top->mark)
        cell.stack->removeChild(top);
}

Roulette37Field::Pieces Roulette37Field::takeOut(Cell& cell, std::size_t from)
{
    Pieces out;
    // This copy of the child list keeps the indexes steady while children are removed. `from`
    // counts from the bottom, so 0 empties the stack.
    auto items = cell.stack->children();
    for (std::size_t i = from; i < items.size(); ++i) {
        // The stack's own coordinates mean nothing once the piece has left it, so the place is
        // converted to stage coordinates and written back after the removal.
        auto at = cell.stack->localToGlobal({ items[i]->x(), items[i]->y() });
        cell.stack->removeChild(items[i]);
        items[i]->setPosition(at.x, at.y);
        if (auto piece = std::dynamic_pointer_cast<BetPiece>(items[i]))
            out.push_back(std::move(piece));
    }
    return out;
}

Roulette37Field::Pieces Roulette37Field::addBet(std::string_view name, const ChipAmount& amount)
{
    Cell* cell = cellOf(name);
    if (!cell)
        return {};
    delWinMarker(*cell);
    cell->amount += amount;
    return renderBetsFishkas(*cell, amount);
}

// Takes its amounts by value: callers hand in the cell's own amount, which this clears.
Roulette37Field::Pieces Roulette37Field::setBets(std::string_view name, ChipAmount total, ChipAmount remaining)
{
    Cell* cell = cellOf(name);
    if (!cell)
        return {};
    delWinMarker(*cell);
    clearFishkas(name);
    Pieces out;
    if (total != 0) {
        // The two parts are split into chips separately, so that the upper batch is worth exactly
        // total less remaining. With values 1, 5 and 25, a total of 30 with 5 remaining draws a 5
        // and puts a 25 on top of it.
        if (remaining != 0) {
            renderBetsFishkas(*cell, remaining);
            out = renderBetsFishkas(*cell, total - remaining);
        } else {
            out = renderBetsFishkas(*cell, total);
        }
    }
    // Set last, because clearFishkas above has put the amount to 0 and drawing does not change it.
    cell->amount = total;
    return out;
}

Roulette37Field::Pieces Roulette37Field::removeBet(std::string_view name, const ChipAmount& amount)
{
    Cell* cell = cellOf(name);
    if (!cell)
        return {};
    ChipAmount left = cell->amount - amount;
    // The chips standing there may not contain the amount to remove, so the stack is redrawn to
    // make it separable. With values 1, 5 and 25, taking 5 from a single 25 draws four 5s for the
    // 20 left and a fifth on top. The pieces returned are therefore new ones, not those that stood
    // there before.
    auto removed = setBets(name, cell->amount, left);
    // setBets has stored the full total, so the amount is brought down here. The removed batch
    // lies on top: with 5 items of which 1 was drawn for it, takeOut begins at index 4.
    cell->amount = left;
    return takeOut(*cell, static_cast<std::size_t>(cell->stack->numChildren()) - removed.size());
}

Roulette37Field::Pieces Roulette37Field::removeAll(std::string_view name)
{
    Cell* cell = cellOf(name);
    if (!cell)
        return {};
    // The amount is cleared here because takeOut touches only the stack.
    cell->amount = 0;
    return takeOut(*cell, 0);
}

Roulette37Field::Pieces Roulette37Field::removeAbsolutellyAll()
{
    Pieces out;
    for (auto& combo : m_combos) {
        auto items = removeAll(combo->name());
        out.insert(out.end(), items.begin(), items.end());
    }
    return out;
}

void Roulette37Field::clearFishkas(std::string_view name)
{
    if (Cell* cell = cellOf(name)) {
        cell->stack->removeChildren();
        cell->amount = 0;
    }
}

void Roulette37Field::fixTower(std::string_view name)
{
    Cell* cell = cellOf(name);
    if (!cell)
        return;
    auto held = static_cast<std::size_t>(cell->stack->numChildren());
    // Chips added one bet at a time pile up: five separate 5s hold five pieces, while their sum of
    // 25 needs one where that value exists, so the tower is redrawn.
    if (held == 0 || fishkasRequired(cell->amount) >= held)
        return;
    auto top = std::dynamic_pointer_cast<BetPiece>(cell->stack->getChildAt(static_cast<int>(held) - 1));
    // A redraw would throw away the piece that a flight is still moving and show its replacement
    // at rest too early.
    if (top && top->animation)
        return;
    // With remaining left at 0 the whole amount is drawn as one batch, largest values at the
    // bottom.
    setBets(name, cell->amount);
}

Roulette37Field::Pieces Roulette37Field::putWinMarker(unsigned number)
{
    Cell* cell = cellOf(singleCell(number));
    if (!cell)
        return {};
    auto marker = std::make_shared<BetPiece>(kMarkerSymbol);
    marker->mark = true;
    marker->needX = 0;
    // The marker takes the next free level without any jitter: over four chips it rests at -12.
    // The cell's amount is not changed by it.
    marker->needY = -FISH_LEV_OFFSET * cell->stack->numChildren();
    marker->setPosition(marker->needX, marker->needY);
    cell->stack->addChild(marker);
    return { marker };
}

}
