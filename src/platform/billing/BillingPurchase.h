#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {

// A purchase as the store reports it. `json` is the purchase data exactly as signed;
// `signature` is its RSA-SHA1 signature by the store's key, in Base64.
struct BillingPurchase {
    static constexpr int PURCHASED = 0;

    int purchaseState { PURCHASED };
    std::string productId;
    std::string orderId;
    std::string purchaseToken;
    std::string developerPayload;
    std::string signature;
    std::string json;

    nlohmann::json toJson() const;
    static std::optional<BillingPurchase> fromJson(const nlohmann::json& json);
};

}
