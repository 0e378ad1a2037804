#include "localserver/engine/Deck.h"

#include <algorithm>
#include <stdexcept>

namespace localserver {

namespace {

std::vector<Card> fullPack()
{
    std::vector<Card> cards;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank)
            cards.push_back(Card { rank, suit });
    return cards;
}

}

Deck::Deck(const Random& random)
    : m_cards(fullPack())
{
    // Fisher-Yates, each step drawing its index from the source.
    for (std::size_t i = m_cards.size() - 1; i > 0; --i) {
        double r = random ? random() : 0.0;
        auto j = static_cast<std::size_t>(std::clamp(r, 0.0, 0.999999999) * static_cast<double>(i + 1));
        std::swap(m_cards[i], m_cards[std::min(j, i)]);
    }
}

Deck Deck::stacked(const std::vector<Card>& top)
{
    Deck deck;
    deck.m_cards = top;
    for (const auto& c : fullPack())
        if (std::find(top.begin(), top.end(), c) == top.end())
            deck.m_cards.push_back(c);
    return deck;
}

Card Deck::draw()
{
    if (m_next >= m_cards.size())
        throw std::logic_error("the deck is empty");
    return m_cards[m_next++];
}

}
