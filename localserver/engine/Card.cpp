#include "localserver/engine/Card.h"

#include <array>
#include <cctype>

namespace localserver {

namespace {

constexpr std::array<const char*, 13> kValues { "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE", "TEN",
    "JACK", "QUEEN", "KING", "ACE" };
constexpr std::array<const char*, 4> kSuits { "SPADE", "HEART", "DIAMOND", "CLUB" };
constexpr std::array<const char*, 4> kSuitIds { "S", "H", "D", "C" };

}

std::string Card::valueName() const { return kValues.at(static_cast<std::size_t>(rank - 2)); }

std::string Card::suitName() const { return kSuits.at(static_cast<std::size_t>(suit)); }

std::string Card::id() const
{
    std::string r;
    switch (rank) {
    case 14: r = "a"; break;
    case 13: r = "K"; break;
    case 12: r = "Q"; break;
    case 11: r = "J"; break;
    default: r = std::to_string(rank);
    }
    return r + kSuitIds.at(static_cast<std::size_t>(suit));
}

std::optional<Card> Card::parse(const std::string& text)
{
    if (text.size() != 2)
        return std::nullopt;
    static const std::string ranks = "23456789TJQKA";
    static const std::string suits = "shdc";
    auto r = ranks.find(static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
    auto s = suits.find(static_cast<char>(std::tolower(static_cast<unsigned char>(text[1]))));
    if (r == std::string::npos || s == std::string::npos)
        return std::nullopt;
    return Card { static_cast<int>(r) + 2, static_cast<int>(s) };
}

}
