/*
 * Turns cards and chip amounts into JSON for outgoing messages, and reads amounts, texts and whole
 * numbers out of incoming ones. A reader answers nullopt for a missing field, a wrong type or a
 * value out of range, so a caller has one thing to test and no exception to catch for these.
 */
#include "localserver/dealer/TableWire.h"

namespace localserver {

namespace {

// Well above any stake and far from overflow when amounts are added up.
constexpr std::int64_t kMaxAmount = 1'000'000'000'000'000LL;

}

nlohmann::json TableWire::card(const Card& card) { return { { "value", card.valueName() }, { "suit", card.suitName() } }; }

nlohmann::json TableWire::cards(const std::vector<Card>& cards)
{
    auto out = nlohmann::json::array();
    for (const auto& c : cards)
        out.push_back(card(c));
    return out;
}

nlohmann::json TableWire::amount(std::int64_t value) { return std::to_string(value); }

std::optional<std::int64_t> TableWire::readAmount(const nlohmann::json& value)
{
    if (value.is_number_unsigned() || value.is_number_integer()) {
        // An unsigned number too big for int64 turns negative here, so the test for v < 0 refuses
        // it too.
        auto v = value.get<std::int64_t>();
        if (v < 0 || v > kMaxAmount)
            return std::nullopt;
        return v;
    }
    if (!value.is_string())
        return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    // Eighteen digits stay below 10^18, which int64 holds, so the loop can't overflow before the
    // limit is tested after it. Leading zeros pass: "007" reads as 7.
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v > kMaxAmount)
        return std::nullopt;
    return v;
}

std::optional<std::string> TableWire::readText(const nlohmann::json& message, const char* key)
{
    auto it = message.find(key);
    if (it == message.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

std::optional<int> TableWire::readInt(const nlohmann::json& message, const char* key)
{
    auto it = message.find(key);
    if (it == message.end())
        return std::nullopt;
    if (it->is_number_integer() || it->is_number_unsigned()) {
        auto v = it->get<std::int64_t>();
        if (v < -1'000'000 || v > 1'000'000'000)
            return std::nullopt;
        return static_cast<int>(v);
    }
    if (it->is_number_float()) {
        double d = it->get<double>();
        // The negated range test also refuses NaN, and it must come before the cast, which is
        // undefined for doubles outside int64. 3.0 reads as 3, while 3.5 is refused.
        if (!(d >= -1e6 && d <= 1e9) || d != static_cast<double>(static_cast<std::int64_t>(d)))
            return std::nullopt;
        return static_cast<int>(d);
    }
    return std::nullopt;
}

}
