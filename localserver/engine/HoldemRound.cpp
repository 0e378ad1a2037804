#include "localserver/engine/HoldemRound.h"

#include "localserver/engine/HandEvaluator.h"

#include <algorithm>
#include <stdexcept>

namespace localserver {

HoldemRound::HoldemRound(std::vector<Player> players, int dealerSeat, std::int64_t smallBlind, std::int64_t bigBlind, Deck deck)
    : m_bigBlindAmount(bigBlind)
    , m_deck(std::move(deck))
{
    if (players.size() < 2)
        throw std::invalid_argument("a hand needs two players");
    for (auto& p : players)
        m_players.push_back(State { std::move(p) });
    int d = indexOf(dealerSeat);
    if (d < 0)
        throw std::invalid_argument("the dealer is not in the hand");
    const std::size_t n = m_players.size();
    m_dealer = static_cast<std::size_t>(d);
    // Heads-up the dealer posts the small blind; otherwise the two seats after him.
    m_smallBlind = n == 2 ? m_dealer : (m_dealer + 1) % n;
    m_bigBlind = n == 2 ? (m_dealer + 1) % n : (m_dealer + 2) % n;

    put(m_smallBlind, std::min(smallBlind, m_players[m_smallBlind].player.stack));
    put(m_bigBlind, std::min(bigBlind, m_players[m_bigBlind].player.stack));
    m_currentBet = std::max(m_players[m_smallBlind].bet, m_players[m_bigBlind].bet);
    m_minRaise = bigBlind;

    for (int card = 0; card < 2; ++card)
        for (auto& p : m_players)
            p.hole.push_back(m_deck.draw());
    for (std::size_t i = 0; i < n; ++i) {
        m_players[i].pending = canAct(i);
        m_players[i].mayRaise = true;
    }
    m_lastActor = m_bigBlind;
}

std::vector<HoldemRound::Player> HoldemRound::players() const
{
    std::vector<Player> out;
    for (const auto& p : m_players)
        out.push_back(p.player);
    return out;
}

int HoldemRound::indexOf(int seat) const
{
    for (std::size_t i = 0; i < m_players.size(); ++i)
        if (m_players[i].player.seat == seat)
            return static_cast<int>(i);
    return -1;
}

std::vector<Card> HoldemRound::holeCards(int seat) const
{
    int i = indexOf(seat);
    return i < 0 ? std::vector<Card> {} : m_players[static_cast<std::size_t>(i)].hole;
}

bool HoldemRound::canAct(std::size_t i) const { return !m_players[i].folded && m_players[i].player.stack > 0; }

bool HoldemRound::othersCanAct(std::size_t i) const
{
    for (std::size_t j = 0; j < m_players.size(); ++j)
        if (j != i && canAct(j))
            return true;
    return false;
}

bool HoldemRound::needsAction(std::size_t i) const
{
    if (!m_players[i].pending || !canAct(i))
        return false;
    // Nobody is left to answer a bet: a player owes a decision only when he is short.
    return m_currentBet > m_players[i].bet || othersCanAct(i);
}

std::optional<int> HoldemRound::toAct() const
{
    if (decided())
        return std::nullopt;
    const std::size_t n = m_players.size();
    for (std::size_t k = 1; k <= n; ++k) {
        std::size_t i = (m_lastActor + k) % n;
        if (needsAction(i))
            return m_players[i].player.seat;
    }
    return std::nullopt;
}

HoldemRound::Allowed HoldemRound::allowed() const
{
    Allowed a;
    auto seat = toAct();
    if (!seat)
        return a;
    const auto i = static_cast<std::size_t>(indexOf(*seat));
    const auto& p = m_players[i];
    const std::int64_t stack = p.player.stack;
    a.toCall = m_currentBet - p.bet;
    a.actions.push_back("FOLD");
    if (a.toCall == 0)
        a.actions.push_back("CHECK");
    else if (stack > a.toCall)
        a.actions.push_back("CALL");

    if (stack > a.toCall && p.mayRaise && othersCanAct(i)) {
        a.actions.push_back(m_raised ? "RERAISE" : "RAISE");
        a.actions.push_back("ALLIN");
        a.raiseMin = std::min(a.toCall + m_minRaise, stack);
        a.raiseMax = stack;
    } else if (stack <= a.toCall) {
        a.actions.push_back("ALLIN");
        a.raiseMin = a.raiseMax = stack;
    } else {
        a.raiseMin = a.raiseMax = a.toCall;
    }
    return a;
}

void HoldemRound::put(std::size_t i, std::int64_t amount)
{
    auto& p = m_players[i];
    amount = std::clamp<std::int64_t>(amount, 0, p.player.stack);
    p.player.stack -= amount;
    p.bet += amount;
    p.committed += amount;
}

HoldemRound::Done HoldemRound::finish(std::size_t i, std::string action, std::int64_t before)
{
    auto& p = m_players[i];
    p.pending = false;
    p.mayRaise = false;
    m_lastActor = i;
    if (p.bet > m_currentBet) {
        const std::int64_t increase = p.bet - m_currentBet;
        const bool full = increase >= m_minRaise;
        if (full)
            m_minRaise = increase;
        m_currentBet = p.bet;
        m_raised = true;
        // Everyone else owes an answer; a short all-in that is no full raise does not
        // give those who already acted the right to raise again.
        for (std::size_t j = 0; j < m_players.size(); ++j) {
            if (j == i || !canAct(j))
                continue;
            m_players[j].pending = true;
            if (full)
                m_players[j].mayRaise = true;
        }
    }
    if (action != "FOLD" && p.player.stack == 0)
        action = "ALLIN";
    return Done { p.player.seat, std::move(action), p.bet - before, p.bet };
}

std::optional<HoldemRound::Done> HoldemRound::act(int seat, std::string_view action, std::int64_t amount)
{
    auto turn = toAct();
    if (!turn || *turn != seat)
        return std::nullopt;
    const auto i = static_cast<std::size_t>(indexOf(seat));
    const Allowed a = allowed();
    auto offered = [&](std::string_view name) { return std::find(a.actions.begin(), a.actions.end(), name) != a.actions.end(); };
    auto& p = m_players[i];
    const std::int64_t before = p.bet;

    if (action == "RAISE" || action == "RERAISE") {
        if (!offered("RAISE") && !offered("RERAISE"))
            return std::nullopt;
        if (amount < a.raiseMin || amount > a.raiseMax)
            return std::nullopt;
        put(i, amount);
        return finish(i, "RAISE", before);
    }
    if (!offered(action))
        return std::nullopt;
    if (action == "FOLD") {
        p.folded = true;
        return finish(i, "FOLD", before);
    }
    if (action == "CHECK")
        return finish(i, "CHECK", before);
    if (action == "CALL") {
        put(i, a.toCall);
        return finish(i, "CALL", before);
    }
    // ALLIN
    put(i, p.player.stack);
    return finish(i, "ALLIN", before);
}

std::optional<HoldemRound::Done> HoldemRound::fold(int seat)
{
    int found = indexOf(seat);
    if (found < 0)
        return std::nullopt;
    const auto i = static_cast<std::size_t>(found);
    auto& p = m_players[i];
    if (p.folded)
        return std::nullopt;
    auto turn = toAct();
    p.folded = true;
    p.pending = false;
    if (turn && *turn == seat)
        m_lastActor = i;
    return Done { seat, "FOLD", 0, p.bet };
}

void HoldemRound::completeBettingRound()
{
    for (auto& p : m_players) {
        p.bet = 0;
        p.pending = false;
    }
    m_collected = 0;
    for (const auto& p : m_players)
        m_collected += p.committed;
    m_currentBet = 0;
    m_minRaise = m_bigBlindAmount;
    m_raised = false;
}

void HoldemRound::startBetting()
{
    for (std::size_t i = 0; i < m_players.size(); ++i) {
        m_players[i].pending = canAct(i);
        m_players[i].mayRaise = true;
    }
    m_lastActor = m_dealer;
}

std::vector<Card> HoldemRound::dealNextStreet()
{
    if (!hasNextStreet())
        return {};
    completeBettingRound();
    std::vector<Card> cards;
    const int count = m_street == Street::Preflop ? 3 : 1;
    for (int k = 0; k < count; ++k)
        cards.push_back(m_deck.draw());
    m_board.insert(m_board.end(), cards.begin(), cards.end());
    m_street = static_cast<Street>(static_cast<int>(m_street) + 1);
    startBetting();
    return cards;
}

std::int64_t HoldemRound::bet(int seat) const
{
    int i = indexOf(seat);
    return i < 0 ? 0 : m_players[static_cast<std::size_t>(i)].bet;
}

bool HoldemRound::inHand(int seat) const
{
    int i = indexOf(seat);
    return i >= 0 && !m_players[static_cast<std::size_t>(i)].folded;
}

bool HoldemRound::isAllIn(int seat) const
{
    int i = indexOf(seat);
    return i >= 0 && !m_players[static_cast<std::size_t>(i)].folded && m_players[static_cast<std::size_t>(i)].player.stack == 0;
}

std::vector<int> HoldemRound::contenders() const
{
    std::vector<int> out;
    for (const auto& p : m_players)
        if (!p.folded)
            out.push_back(p.player.seat);
    return out;
}

std::vector<HoldemRound::Pot> HoldemRound::pots() const
{
    std::vector<std::int64_t> left;
    for (const auto& p : m_players)
        left.push_back(p.committed);
    std::vector<Pot> pots;
    for (;;) {
        // The next level is the smallest stake still in of a player who has not folded.
        std::int64_t level = 0;
        for (std::size_t i = 0; i < m_players.size(); ++i)
            if (!m_players[i].folded && left[i] > 0 && (level == 0 || left[i] < level))
                level = left[i];
        if (level == 0)
            break;
        Pot pot;
        for (std::size_t i = 0; i < m_players.size(); ++i) {
            std::int64_t take = std::min(left[i], level);
            if (take <= 0)
                continue;
            pot.total += take;
            left[i] -= take;
            if (!m_players[i].folded)
                pot.eligible.push_back(m_players[i].player.seat);
        }
        // Levels contested by the same players are one pot.
        if (!pots.empty() && pots.back().eligible == pot.eligible)
            pots.back().total += pot.total;
        else
            pots.push_back(std::move(pot));
    }
    // What folded players put in above every live stake goes to the last pot.
    std::int64_t rest = 0;
    for (auto v : left)
        rest += v;
    if (rest > 0) {
        if (pots.empty())
            pots.push_back(Pot { 0, contenders() });
        pots.back().total += rest;
    }
    return pots;
}

std::vector<HoldemRound::Award> HoldemRound::settle()
{
    std::vector<Award> awards;
    if (m_settled)
        return awards;
    m_settled = true;
    const bool shown = showdown() && m_board.size() == 5;
    const std::size_t n = m_players.size();
    std::vector<std::optional<HandValue>> values(n);
    if (shown)
        for (std::size_t i = 0; i < n; ++i)
            if (!m_players[i].folded) {
                auto cards = m_players[i].hole;
                cards.insert(cards.end(), m_board.begin(), m_board.end());
                values[i] = HandEvaluator::evaluate(cards);
            }

    for (const auto& pot : pots()) {
        Award award;
        award.total = pot.total;
        std::optional<HandValue> best;
        if (pot.eligible.size() == 1 || !shown) {
            award.winners = pot.eligible;
            award.winningText = "uncontested";
        } else {
            // Winners in order from the seat after the dealer, who takes an odd chip.
            for (std::size_t k = 1; k <= n; ++k) {
                std::size_t i = (m_dealer + k) % n;
                if (!values[i] || std::find(pot.eligible.begin(), pot.eligible.end(), m_players[i].player.seat) == pot.eligible.end())
                    continue;
                if (!best || *values[i] > *best) {
                    best = values[i];
                    award.winners.clear();
                }
                if (*values[i] == *best)
                    award.winners.push_back(m_players[i].player.seat);
            }
            award.winningText = "with " + best->describe();
        }
        if (award.winners.empty())
            continue;
        const auto m = static_cast<std::int64_t>(award.winners.size());
        award.perWinner = pot.total / m;
        for (std::size_t w = 0; w < award.winners.size(); ++w) {
            auto& p = m_players[static_cast<std::size_t>(indexOf(award.winners[w]))];
            p.player.stack += award.perWinner + (w == 0 ? pot.total % m : 0);
        }
        awards.push_back(std::move(award));
    }
    for (auto& p : m_players)
        p.committed = 0;
    return awards;
}

}

namespace localserver {

void HoldemRound::abandon()
{
    if (m_settled)
        return;
    m_settled = true;
    for (auto& p : m_players) {
        p.player.stack += p.committed;
        p.committed = 0;
        p.bet = 0;
        p.pending = false;
    }
}

}
