/*
 * Writes table events into a text field and scrolls it with a draggable thumb. Event handlers,
 * subscribed only while on the stage, word a line and pass it to appendLog, which stores, draws
 * and trims the lines and then refreshes the scroll bar. Two seatings feed the names:
 * m_newSeatMapping follows sit-downs and stand-ups at once, and m_currentSeatMapping is copied
 * from it when a round begins. A thumb press adds move and release listeners to the stage, which
 * last until the release or until the log leaves the stage.
 */
#include "table/messaging/DealerArea.h"

#include "core/Action.h"
#include "core/Constants.h"
#include "core/Game.h"
#include "core/events/HouseEvent.h"
#include "core/events/SimpleMouseEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "core/ui/SimpleMouseEventHandler.h"
#include "core/ui/UIHelpers.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/text/Utf8.h"
#include "table/Seat.h"
#include "table/TableLinks.h"
#include "table/messaging/LineLimit.h"

#include <algorithm>
#include <cmath>

namespace pelorax {

using R = ReplyFields;
using nlohmann::json;

namespace {

// Guards indexing into a SeatMapping, whose entry 0 is unused and whose last entry is kSeats.
bool validSeat(int seat) { return seat >= 1 && seat <= DealerArea::kSeats; }

// A value that cannot be read as a chip amount is written as zero, so the line still appears.
std::string money(const json& value) { return UIHelpers::numberToDollarString(chipAmountFromJson(value).value_or(0)); }

// The player id of each seat in a collection kept by seat number (an array indexed by it,
// or an object keyed by its text).
DealerArea::SeatMapping seatsOf(const json& collection)
{
    DealerArea::SeatMapping mapping;
    for (int s = 1; s <= DealerArea::kSeats; ++s) {
        const json* id = nullptr;
        // The array is indexed by seat number itself, so seat 9 needs ten entries. Seats beyond a
        // shorter array, and ids that are not strings, stay empty, which means an empty seat.
        if (collection.is_array() && static_cast<std::size_t>(s) < collection.size())
            id = &collection[static_cast<std::size_t>(s)];
        else if (collection.is_object())
            id = &R::field(collection, std::to_string(s));
        if (id && id->is_string())
            mapping[static_cast<std::size_t>(s)] = id->get<std::string>();
    }
    return mapping;
}

// Anna; Anna and Ben; Anna, Ben and Cleo.
std::string joinNames(const std::vector<std::string>& names)
{
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name is joined by " and ", those before it by a comma: with three names, index
        // 1 gets ", " and index 2 gets " and ".
        if (i > 0)
            out += i + 1 == names.size() ? " and " : ", ";
        out += names[i];
    }
    return out;
}

}

DealerArea::DealerArea()
    : MovieClip("DealerArea")
{
    stop();
    m_outputText = getChildByName<platform::TextField>("outputText");
    m_scrollTrack = getChildByName("scrollTrack");
    m_scroller = getChildByName<platform::MovieClip>("scroller");
    if (m_outputText) {
        m_outputText->setMultiline(true);
        m_outputText->setWordWrap(true);
    }
    if (m_scroller) {
        m_scroller->gotoAndStop(1);
        SimpleMouseEventHandler::registerClip(m_scroller);
        // Wraps a handler that needs no event data and keeps its subscription for the life of the
        // log.
        auto on = [this](std::string_view type, auto handler) {
            m_subscriptions.push_back(m_scroller->addEventListener(type, [handler](platform::Event&) { handler(); }));
        };
        on(SimpleMouseEvent::PRESS, [this] { onThumbPress(); });
        on(SimpleMouseEvent::ROLL_OVER, [this] {
            m_overThumb = true;
            // Frame 3 is the pressed look and wins over the hover look 2 and the resting look 1
            // while the thumb is held.
            showThumbFrame(m_pressed ? 3 : 2);
        });
        on(SimpleMouseEvent::DRAG_OVER, [this] {
            m_overThumb = true;
            showThumbFrame(3);
        });
        on(SimpleMouseEvent::ROLL_OUT, [this] {
            m_overThumb = false;
            showThumbFrame(m_pressed ? 3 : 1);
        });
        on(SimpleMouseEvent::DRAG_OUT, [this] {
            m_overThumb = false;
            showThumbFrame(3);
        });
        on(platform::MouseEvent::CLICK, [this] { showThumbFrame(2); });
    }
    m_subscriptions.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); }));
    m_subscriptions.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event&) { onRemovedFromStage(); }));
}

