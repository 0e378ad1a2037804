#pragma once
#include <optional>
#include <string>

namespace localserver {

// One playing card: rank 2 to 14 (the ace high), suit 0 to 3 (spades, hearts, diamonds,
// clubs). On the wire a card is {value, suit} with the names below; on the table's
// board it is an id such as "aS", "10H" or "QC".
struct Card {
    int rank { 2 };
    int suit { 0 };

    bool operator==(const Card&) const = default;

    std::string valueName() const;
    std::string suitName() const;
    std::string id() const;
    // "As", "Td", "2c": a short form for tests and logs.
    static std::optional<Card> parse(const std::string& text);
};

}
