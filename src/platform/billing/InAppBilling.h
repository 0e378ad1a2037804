#pragma once
#include "platform/device/DeferredCalls.h"
#include "platform/billing/BillingProduct.h"
#include "platform/billing/BillingPurchase.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Dialog;

// The billing service's stand-in. Products come from the catalogue file (the
// billingCatalogue setting: { "products": [ { "id", "title", "price", "currency" } ] }).
// A purchase asks the player in an in-window dialog ("Buy" / "Cancel") and, when bought,
// makes a purchase record signed with the store's private key (billingKeyFile, PEM) as
// the store signs it, so that the game server's validation is real. Purchases stay kept
// (in the local object "billing") until consumed, so one whose validation never finished
// can be found again with getPurchases().
//
// Results arrive from the loop. Destroying the object closes its dialog; no callback runs
// after that.
class InAppBilling {
public:
    static constexpr int FAILURE = 0;
    static constexpr int SUCCESS = 1;

    using InitDone = std::function<void(int status, const std::string& message)>;
    struct PurchaseResult {
        int status { FAILURE };
        std::optional<BillingPurchase> purchase;
        std::string message;
        bool consumed { false };
    };
    using PurchaseDone = std::function<void(const PurchaseResult&)>;

    InAppBilling();
    ~InAppBilling();
    InAppBilling(const InAppBilling&) = delete;
    InAppBilling& operator=(const InAppBilling&) = delete;

    // A catalogue and a store key are configured and readable.
    bool isSupported() const;
    bool isInitialized() const { return m_initialized; }
    // Reads the catalogue and lists the products of these codes, in this order (codes the
    // catalogue lacks are left out). Status 0 with the fault when it cannot be read.
    void init(std::vector<std::string> productCodes, InitDone done);
    // The key purchases are checked against (Base64 DER), as the store's client checks
    // them; a purchase whose signature does not verify fails.
    void setPublicKey(std::string base64);

    std::vector<BillingProduct> getProducts() const { return m_products; }
    // Drops the product details; init reads them again.
    void clearCache();

    void purchaseConsumable(std::string productId, std::string developerPayload, PurchaseDone done);
    // The open confirmation, if any.
    std::shared_ptr<Dialog> dialog() const { return m_dialog; }

    // Purchases not consumed yet, oldest first.
    std::vector<BillingPurchase> getPurchases() const;
    // Forgets the purchase; false when no unconsumed purchase has that token.
    bool consume(const std::string& purchaseToken);

private:
    void onConfirm(const BillingProduct& product, const std::string& payload, bool buy, const PurchaseDone& done);

    bool m_initialized { false };
    std::vector<BillingProduct> m_products;
    std::string m_publicKey;
    std::shared_ptr<Dialog> m_dialog;
    DeferredCalls m_calls;
};

}