DealerArea::~DealerArea()
{
    // Needed for a log destroyed without having left the stage, since the constructor already
    // registered the thumb.
    if (m_scroller)
        SimpleMouseEventHandler::unregisterClip(m_scroller.get());
}

void DealerArea::onAddedToStage()
{
    // Starts from an empty list, so being added again does not log each event twice.
    m_tableEvents.clear();
    if (auto* server = tableServer()) {
        auto on = [this, server](std::string_view type, void (DealerArea::*handler)(HouseEvent&)) {
            m_tableEvents.push_back(server->on<HouseEvent>(type, [this, handler](HouseEvent& e) { (this->*handler)(e); }));
        };
        on(HouseEvent::TABLE_RECEIVED, &DealerArea::onReceiveTable);
        on(HouseEvent::GAMEROUND_NEW, &DealerArea::onNewGameRound);
        on(HouseEvent::PLAYER_ACTION, &DealerArea::onPlayerAction);
        on(HouseEvent::GAMEROUND_WINNERS, &DealerArea::onWinners);
        on(HouseEvent::TABLE_SITDOWN, &DealerArea::onSitDown);
        on(HouseEvent::TABLE_STANDUP, &DealerArea::onStandUp);
    }
    if (m_scroller) {
        // Leaving the stage unregisters the thumb, so it is registered again on each return.
        SimpleMouseEventHandler::registerClip(m_scroller);
        m_topLimit = m_scrollTrack ? m_scrollTrack->y() : m_scroller->y();
        double trackHeight = m_scrollTrack ? m_scrollTrack->height() : 0;
        // The thumb's top edge can travel the track's height less its own. With a track at y 10
        // and 200 high and a thumb 40 high, the range is 160 and the bottom limit 170. Without a
        // track the range is 0 and the thumb stays put.
        m_scrollRange = std::max(0.0, trackHeight - m_scroller->height());
        m_bottomLimit = m_topLimit + m_scrollRange;
    }
    updateScroll();
}

void DealerArea::onRemovedFromStage()
{
    m_tableEvents.clear();
    // The drag listeners sit on the stage, not on this clip, so they would go on firing after the
    // log is gone from it.
    m_drag.clear();
    m_pressed = false;
    if (m_scroller)
        SimpleMouseEventHandler::unregisterClip(m_scroller.get());
}

// ---- Lines ----------------------------------------------------------------------------

std::string DealerArea::getPlayerNameFromSeat(int seatNumber, const SeatMapping& mapping)
{
    std::shared_ptr<PlayerObject> player;
    // The seat is checked before it indexes the mapping. The lookup passes false so that naming a
    // player does not create an unknown one in the store; such a player falls through to "Seat 4"
    // for seat 4.
    if (validSeat(seatNumber) && !mapping[static_cast<std::size_t>(seatNumber)].empty())
        if (auto* game = Game::getInstance())
            player = game->getPlayerStore().getPlayerById(mapping[static_cast<std::size_t>(seatNumber)], false);
    if (player && !player->getFirstName().empty())
        return player->getFirstName();
    return "Seat " + std::to_string(seatNumber);
}

