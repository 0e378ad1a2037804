#include "platform/billing/InAppBilling.h"
#include "platform/billing/PurchaseSignature.h"
#include "platform/device/Dialog.h"
#include "platform/device/Settings.h"
#include "support/BillingTestKeys.h"
#include "support/DeviceAlertRecorder.h"
#include "support/DeviceSandbox.h"
#include "support/ManualLoop.h"

#include <gtest/gtest.h>

using platform::Dialog;
using platform::InAppBilling;
using platform::PurchaseSignature;
using platform::Settings;

namespace {

struct BillingTest : ::testing::Test {
    test::DeviceSandbox sandbox;
    test::DeviceAlertRecorder dialogs;
    test::ManualLoop loop;
    test::BillingTestKeys keys = test::BillingTestKeys::make(sandbox.path());

    void configure()
    {
        auto catalogue = sandbox.write("catalogue.json", R"({ "products": [
            { "id": "chips_a", "title": "1,000 chips", "price": 0.99, "currency": "USD" },
            { "id": "chips_b", "title": "5,000 chips", "price": 4.99, "currency": "USD" } ] })");
        Settings::instance().setOverride("billingCatalogue", catalogue);
        Settings::instance().setOverride("billingKeyFile", keys.privateKeyFile);
    }

    std::pair<int, std::string> init(InAppBilling& billing, std::vector<std::string> codes)
    {
        std::pair<int, std::string> result { -1, "" };
        billing.init(std::move(codes), [&](int status, const std::string& message) { result = { status, message }; });
        loop.advance(0);
        return result;
    }

    InAppBilling::PurchaseResult buy(InAppBilling& billing, const std::string& code, const char* press)
    {
        InAppBilling::PurchaseResult result { -1, std::nullopt, "", false };
        billing.purchaseConsumable(code, "Payload CONSUMABLE", [&](const InAppBilling::PurchaseResult& r) { result = r; });
        if (auto dialog = test::DeviceAlertRecorder::dialog(Dialog::Kind::Purchase)) {
            EXPECT_EQ(dialog->buttons(), (std::vector<std::string> { "Buy", "Cancel" }));
            dialog->press(press);
        }
        loop.advance(0);
        return result;
    }
};

}

TEST_F(BillingTest, ProductsComeFromTheCatalogueInTheAskedOrder)
{
    InAppBilling billing;
    EXPECT_FALSE(billing.isSupported());
    EXPECT_EQ(init(billing, { "chips_a" }).first, InAppBilling::FAILURE);
    EXPECT_FALSE(billing.isInitialized());

    configure();
    EXPECT_TRUE(billing.isSupported());
    EXPECT_EQ(init(billing, { "chips_b", "chips_missing", "chips_a" }).first, InAppBilling::SUCCESS);
    EXPECT_TRUE(billing.isInitialized());
    auto products = billing.getProducts();
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].id, "chips_b");
    EXPECT_EQ(products[0].title, "5,000 chips");
    EXPECT_DOUBLE_EQ(products[0].price, 4.99);
    EXPECT_EQ(products[0].currency, "USD");
    EXPECT_EQ(products[1].id, "chips_a");
    billing.clearCache();
    EXPECT_TRUE(billing.getProducts().empty());

    Settings::instance().setOverride("billingCatalogue", sandbox.write("bad.json", R"({ "products": [ { "id": "x" } ] })"));
    InAppBilling broken;
    auto [status, message] = init(broken, { "x" });
    EXPECT_EQ(status, InAppBilling::FAILURE);
    EXPECT_NE(message.find(sandbox.path() + "/bad.json"), std::string::npos) << message;
}

TEST_F(BillingTest, APurchaseIsSignedByTheStoreKey)
{
    configure();
    EXPECT_EQ(keys.publicKeyBase64.size(), 392u);
    InAppBilling billing;
    init(billing, { "chips_a", "chips_b" });
    billing.setPublicKey(keys.publicKeyBase64);

    auto result = buy(billing, "chips_b", "Buy");
    ASSERT_EQ(result.status, InAppBilling::SUCCESS) << result.message;
    ASSERT_TRUE(result.purchase);
    auto& purchase = *result.purchase;
    EXPECT_EQ(purchase.purchaseState, 0);
    EXPECT_EQ(purchase.productId, "chips_b");
    EXPECT_EQ(purchase.developerPayload, "Payload CONSUMABLE");
    EXPECT_FALSE(purchase.orderId.empty());
    EXPECT_FALSE(purchase.purchaseToken.empty());
    auto data = nlohmann::json::parse(purchase.json);
    EXPECT_EQ(data["productId"], "chips_b");
    EXPECT_EQ(data["orderId"], purchase.orderId);
    EXPECT_EQ(data["purchaseToken"], purchase.purchaseToken);
    EXPECT_EQ(data["developerPayload"], "Payload CONSUMABLE");
    EXPECT_EQ(data["purchaseState"], 0);

    EXPECT_TRUE(PurchaseSignature::verify(purchase.json, purchase.signature, keys.publicKeyBase64));
    for (std::size_t at : { std::size_t { 0 }, purchase.json.size() / 2, purchase.json.size() - 1 }) {
        auto changed = purchase.json;
        changed[at] = static_cast<char>(changed[at] ^ 1);
        EXPECT_FALSE(PurchaseSignature::verify(changed, purchase.signature, keys.publicKeyBase64)) << at;
    }
    auto other = test::BillingTestKeys::make(sandbox.path(), "other.pem");
    EXPECT_FALSE(PurchaseSignature::verify(purchase.json, purchase.signature, other.publicKeyBase64));

    // A client holding another key refuses the purchase, as the store's client does.
    billing.setPublicKey(other.publicKeyBase64);
    auto refused = buy(billing, "chips_a", "Buy");
    EXPECT_EQ(refused.status, InAppBilling::FAILURE);
    EXPECT_FALSE(refused.purchase);
}

TEST_F(BillingTest, UnconsumedPurchasesOutliveTheRun)
{
    configure();
    std::string token;
    {
        InAppBilling billing;
        init(billing, { "chips_a" });
        auto cancelled = buy(billing, "chips_a", "Cancel");
        EXPECT_EQ(cancelled.status, InAppBilling::FAILURE);
        EXPECT_FALSE(cancelled.purchase);
        EXPECT_EQ(buy(billing, "chips_unknown", "Buy").status, InAppBilling::FAILURE);
        auto bought = buy(billing, "chips_a", "Buy");
        ASSERT_TRUE(bought.purchase);
        token = bought.purchase->purchaseToken;
    }
    sandbox.restart();
    InAppBilling nextRun;
    auto kept = nextRun.getPurchases();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].purchaseToken, token);
    EXPECT_TRUE(PurchaseSignature::verify(kept[0].json, kept[0].signature, keys.publicKeyBase64));
    EXPECT_TRUE(nextRun.consume(token));
    EXPECT_FALSE(nextRun.consume(token));
    sandbox.restart();
    EXPECT_TRUE(InAppBilling().getPurchases().empty());
}
