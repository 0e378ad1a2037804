#pragma once
#include "platform/events/Event.h"
#include <nlohmann/json.hpp>
#include <memory>
#include <string_view>

namespace pelorax {

// Chip packages and purchases; carries only its type (a payload given is dropped).
class ChipPackageEvent : public platform::Event {
public:
    static constexpr std::string_view IS_SALE_ON = "chippackageevent_issaleon";
    static constexpr std::string_view PACKAGES_UPDATED = "PACKAGES_UPDATED";
    static constexpr std::string_view DISABLE_PURCHASE_BUTTONS = "chippackageevent_disablepurchasebtns";
    static constexpr std::string_view IN_APP_PURCHASE_ACCEPTED = "chippackageevent_inapppurchaseaccepted";
    static constexpr std::string_view IN_APP_PURCHASE_DECLINED = "chippackageevent_inapppurchasedeclined";
    // The billing service can be used.
    static constexpr std::string_view SERVICE_READY = "chippackageevent_serviceready";

    ChipPackageEvent(std::string_view type, const nlohmann::json& = nullptr, bool bubbles = true)
        : Event(std::string(type), bubbles)
    {
    }
};

}