void DealerArea::appendLog(const std::string& line)
{
    // A line longer than the whole log can show is cut before it is laid out.
    auto shown = platform::Utf8::prefixBytes(line, LineLimit::characters(m_outputText.get(), Constants::dealerAreaLines));
    // The limit is turned into a byte count that ends on a whole character, so substr does not
    // split a multi-byte one.
    m_lines.push_front(line.substr(0, shown));
    if (m_outputText) {
        auto render = [this] {
            std::string text;
            for (std::size_t i = 0; i < m_lines.size(); ++i)
                text += (i ? "\n" : "") + m_lines[i];
            m_outputText->setText(std::move(text));
        };
        // The full text goes into the field first, because the fit below is worked out with that
        // field.
        render();
        // Lengths are in bytes, newest line first, in the same order as m_lines, so that fit.lines
        // can be used directly as the number of lines to keep.
        std::vector<std::size_t> lengths;
        for (auto& l : m_lines)
            lengths.push_back(l.size());
        auto fit = LineLimit::fit(*m_outputText, lengths, Constants::dealerAreaLines);
        if (fit.lines < m_lines.size()) {
            // A newest line that alone wraps past the limit keeps its first displayed lines.
            if (fit.lines == 0) {
                // Keeping zero lines would empty the log, so the newest line is shortened to the
                // part that fits and counted as one.
                m_lines.front().resize(fit.firstBytes);
                fit.lines = 1;
            }
            // Resizing cuts from the back, where the oldest lines are; the field still holds the
            // old text until it is rendered again.
            m_lines.resize(fit.lines);
            render();
        }
    }
    updateScroll();
}

// ---- Table events ---------------------------------------------------------------------

void DealerArea::onReceiveTable(HouseEvent& e)
{
    auto& table = R::field(e.data, "gameTable");
    m_newSeatMapping = seatsOf(R::field(table, "players"));
    auto& round = R::field(table, "gameRound");
    // With no round in the message the hand's seating is left as it was, while the table's seating
    // is replaced either way.
    if (round.is_object())
        m_currentSeatMapping = seatsOf(R::field(round, "inGamePlayers"));
}

void DealerArea::onNewGameRound(HouseEvent&)
{
    // Taken as a copy, so later sit-downs and stand-ups change only the table's seating and leave
    // this hand's names alone.
    m_currentSeatMapping = m_newSeatMapping;
    appendLog("New game round");
}

void DealerArea::onPlayerAction(HouseEvent& e)
{
    // The seat is not range-checked here because getPlayerNameFromSeat does it. The amount written
    // for a raise or an all-in is betTotal, the bet's total as sent.
    int seat = Seat::seatOf(e.data, "seatNumber");
    auto action = R::text(R::field(e.data, "action"));
    std::string what;
    if (action == Action::FOLD)
        what = "folded";
    else if (action == Action::CHECK)
        what = "checked";
    else if (action == Action::CALL)
        what = "called";
    else if (action == Action::ALLIN)
        what = "went all in with " + money(R::field(e.data, "betTotal")) + "!";
    else if (action == Action::RAISE || action == Action::RERAISE)
        what = "raised to " + money(R::field(e.data, "betTotal"));
    else
        return;
    // Reached only for the actions worded above; any other action has returned without a line.
    appendLog(getPlayerNameFromSeat(seat, m_currentSeatMapping) + " " + what);
}

void DealerArea::onWinners(HouseEvent& e)
{
    auto& pots = R::field(e.data, "pots");
    if (!pots.is_array())
        return;
    int number = 0;
    for (auto& pot : pots) {
        // Counted before the pot can be skipped, so the number matches the pot's place in the
        // list: if the first of two pots names no winners, the other is still "pot 2".
        ++number;
        std::vector<std::string> names;
        if (auto& winners = R::field(pot, "winners"); winners.is_array())
            for (auto& w : winners)
                if (w.is_number_integer())
                    names.push_back(getPlayerNameFromSeat(w.get<int>(), m_currentSeatMapping));
        if (names.empty())
            continue;
        auto text = R::text(R::field(pot, "winningText"));
        // One winner gives "Anna wins pot 1 and" with the amount; two give "Anna and Ben win pot 1
        // and" with the amount and "each". The value is written as sent, not divided here.
        std::string line = joinNames(names) + (names.size() == 1 ? " wins pot " : " win pot ") + std::to_string(number) + " and "
            + money(R::field(pot, "value")) + (names.size() == 1 ? "" : " each");
        if (!text.empty())
            line += " " + text;
        appendLog(line);
    }
}

