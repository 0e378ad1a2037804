#pragma once
#include "localserver/engine/Card.h"

#include <functional>
#include <vector>

namespace localserver {

// A shuffled pack of 52 cards. The shuffle draws from the random source given (numbers in
// [0, 1)), so a test can fix the order; stacked() deals the cards listed first.
class Deck {
public:
    using Random = std::function<double()>;

    explicit Deck(const Random& random);
    // A deck that deals `top` first, in that order, then the rest of the pack.
    static Deck stacked(const std::vector<Card>& top);

    Card draw();
    std::size_t remaining() const { return m_cards.size() - m_next; }

private:
    Deck() = default;
    std::vector<Card> m_cards;
    std::size_t m_next { 0 };
};

}
