/*
 * Turns a purchase into a JSON object and back under the same keys, with strict checks on the way
 * in.
 */
#include "platform/billing/BillingPurchase.h"

namespace platform {

nlohmann::json BillingPurchase::toJson() const
{
    // A brace list made of string-keyed pairs becomes a JSON object, not an array.
    return { { "purchaseState", purchaseState }, { "productId", productId }, { "orderId", orderId }, { "purchaseToken", purchaseToken },
        { "developerPayload", developerPayload }, { "signature", signature }, { "json", json } };
}

std::optional<BillingPurchase> BillingPurchase::fromJson(const nlohmann::json& j)
{
    if (!j.is_object())
        return std::nullopt;
    BillingPurchase p;
    // All six strings are required: one that is absent or of another type rejects the whole
    // purchase.
    for (auto [key, field] : { std::pair { "productId", &p.productId }, { "orderId", &p.orderId }, { "purchaseToken", &p.purchaseToken },
             { "developerPayload", &p.developerPayload }, { "signature", &p.signature }, { "json", &p.json } }) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string())
            return std::nullopt;
        *field = it->get<std::string>();
    }
    // The state is optional; if absent or not an integer, the field keeps its default.
    if (auto state = j.find("purchaseState"); state != j.end() && state->is_number_integer())
        p.purchaseState = state->get<int>();
    // An empty token is refused, while the other strings may be empty.
    return p.purchaseToken.empty() ? std::nullopt : std::optional(p);
}

}