void DealerArea::onSitDown(HouseEvent& e)
{
    int seat = Seat::seatOf(e.data, "seatNumber");
    if (!validSeat(seat))
        return;
    // Names the seat rather than the player, and only the table's seating is updated, so the
    // newcomer's id enters the hand's seating with the next round.
    appendLog("A new player sat down in seat " + std::to_string(seat));
    m_newSeatMapping[static_cast<std::size_t>(seat)] = R::text(R::field(e.data, "playerId"));
}

void DealerArea::onStandUp(HouseEvent& e)
{
    int seat = Seat::seatOf(e.data, "seatNumber");
    if (!validSeat(seat))
        return;
    // The name must be read before the seat is cleared, or the line would fall back to the seat
    // number. The table's seating is used, since the player may have sat down after the hand
    // began.
    appendLog(getPlayerNameFromSeat(seat, m_newSeatMapping) + " stood up");
    m_newSeatMapping[static_cast<std::size_t>(seat)].clear();
}

// ---- Scroll bar -----------------------------------------------------------------------

bool DealerArea::scrollBarShown() const { return m_scroller && m_scroller->visible(); }

void DealerArea::updateScroll()
{
    // Shown once two or more lines of the text lie outside the field.
    bool shown = m_outputText && m_outputText->maxScrollV() > 2;
    if (m_scrollTrack)
        m_scrollTrack->setVisible(shown);
    if (m_scroller)
        m_scroller->setVisible(shown);
}

void DealerArea::showThumbFrame(int frame)
{
    if (m_scroller)
        m_scroller->gotoAndStop(frame);
}

void DealerArea::onThumbPress()
{
    auto* s = stage();
    if (!m_scroller || !s)
        return;
    m_pressed = true;
    showThumbFrame(3);
    auto pointer = globalToLocal({ s->mouseX(), s->mouseY() });
    // Remembers where on the thumb it was gripped, so it does not jump to the pointer. Pressed at
    // y 60 with the thumb at 50, the offset is 10; moving to 75 puts the thumb at 65.
    m_pointerOffset = pointer.y - m_scroller->y();
    m_drag.clear();
    // Listening on the stage keeps the drag going when the pointer slides off the thumb, and
    // catches a release anywhere on it.
    m_drag.push_back(s->addEventListener(platform::MouseEvent::MOUSE_MOVE, [this](platform::Event&) { onThumbMove(); }));
    m_drag.push_back(s->addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { onThumbRelease(); }));
}

void DealerArea::onThumbMove()
{
    auto* s = stage();
    if (!m_pressed || !m_scroller || !s)
        return;
    auto pointer = globalToLocal({ s->mouseX(), s->mouseY() });
    m_scroller->setY(std::clamp(pointer.y - m_pointerOffset, m_topLimit, m_bottomLimit));
    // The test avoids dividing by zero when the thumb fills the track or there is no track.
    m_scrollFraction = m_scrollRange > 0 ? (m_scroller->y() - m_topLimit) / m_scrollRange : 0;
    // Scroll positions start at 1, so the floor is raised to at least that. With maxScrollV 9, the
    // thumb at the top gives 0 and so 1, halfway gives 4.5 and so 4, and the bottom gives 9.
    if (m_outputText)
        m_outputText->setScrollV(std::max(1, static_cast<int>(std::floor(m_scrollFraction * m_outputText->maxScrollV()))));
}

void DealerArea::onThumbRelease()
{
    m_pressed = false;
    m_drag.clear();
    // The thumb may have moved from under the pointer or the pointer from over it.
    auto* s = stage();
    // The clamped thumb and the pointer can part during a drag, so the real position is tested to
    // choose between the hover and the resting look.
    m_overThumb = s && m_scroller && m_scroller->hitTestPoint(s->mouseX(), s->mouseY(), true);
    showThumbFrame(m_overThumb ? 2 : 1);
}

}
