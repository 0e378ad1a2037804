/*
 * Tells listeners of gift changes by type, with the details as JSON in `data`. The payload is
 * optional: left out, it is JSON null, so check before reading keys from it.
 */
#pragma once
#include "platform/events/Event.h"
#include <nlohmann/json.hpp>
#include <memory>
#include <string_view>

namespace pelorax {

// Gifts at the table.
class GiftEvent : public platform::Event {
public:
    static constexpr std::string_view GIFT_RECEIVED = "event_giftreceived";
    static constexpr std::string_view GIFTALL_RECEIVED = "event_giftallreceived";
    static constexpr std::string_view GIFT_UPDATE = "event_giftupdate";

    GiftEvent(std::string_view type, nlohmann::json payload = nullptr, bool bubbles = true)
        : Event(std::string(type), bubbles)
        , data(std::move(payload))
    {
    }

    nlohmann::json data;
};

}
