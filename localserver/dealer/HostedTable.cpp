/*
 * Runs one poker table as a chain of timers on the loop: startRound() deals, step() either asks a
 * seat to act or ends the betting round and deals the next street, finishHand() pays out, and
 * completeHand() clears the hand and plans another. Messages enter through handle(), which
 * authenticates the sender and then picks a handler by event name. m_round owns the cards, bets
 * and stacks of the hand in play, m_seats says who sits where, and syncChips() copies stacks from
 * the first to the second. m_next carries the hand's next step and m_actionTimer the wait for one
 * seat's action. While m_finishing is set, the hand is being paid out: m_round still exists but
 * takes no more actions.
 */
#include "localserver/dealer/HostedTable.h"

#include "localserver/dealer/TableWire.h"
#include "localserver/engine/BotStrategy.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <set>

namespace localserver {

using nlohmann::json;

namespace {

// Both limits count bytes. A chat line over its limit is shortened, while a message with a longer
// token is ignored altogether.
constexpr std::size_t kMaxChat = 500;
constexpr std::size_t kMaxToken = 256;

// Builds an object keyed by the seat number as text, from "1" up to `seats`. Empty seats get a key
// too, so `entry` must return a value for them.
json bySeat(int seats, const std::function<json(int)>& entry)
{
    json out = json::object();
    for (int s = 1; s <= seats; ++s)
        out[std::to_string(s)] = entry(s);
    return out;
}

// Cuts a text to at most `limit` bytes without splitting a UTF-8 character.
std::string cut(std::string text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    // text[end] is the first byte to be dropped. If it is a continuation byte (10xxxxxx), the cut
    // falls inside a character and moves back to that character's first byte. With limit 4 and the
    // bytes a b c C3 A9, A9 moves the end to 3, and "abc" remains.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

std::string trim(const std::string& text)
{
    const char* space = " \t\r\n";
    auto first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return {};
    auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

}

HostedTable::HostedTable(platform::Loop& loop, Bank& bank, Bank::Table table, Timing timing, Publish publish,
    std::function<double()> random)
    : m_loop(loop)
    , m_bank(bank)
    , m_table(std::move(table))
    , m_timing(timing)
    , m_publish(std::move(publish))
    , m_random(std::move(random))
{
    // The seat range comes first because the size of m_seats and the loops over seats depend on
    // it.
    m_table.seats = std::clamp(m_table.seats, 2, 9);
    if (m_table.bigBlind <= 0)
        m_table.bigBlind = 2;
    // Half the big blind, but at least 1: a big blind of 25 gives 12, and a big blind of 1 gives 1
    // where the division alone would give 0.
    if (m_table.smallBlind <= 0 || m_table.smallBlind > m_table.bigBlind)
        m_table.smallBlind = std::max<std::int64_t>(1, m_table.bigBlind / 2);
    // One slot more than there are seats: slot 0 stays empty so that seat numbers index the vector
    // directly, and the loops over seats start at 1.
    m_seats.resize(static_cast<std::size_t>(m_table.seats) + 1);
    // A quarter of the idle timeout, held between 250 ms and 5 s: the default 45000 ms gives
    // 11250, cut to 5000. Someone silent is thus noticed at most about one such interval after his
    // time is up.
    const double every = std::clamp(m_timing.idleTimeoutMs / 4, 250.0, 5000.0);
    m_sweep = m_loop.callLater(every, [this] { sweep(); });
}

HostedTable::~HostedTable() { close(); }

void HostedTable::close()
{
    m_next.cancel();
    m_actionTimer.cancel();
    m_sweep.cancel();
    // The order matters: abandon() changes the stacks in the round, syncChips() copies them to the
    // seats, and the cash-out below pays what the seats hold. Without the copy, people would be
    // paid the amounts from before the hand was abandoned.
    if (m_round) {
        m_round->abandon();
        syncChips();
        m_round.reset();
    }
    // Bots that keep their seat here keep it in the world's eyes too.
    int kept = 0;
    for (std::size_t s = 1; s < m_seats.size(); ++s) {
        auto& o = m_seats[s];
        if (o && !o->bot)
            m_bank.cashOut(o->playerId, o->chips);
        else if (o && !o->resident)
            m_bank.leftSeat(m_table.tableId, o->playerId);
        else if (o)
            ++kept;
        // Emptied at once, so the close() that the destructor runs after an explicit one finds no
        // chips to cash out a second time.
        o.reset();
    }
    m_visitors.clear();
    m_bank.setSeated(m_table.tableId, kept);
}

// ---- talking ----

void HostedTable::toTable(json message)
{
    message["tableId"] = m_table.tableId;
    m_publish(m_table.tableId, message);
}

// Reaches one person: the routing key is made from his login token instead of the table id, so the
// rest of the table does not receive it.
void HostedTable::toPlayer(const std::string& authToken, json message)
{
    message["tableId"] = m_table.tableId;
    m_publish(privateKey(authToken), message);
}

void HostedTable::handle(const json& m)
{
    if (!m.is_object())
        return;
    auto event = TableWire::readText(m, "eventName");
    auto playerId = TableWire::readText(m, "playerId");
    auto token = TableWire::readText(m, "authToken");
    // These checks need no lookup and come before the Bank is asked. A message that fails them
    // gets no answer.
    if (!event || !playerId || !token || playerId->empty() || token->empty() || token->size() > kMaxToken)
        return;
    // The table id may be left out, but one that is given must be a string and name this table.
    if (auto table = m.find("tableId"); table != m.end() && (!table->is_string() || *table != m_table.tableId))
        return;
    auto player = m_bank.authenticate(*playerId, *token);
    if (!player || player->playerId != *playerId)
        return;
    auto& visitor = m_visitors[*playerId];
    // Tokens never reach a log line; each is registered once.
    if (visitor.authToken != *token)
        platform::Log::addSecret(*token);
    // Any authenticated message, even one with an unknown event name, makes its sender a visitor
    // and renews his idle time. Keeping the latest token sends later private messages to the
    // player's latest session.
    visitor = Visitor { *token, m_loop.nowMillis() };

    if (*event == "Ping")
        onPing(m, *token);
    else if (*event == "GameTableDiscovery") {
        // Bots change places between hands only, and before the announcement is built, so the
        // newcomer sees the table with them already seated.
        if (!m_round)
            manageBots();
        toPlayer(*token, json { { "eventName", "GameTableAnnounce" }, { "gameTable", announcement() } });
        // This wakes a table that had stopped dealing; when a hand or a start is already pending,
        // scheduleRound() does nothing.
        scheduleRound(m_timing.roundDelayMs);
    } else if (*event == "SeatPlayer")
        onSeatPlayer(m, *player, *token);
    else if (*event == "UnseatPlayer")
        onUnseatPlayer(*playerId);
    else if (*event == "GameRoundAction")
        onGameRoundAction(m, *playerId);
    else if (*event == "ChatMessage")
        onChat(m, *playerId);
    else if (*event == "GiftMessage")
        onGift(m, *playerId);
    else if (*event == "GiftAllMessage")
        onGiftAll(m, *playerId);
    else if (*event == "ShowHand")
        onShowHand(m, *playerId);
}

void HostedTable::onPing(const json& m, const std::string& token)
{
    auto seq = TableWire::readInt(m, "seqNumber");
    if (!seq)
        return;
    // The request carries the number as seqNumber and the answer returns it as seqNum. The idle
    // time was already renewed in handle().
    toPlayer(token, json { { "eventName", "Pong" }, { "seqNum", *seq } });
}

json HostedTable::announcement() const
{
    json table = {
        { "tableId", m_table.tableId },
        { "name", m_table.name },
        { "players", bySeat(m_table.seats, [&](int s) { return m_seats[static_cast<std::size_t>(s)] ? m_seats[static_cast<std::size_t>(s)]->playerId : std::string(); }) },
        { "chips", bySeat(m_table.seats, [&](int s) { return TableWire::amount(m_seats[static_cast<std::size_t>(s)] ? m_seats[static_cast<std::size_t>(s)]->chips : 0); }) },
        { "reservedseats", 0 },
        { "reservedtime", 0 },
    };
    if (m_round) {
        json bets = json::array();
        // Unlike the objects keyed by seat, this is a plain array with nine entries whatever the
        // table's size; index 0 stands for seat 1.
        for (int s = 1; s <= 9; ++s)
            bets.push_back(TableWire::amount(m_round->bet(s)));
        // Taken from the round and not from m_seats, because someone who sat down during the hand
        // has a seat but no part in it.
        std::map<int, std::string> inHand;
        for (const auto& p : m_round->players())
            if (m_round->inHand(p.seat))
                inHand[p.seat] = p.playerId;
        json board = json::array();
        for (const auto& c : m_round->board())
            board.push_back(c.id());
        table["gameRound"] = {
            { "pot", TableWire::amount(m_round->collected()) },
            { "playerBets", bets },
            { "playerActive", bySeat(m_table.seats, [&](int s) { return inHand.count(s) > 0; }) },
            { "inGamePlayers", bySeat(m_table.seats, [&](int s) { return inHand.count(s) ? inHand[s] : std::string(); }) },
            { "communityCards", board },
        };
    }
    return table;
}

// ---- seats ----

std::optional<int> HostedTable::seatOf(const std::string& playerId) const
{
    for (std::size_t s = 1; s < m_seats.size(); ++s)
        if (m_seats[s] && m_seats[s]->playerId == playerId)
            return static_cast<int>(s);
    return std::nullopt;
}

int HostedTable::freeSeatCount() const
{
    int n = 0;
    for (std::size_t s = 1; s < m_seats.size(); ++s)
        n += m_seats[s] ? 0 : 1;
    return n;
}

int HostedTable::botCount() const
{
    int n = 0;
    for (std::size_t s = 1; s < m_seats.size(); ++s)
        n += m_seats[s] && m_seats[s]->bot ? 1 : 0;
    return n;
}

int HostedTable::seatedCount() const { return m_table.seats - freeSeatCount(); }

// Counts visitors, not seats: someone who merely watches keeps the bots playing. At exactly
// idleTimeoutMs a visitor still counts, which matches the strict comparison in sweep().
bool HostedTable::peoplePresent() const
{
    const double now = m_loop.nowMillis();
    for (const auto& [id, v] : m_visitors)
        if (now - v.lastHeard <= m_timing.idleTimeoutMs)
            return true;
    return false;
}

void HostedTable::updateSeatedCount() { m_bank.setSeated(m_table.tableId, seatedCount()); }

void HostedTable::seat(int seatNumber, Occupant occupant)
{
    // Built before the occupant is moved into his seat, as the move empties his playerId. The
    // caller has already checked that the seat is free and, for a person, taken the chips from his
    // account.
    json message = {
        { "eventName", "PlayerSeated" },
        { "playerId", occupant.playerId },
        { "seatNumber", seatNumber },
        { "chips", TableWire::amount(occupant.chips) },
    };
    if (!occupant.bot)
        platform::Log::info("dealer: " + occupant.playerId + " sat down at " + m_table.tableId + " in seat " + std::to_string(seatNumber));
    m_bank.seatedAt(m_table.tableId, occupant.playerId, seatNumber, occupant.chips);
    m_seats[static_cast<std::size_t>(seatNumber)] = std::move(occupant);
    toTable(std::move(message));
    updateSeatedCount();
}

void HostedTable::unseat(int seatNumber, const std::string& reason)
{
    auto& slot = m_seats[static_cast<std::size_t>(seatNumber)];
    if (!slot)
        return;
    // A copy, because the slot is emptied before the Bank and the table are told. Its chips are
    // those of the last syncChips(), so what he has bet in this hand is no longer among them and
    // stays in the pot.
    Occupant o = *slot;
    bool turnChanged = false;
    // Someone who leaves in mid-hand folds first. During the payout there is nothing left to fold,
    // so the seat is simply given up.
    if (m_round && !m_finishing) {
        for (const auto& p : m_round->players()) {
            // The playerId is compared as well as the seat: the seat may have been left and taken
            // again since the deal, and the newcomer has no hand to fold.
            if (p.seat != seatNumber || p.playerId != o.playerId || !m_round->inHand(seatNumber))
                continue;
            auto turn = m_round->toAct();
            if (auto done = m_round->fold(seatNumber)) {
                toTable(json { { "eventName", "GameRoundActionCompleted" }, { "seatNumber", seatNumber }, { "action", "FOLD" },
                    { "bet", TableWire::amount(0) }, { "betTotal", TableWire::amount(done->betTotal) } });
                // The hand has to move on if the turn was his or if his fold decided it; otherwise
                // another seat's action timer keeps running untouched.
                turnChanged = (turn && *turn == seatNumber) || m_round->decided();
            }
        }
    }
    slot.reset();
    if (!o.bot) {
        m_bank.cashOut(o.playerId, o.chips);
        platform::Log::info("dealer: " + o.playerId + " left seat " + std::to_string(seatNumber) + " of " + m_table.tableId + " (" + reason + ")");
    } else {
        m_bank.leftSeat(m_table.tableId, o.playerId);
    }
    toTable(json { { "eventName", "PlayerUnseated" }, { "playerId", o.playerId }, { "seatNumber", seatNumber }, { "reason", reason } });
    updateSeatedCount();
    if (turnChanged) {
        m_actionTimer.cancel();
        // Goes through the loop instead of calling step() directly, so that a caller walking over
        // seats or visitors finishes its own work first.
        m_next = m_loop.callLater(0, [this] { step(); });
    }
}

void HostedTable::onSeatPlayer(const json& m, const Bank::Player& player, const std::string& token)
{
    auto refuse = [&](const std::string& why) {
        toPlayer(token, json { { "eventName", "PlayerCouldNotBeSeated" }, { "playerId", player.playerId }, { "errorMessage", why } });
    };
    auto seatNumber = TableWire::readInt(m, "seatNumber");
    auto amountIt = m.find("buyInAmount");
    auto amount = amountIt == m.end() ? std::nullopt : TableWire::readAmount(*amountIt);
    // A request that cannot be read is dropped in silence, while the refusals below each tell the
    // player why.
    if (!seatNumber || !amount)
        return;
    if (*seatNumber < 1 || *seatNumber > m_table.seats)
        return refuse("That seat does not exist.");
    if (seatOf(player.playerId))
        return refuse("You are already seated at this table.");
    if (m_seats[static_cast<std::size_t>(*seatNumber)])
        return refuse("That seat is taken.");
    if (!m_table.password.empty()) {
        auto given = TableWire::readText(m, "password").value_or("");
        if (given.empty())
            return refuse("This table's seats need its password: please enter it.");
        if (given != m_table.password)
            return refuse("Wrong password.");
    }
    // A maximum of 0 means no upper limit. The last test matters when the minimum is 0: without it
    // a buy-in of 0 would pass.
    if (*amount < m_table.minBuyIn || (m_table.maxBuyIn > 0 && *amount > m_table.maxBuyIn) || *amount <= 0)
        return refuse("The buy-in must be between " + std::to_string(m_table.minBuyIn) + " and " + std::to_string(m_table.maxBuyIn)
            + " chips.");
    // Asked last because it moves chips: after it nothing can refuse the seat, so no refund is
    // needed.
    if (!m_bank.buyIn(player.playerId, *amount))
        return refuse("You don't have enough chips.");
    seat(*seatNumber, Occupant { player.playerId, *amount, false });
    // Someone who sits down during a hand waits for the next one, and the bots are adjusted then
    // by startRound().
    if (!m_round)
        manageBots();
    scheduleRound(m_timing.roundDelayMs);
}

void HostedTable::onUnseatPlayer(const std::string& playerId)
{
    if (auto s = seatOf(playerId))
        unseat(*s, "Player Left");
}

void HostedTable::manageBots()
{
    // Each caller makes sure that no hand is in play. With nobody present, bots without a home
    // here leave, and residents keep their seats.
    if (!peoplePresent()) {
        for (std::size_t s = 1; s < m_seats.size(); ++s)
            if (m_seats[s] && m_seats[s]->bot && !m_seats[s]->resident)
                unseat(static_cast<int>(s), "Player Left");
        return;
    }
    // Too few seats left to people: a bot gives his up.
    for (std::size_t s = m_seats.size() - 1; s >= 1 && freeSeatCount() < m_timing.freeSeats; --s)
        if (m_seats[s] && m_seats[s]->bot)
            unseat(static_cast<int>(s), "Player Left");

    auto pool = m_bank.botPlayers(m_table.tableId);
    // Both limits must allow another bot. With nine seats, botSeats 4 and freeSeats 2, one person
    // gets four bots and four seats stay free; six people leave three seats, so one bot comes and
    // two stay free.
    while (botCount() < m_timing.botSeats && freeSeatCount() > m_timing.freeSeats) {
        std::vector<int> free;
        for (std::size_t s = 1; s < m_seats.size(); ++s)
            if (!m_seats[s])
                free.push_back(static_cast<int>(s));
        const double r = m_random ? m_random() : 0.0;
        // The draw is scaled to an index: with five free seats, 0.5 gives 2.5 and so the third of
        // them. The min() keeps the index in range should a draw reach 1.
        const int seatNumber = free[std::min(free.size() - 1, static_cast<std::size_t>(r * static_cast<double>(free.size())))];

        // Points into `pool`, which stays unchanged during the loop. The seatOf() check skips bots
        // that already sit here, including those seated in an earlier pass.
        const Bank::Player* chosen = nullptr;
        for (const auto& p : pool)
            if (!p.playerId.empty() && !seatOf(p.playerId)) {
                chosen = &p;
                break;
            }
        std::string id = chosen ? chosen->playerId : std::string();
        // Named after the table, so that no two tables name a bot alike.
        while (id.empty()) {
            // The counter goes on for the life of the table, and a name already seated is passed
            // over, so an id is not seated twice.
            auto candidate = "bot-" + m_table.tableId + "-" + std::to_string(m_nextBot++);
            if (!seatOf(candidate))
                id = candidate;
        }
        const bool resident = chosen && chosen->homeTableId == m_table.tableId;
        // Bots bring between the minimum and the maximum, in big blinds; one that keeps its
        // seat here brings back what it had.
        const std::int64_t bb = m_table.bigBlind;
        // With big blind 100, minimum 1000 and maximum 10000, low is 2000 and high 10000; a draw
        // of 0.33 gives about 4640, rounded down to 4600. The clamp afterwards is needed when low
        // is no multiple of the big blind: 2050 would otherwise round down to 2000.
        std::int64_t low = std::max(m_table.minBuyIn, bb * 20);
        std::int64_t high = m_table.maxBuyIn > 0 ? std::max(m_table.maxBuyIn, low) : std::max(low, bb * 100);
        const double r2 = m_random ? m_random() : 0.5;
        std::int64_t chips = low + static_cast<std::int64_t>(r2 * static_cast<double>(high - low));
        chips = std::clamp<std::int64_t>(chips / bb * bb, low, high);
        // A resident left with less than one big blind gets the freshly drawn amount instead of
        // his old stack.
        if (resident && chosen->tableChips >= bb)
            chips = chosen->tableChips;
        seat(seatNumber, Occupant { id, chips, true, resident });
    }
}

void HostedTable::sweep()
{
    const double now = m_loop.nowMillis();
    for (auto it = m_visitors.begin(); it != m_visitors.end();) {
        if (now - it->second.lastHeard > m_timing.idleTimeoutMs) {
            // The id is copied because erase() destroys the key it refers to, and erase() returns
            // the next entry so that the walk can go on.
            std::string id = it->first;
            it = m_visitors.erase(it);
            if (auto s = seatOf(id))
                unseat(*s, "Player Left");
        } else {
            ++it;
        }
    }
    // Sends bots home once the last person is gone. If a hand is in play they stay until it ends,
    // and startRound() then does the same.
    if (!m_round && !peoplePresent() && botCount() > 0)
        manageBots();
    const double every = std::clamp(m_timing.idleTimeoutMs / 4, 250.0, 5000.0);
    m_sweep = m_loop.callLater(every, [this] { sweep(); });
}

// ---- hands ----

void HostedTable::scheduleRound(double delayMs)
{
    // One pending step at a time: repeated requests neither start a second chain nor push back a
    // start already planned.
    if (m_round || m_next.pending())
        return;
    m_next = m_loop.callLater(delayMs, [this] { startRound(); });
}

void HostedTable::startRound()
{
    if (m_round)
        return;
    // Comes before the players are collected, so that bots seated now are dealt in.
    manageBots();
    std::vector<HoldemRound::Player> players;
    for (std::size_t s = 1; s < m_seats.size(); ++s)
        if (m_seats[s] && m_seats[s]->chips > 0)
            players.push_back(HoldemRound::Player { static_cast<int>(s), m_seats[s]->playerId, m_seats[s]->chips });
    // Nobody at the table but bots: they do not play for themselves.
    bool person = std::any_of(players.begin(), players.end(), [&](const auto& p) { return !m_seats[static_cast<std::size_t>(p.seat)]->bot; });
    // Returning without a new timer puts the table to sleep. A later table discovery or a person
    // sitting down calls scheduleRound() again.
    if (players.size() < 2 || (!person && !peoplePresent()))
        return;

    // The button moves to the next seat in the hand.
    int dealer = players.front().seat;
    // The list is in seat order, so the first seat above the old button is the next one, and the
    // front of the list serves when there is none. With players in seats 2, 5 and 8, a button at 5
    // moves to 8 and then back to 2.
    for (const auto& p : players)
        if (p.seat > m_dealer) {
            dealer = p.seat;
            break;
        }
    m_dealer = dealer;
    // From here on, the cards of the previous hand can no longer be shown.
    m_lastHands.clear();
    m_round.emplace(players, dealer, m_table.smallBlind, m_table.bigBlind, Deck(m_random));

    json list = json::array();
    // These stacks come from the local list and are what each player brought to the hand,
    // untouched by anything the round has taken since.
    for (const auto& p : players)
        list.push_back(json { { "seat", p.seat }, { "id", p.playerId }, { "chips", TableWire::amount(p.stack) } });
    toTable(json { { "eventName", "NewGameRound" }, { "players", list }, { "dealer", dealer },
        { "blinds", { { "small", TableWire::amount(m_table.smallBlind) }, { "big", TableWire::amount(m_table.bigBlind) } } } });
    for (const auto& p : players) {
        // Hole cards go out privately and to people only; bots read theirs straight from m_round
        // when they decide.
        if (m_seats[static_cast<std::size_t>(p.seat)]->bot)
            continue;
        auto v = m_visitors.find(p.playerId);
        if (v == m_visitors.end())
            continue;
        toPlayer(v->second.authToken, json { { "eventName", "PrivateHandDealt" }, { "seatNumber", p.seat },
            { "hand", { { "cards", TableWire::cards(m_round->holeCards(p.seat)) } } } });
    }
    syncChips();
    toTable(json { { "eventName", "NewBettingRound" } });
    // Gives the client time to deal two cards to each player: at 250 ms a card, four players take
    // 2000 ms.
    m_next = m_loop.callLater(m_timing.dealCardMs * 2 * static_cast<double>(players.size()), [this] { step(); });
}

json HostedTable::bettingRoundCompleted() const
{
    // The first pot is the main pot and is sent as potValue. Side pots are listed apart, and
    // splitPots is left out when there are none.
    auto pots = m_round->pots();
    json message = { { "eventName", "BettingRoundCompleted" }, { "potValue", TableWire::amount(pots.empty() ? 0 : pots.front().total) } };
    if (pots.size() > 1) {
        json split = json::array();
        for (std::size_t i = 1; i < pots.size(); ++i) {
            json players = json::array();
            for (int s : pots[i].eligible)
                players.push_back(json { { "seat", { { "number", s } } } });
            split.push_back(json { { "total", TableWire::amount(pots[i].total) }, { "playersInPot", players } });
        }
        message["splitPots"] = split;
    }
    return message;
}

void HostedTable::step()
{
    // A step planned earlier may arrive when the hand is over or being paid out; it must not deal
    // or pay a second time.
    if (!m_round || m_finishing)
        return;
    if (!m_round->decided() && m_round->toAct())
        return requestAction();
    // Reached when nobody is left to act on this street. If that stays so while streets remain,
    // step() returns after each pause and deals the board to its end without asking anyone.
    toTable(bettingRoundCompleted());
    if (m_round->decided() || !m_round->hasNextStreet())
        return finishHand();
    auto cards = m_round->dealNextStreet();
    // board() already holds the new card here, so four cards mean the turn; the flop is told by
    // its three new cards.
    const char* name = cards.size() == 3 ? "CommunityFlopDealt" : m_round->board().size() == 4 ? "CommunityTurnDealt" : "CommunityRiverDealt";
    toTable(json { { "eventName", name }, { "cardCollection", { { "cards", TableWire::cards(cards) } } } });
    toTable(json { { "eventName", "NewBettingRound" } });
    m_next = m_loop.callLater(m_timing.streetDelayMs, [this] { step(); });
}

void HostedTable::requestAction()
{
    // toAct() must hold a seat here; step() has just checked it.
    const int seatNumber = *m_round->toAct();
    const auto allowed = m_round->allowed();
    toTable(json { { "eventName", "GameActionRequired" }, { "seatNumber", seatNumber }, { "actions", allowed.actions },
        { "raiseMin", TableWire::amount(allowed.raiseMin) }, { "raiseMax", TableWire::amount(allowed.raiseMax) } });
    const auto& o = m_seats[static_cast<std::size_t>(seatNumber)];
    if (o && o->bot) {
        const double r = m_random ? m_random() : 0.5;
        // Between half and all of botDelayMs: at 800 ms a draw of 0 waits 400 ms and a draw of 0.5
        // waits 600 ms.
        m_actionTimer = m_loop.callLater(m_timing.botDelayMs * (0.5 + 0.5 * r), [this, seatNumber] {
            // The turn is checked again when the timer fires, since the hand may have moved on or
            // ended during the wait.
            if (!m_round || m_round->toAct() != seatNumber)
                return;
            auto d = BotStrategy::decide(m_round->holeCards(seatNumber), m_round->board(), m_round->allowed(), m_table.bigBlind, m_random);
            // If the round refuses the bot's choice, the bot folds; otherwise its turn would stay
            // open, as no other timer is waiting for it.
            if (!applyAction(seatNumber, d.action, d.amount))
                applyAction(seatNumber, "FOLD", 0);
        });
    } else {
        m_actionTimer = m_loop.callLater(m_timing.actionTimeoutMs, [this] { onActionTimeout(); });
    }
}

void HostedTable::onActionTimeout()
{
    if (!m_round)
        return;
    auto seatNumber = m_round->toAct();
    if (!seatNumber)
        return;
    const auto allowed = m_round->allowed();
    // Checks when that is allowed, so a silent player is folded only when staying in would cost
    // him chips.
    const bool check = std::find(allowed.actions.begin(), allowed.actions.end(), "CHECK") != allowed.actions.end();
    applyAction(*seatNumber, check ? "CHECK" : "FOLD", 0);
}

bool HostedTable::applyAction(int seatNumber, const std::string& action, std::int64_t amount)
{
    if (!m_round || m_finishing)
        return false;
    // Bots, people and the timeout all act through here. A refused action changes nothing and
    // leaves the timer running, so a person may try again within the time he has left.
    auto done = m_round->act(seatNumber, action, amount);
    if (!done)
        return false;
    m_actionTimer.cancel();
    toTable(json { { "eventName", "GameRoundActionCompleted" }, { "seatNumber", seatNumber }, { "action", done->action },
        { "bet", TableWire::amount(done->bet) }, { "betTotal", TableWire::amount(done->betTotal) } });
    syncChips();
    // The next step runs from the loop, after the caller has returned, so step() and applyAction()
    // do not nest through a whole hand.
    m_next = m_loop.callLater(0, [this] { step(); });
    return true;
}

void HostedTable::onGameRoundAction(const json& m, const std::string& playerId)
{
    auto seatNumber = seatOf(playerId);
    auto action = TableWire::readText(m, "action");
    // The seat comes from the authenticated player, not from the message. When nobody is to act,
    // toAct() is empty, compares unequal to any seat, and the message is dropped.
    if (!seatNumber || !action || !m_round || m_round->toAct() != *seatNumber)
        return;
    // A seat named in the message must be the player's own; one that cannot be read compares
    // unequal as well.
    if (auto claimed = m.find("seatNumber"); claimed != m.end() && TableWire::readInt(m, "seatNumber") != *seatNumber)
        return;
    // A missing bet counts as 0, which suits actions without an amount, but a bet that cannot be
    // read drops the whole message.
    std::int64_t amount = 0;
    if (auto bet = m.find("bet"); bet != m.end()) {
        auto v = TableWire::readAmount(*bet);
        if (!v)
            return;
        amount = *v;
    }
    applyAction(*seatNumber, *action, amount);
}

void HostedTable::syncChips()
{
    if (!m_round)
        return;
    for (const auto& p : m_round->players()) {
        auto& o = m_seats[static_cast<std::size_t>(p.seat)];
        // Only the player who was dealt in gets the round's stack. If he left and someone else
        // took the seat during the hand, the newcomer keeps the chips he bought in with.
        if (o && o->playerId == p.playerId)
            o->chips = p.stack;
    }
}

void HostedTable::finishHand()
{
    m_actionTimer.cancel();
    // Set before the payout: from now on applyAction() refuses, step() returns, and unseat() no
    // longer folds the leaver.
    m_finishing = true;
    const bool showdown = m_round->showdown();
    // Without a showdown the cards stay hidden, and a player may reveal his own through
    // onShowHand().
    if (showdown) {
        json hands = json::object();
        for (int s : m_round->contenders())
            hands[std::to_string(s)] = json { { "cards", TableWire::cards(m_round->holeCards(s)) } };
        toTable(json { { "eventName", "GameRoundShowHands" }, { "hands", hands } });
    }
    const auto awards = m_round->settle();
    // The world hears of a person's win before the table does, so that what the win
    // unlocks is there when the winner asks.
    std::set<std::string> winners;
    // A set, so that a person who takes the main pot and a side pot is reported to the Bank once.
    // Seats given up since the deal are skipped.
    for (const auto& a : awards)
        for (int s : a.winners) {
            const auto seat = static_cast<std::size_t>(s);
            if (s >= 1 && seat < m_seats.size() && m_seats[seat] && !m_seats[seat]->bot)
                winners.insert(m_seats[seat]->playerId);
        }
    for (const auto& id : winners)
        m_bank.wonHand(id);
    // The side pots first, the main pot last: the order in which the table pays them out.
    json pots = json::array();
    auto pot = [](const HoldemRound::Award& a) {
        return json { { "value", TableWire::amount(a.perWinner) }, { "winners", a.winners }, { "winningText", a.winningText } };
    };
    // With awards main, side 1, side 2, the message lists side 1, side 2, main.
    for (std::size_t i = 1; i < awards.size(); ++i)
        pots.push_back(pot(awards[i]));
    if (!awards.empty())
        pots.push_back(pot(awards.front()));
    toTable(json { { "eventName", "GameRoundWinners" }, { "pots", pots } });
    // Brings the winnings to the seats, so someone who leaves during the pause that follows is
    // cashed out with them.
    syncChips();
    // Kept apart from the round, which completeHand() destroys, so that a hand can still be shown
    // until the next deal. The playerId stays with the cards because the seat may change hands
    // meanwhile.
    for (const auto& p : m_round->players())
        m_lastHands[p.seat] = { p.playerId, m_round->holeCards(p.seat) };
    m_lastHandShown = showdown;
    m_next = m_loop.callLater(m_timing.showdownDelayMs, [this] { completeHand(); });
}

void HostedTable::completeHand()
{
    toTable(json { { "eventName", "GameRoundCompleted" } });
    // The round goes before anyone is unseated, so unseat() finds no hand to fold and plans no
    // further step.
    m_round.reset();
    m_finishing = false;
    // Players without chips leave now, after the payout, which gives an all-in player his winnings
    // before he is judged bust.
    for (std::size_t s = 1; s < m_seats.size(); ++s)
        if (m_seats[s] && m_seats[s]->chips <= 0)
            unseat(static_cast<int>(s), "Player Bust");
    // Comes after the busts, so the Bank hears of those who remain seated.
    reportStacks();
    scheduleRound(m_timing.roundDelayMs);
}

void HostedTable::reportStacks()
{
    for (std::size_t s = 1; s < m_seats.size(); ++s)
        if (m_seats[s])
            m_bank.seatedAt(m_table.tableId, m_seats[s]->playerId, static_cast<int>(s), m_seats[s]->chips);
}

// ---- chat, gifts, shown hands ----

void HostedTable::onChat(const json& m, const std::string& playerId)
{
    auto text = TableWire::readText(m, "message");
    if (!text)
        return;
    // Blanks are trimmed before the length is measured, so they do not use up the limit. The
    // sender needs no seat: any authenticated visitor may chat.
    auto line = cut(trim(*text), kMaxChat);
    if (line.empty())
        return;
    toTable(json { { "eventName", "ChatMessage" }, { "playerId", playerId }, { "message", line } });
}

void HostedTable::onGift(const json& m, const std::string& playerId)
{
    auto giftId = TableWire::readInt(m, "giftId");
    auto recipient = TableWire::readText(m, "recipientPlayerId");
    // Giver and receiver must both sit here and be different players; the receiver may be a bot.
    if (!giftId || !recipient || *recipient == playerId || !seatOf(playerId) || !seatOf(*recipient))
        return;
    auto price = m_bank.giftPrice(*giftId);
    // The charge is the last condition, so nobody pays for a gift that is then refused. A negative
    // price is turned down before it can reach the account.
    if (!price || *price < 0 || !m_bank.charge(playerId, *price))
        return;
    toTable(json { { "eventName", "GiftMessage" }, { "playerId", playerId }, { "recipientPlayerId", *recipient }, { "giftId", *giftId } });
}

void HostedTable::onGiftAll(const json& m, const std::string& playerId)
{
    auto giftId = TableWire::readInt(m, "giftId");
    if (!giftId || !seatOf(playerId))
        return;
    std::vector<std::string> recipients;
    for (std::size_t s = 1; s < m_seats.size(); ++s)
        if (m_seats[s] && m_seats[s]->playerId != playerId)
            recipients.push_back(m_seats[s]->playerId);
    if (recipients.empty())
        return;
    auto price = m_bank.giftPrice(*giftId);
    // One charge covers all recipients: a price of 50 for four others takes 200, and if the
    // account holds less, nobody gets a gift.
    if (!price || *price < 0 || !m_bank.charge(playerId, *price * static_cast<std::int64_t>(recipients.size())))
        return;
    toTable(json { { "eventName", "GiftAllSent" }, { "playerId", playerId }, { "recipientPlayerIds", recipients }, { "giftId", *giftId } });
}

void HostedTable::onShowHand(const json& m, const std::string& playerId)
{
    auto seatNumber = TableWire::readInt(m, "seatNumber");
    // Open from the payout until the next hand starts, and closed if the last hand was already
    // shown.
    if (!seatNumber || (m_round && !m_finishing) || m_lastHandShown)
        return;
    auto it = m_lastHands.find(*seatNumber);
    // The cards must have been dealt to the sender in that seat; whether he still sits there does
    // not matter.
    if (it == m_lastHands.end() || it->second.first != playerId)
        return;
    json hands = json::object();
    hands[std::to_string(*seatNumber)] = json { { "cards", TableWire::cards(it->second.second) } };
    toTable(json { { "eventName", "GameRoundShowHands" }, { "hands", hands } });
    // The flag covers the whole hand, not one player: after the first hand shown, later requests
    // are ignored until another hand has been played.
    m_lastHandShown = true;
}

}
