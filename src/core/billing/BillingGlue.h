#pragma once
#include "core/billing/PurchasingData.h"
#include "platform/billing/InAppBilling.h"
#include "platform/events/Liveness.h"

#include <functional>
#include <string>
#include <vector>

namespace pelorax {

// The document class's side of buying chips: the check whether billing can be used, the
// start of the billing service with the store's product codes, the transfer of the
// products into the chip-package store, the purchase with its alerts and the validation
// of its receipt by the server.
//
// A purchase stays kept by the billing service until the server has answered its
// validation (accepted or refused); one that got no usable answer is validated again at
// the next billing start.
class BillingGlue {
public:
    using Debug = std::function<void(const std::string&)>;

    explicit BillingGlue(Debug debug);

    // Billing supported: the chip-package store hears that the service is ready;
    // otherwise the player is told that chips cannot be bought here.
    void initInAppPurchasesAndroid();
    // Starts the billing service with these product codes, unless it is started already.
    void initBilling(std::vector<std::string> codes);
    // Starts a consumable purchase of the product; nothing for a product the billing
    // service did not report.
    void doPayment(const std::string& code);

    // Runs when a new purchase's validation got no usable answer (the chip store gives
    // the buy buttons back).
    std::function<void()> onValidationPending;

    platform::InAppBilling& billing() { return m_billing; }
    PurchasingData& purchasingData() { return m_purchasingData; }

    static constexpr const char* kDeveloperPayload = "Payload CONSUMABLE";

private:
    void onInit(int status, const std::string& message);
    void onPurchase(const platform::InAppBilling::PurchaseResult& result);
    // fresh: a purchase made just now (its player is told about a missing answer).
    void validate(const platform::BillingPurchase& purchase, bool fresh);
    void alert(const std::string& text);

    Debug m_debug;
    platform::InAppBilling m_billing;
    PurchasingData m_purchasingData;
    bool m_starting { false };
    platform::Liveness m_alive;
};

}
