/*
 * Takes chip purchases from billing start to the server's verdict. The start fills the package
 * list, a confirmed purchase posts its signed receipt to the validation path, and the answer
 * decides what becomes of it: accepted or refused purchases are consumed, undecided ones are kept
 * and sent again at the next billing start. Results arrive only once the clock is advanced or the
 * app settled, so the checks follow advance(0) or settle(). Shop prepares a started store and
 * counts the two outcomes, while BillingApp used alone lets a test control login, restart and the
 * server address.
 */
#include "support/BillingApp.h"
#include "support/NetClosedPort.h"

#include "core/Game.h"
#include "core/billing/BillingGlue.h"
#include "core/billing/PurchasingData.h"
#include "core/events/ChipPackageEvent.h"
#include "core/server/Server.h"
#include "core/stores/ChipPackages.h"
#include "platform/billing/PurchaseSignature.h"
#include "platform/device/Settings.h"

#include <gtest/gtest.h>

using namespace pelorax;
using test::BillingApp;

namespace {

// Alerts are compared as title, text and button in one string. This one joins kPurchased when
// validation brought no verdict.
const std::string kPending = "Purchase Alert / Your purchase could not be validated yet: the server did not answer. \n\n"
                             "Nothing is lost: your purchase will be validated the next time the chip store starts. [OK]";
// Reports the store's side of the purchase only, so it appears even when the server never answers.
const std::string kPurchased = "Purchase Alert / You have successfully purchased your chip package. \n\nYour Pelorax will be "
                               "credited once your purchase receipt is validated by Google Play. [OK]";

// Listed from the cheapest to the dearest, so the same list serves as the products to ask for and
// as the expected sort order.
std::vector<std::string> allCodes() { return { "chips_1", "chips_2", "chips_3", "chips_4", "chips_5" }; }

// Starts billing with every product and counts the validation outcomes fired on the link.
struct Shop {
    // Passing false skips the login, for purchases whose receipt cannot be sent yet.
    explicit Shop(bool logIn = true)
    {
        app.start();
        if (logIn)
            app.logIn();
        // Clears what start and login have shown, so a test can compare the complete list of open
        // alerts with its own purchase's.
        app.dismissAlerts();
        app.doc->initBilling(allCodes());
        app.advance(0);
        listen();
    }
    void listen()
    {
        // Dropping the old subscriptions first keeps a second call from counting each outcome
        // twice. The new listeners capture this, so a Shop must not be copied or moved.
        subs.clear();
        subs.push_back(app.server().addEventListener(ChipPackageEvent::IN_APP_PURCHASE_ACCEPTED, [this](platform::Event&) { ++accepted; }));
        subs.push_back(app.server().addEventListener(ChipPackageEvent::IN_APP_PURCHASE_DECLINED, [this](platform::Event&) { ++declined; }));
    }
    void buy(const std::string& code)
    {
        app.doc->doPayment(code);
        // In a helper this assertion leaves only buy(), not the test that called it; the caller's
        // own checks still run.
        ASSERT_TRUE(app.confirm("Buy"));
        app.settle();
    }
    // Purchases the store still holds, meaning those not yet consumed after a verdict.
    std::size_t kept() { return app.glue().billing().getPurchases().size(); }

    BillingApp app;
    int accepted { 0 };
    int declined { 0 };
    // Declared last and so destroyed first, while the server and the counters that the listeners
    // use still exist.
    std::vector<platform::Subscription> subs;
};

}

TEST(BillingGlue, TheStartChecksSupportAndFillsThePackagesSortedByPriceOnce)
{
    {
        // A device without billing support: the player is told at the start, and a later
        // initBilling() leaves the packages unready and adds only a line to the debug text.
        BillingApp app(false);
        app.start();
        EXPECT_EQ(app.alerts.open(), (std::vector<std::string> { "Purchase Alert / Android In App Billing is not enabled on your device. "
                                                                 "\nPlease install Google Play to purchase Pelorax chip packages. [OK]" }));
        EXPECT_NE(app.doc->debugText().find("Android In App Billing is not enabled"), std::string::npos);
        app.doc->initBilling(allCodes());
        app.advance(0);
        EXPECT_FALSE(app.packages().isReady());
        EXPECT_NE(app.doc->debugText().find("Billing could not start"), std::string::npos);
    }

    BillingApp app;
    app.start();
    EXPECT_TRUE(app.alerts.open().empty());
    int updated = 0;
    auto sub = app.packages().addEventListener(ChipPackageEvent::PACKAGES_UPDATED, [&](platform::Event&) { ++updated; });
    // Out of price order and with one code the store does not know: six codes go in, and five
    // packages come out sorted.
    app.doc->initBilling({ "chips_3", "chips_1", "chips_unknown", "chips_5", "chips_2", "chips_4" });
    // The product details are not there when the call returns; they arrive with the next advance.
    EXPECT_FALSE(app.packages().isReady());
    app.advance(0);
    ASSERT_TRUE(app.packages().isReady());
    // One event for the whole list, not one for each package.
    EXPECT_EQ(updated, 1);
    std::vector<std::string> order;
    for (auto& p : app.packages().getPackages())
        order.push_back(p.id);
    EXPECT_EQ(order, allCodes());
    EXPECT_EQ(app.packages().getChipTitle("chips_4"), "75,000 chips");
    EXPECT_EQ(app.packages().getCurrency("chips_4"), "EUR");
    EXPECT_EQ(app.packages().getPrice("chips_4"), 19.99);
    EXPECT_FALSE(app.packages().getPrice("chips_unknown"));

    // Started once: later calls change nothing.
    app.doc->initBilling({ "chips_1" });
    app.advance(0);
    // Still five packages: the shorter list of the second call did not replace the first.
    EXPECT_EQ(app.packages().getPackages().size(), 5u);
    EXPECT_EQ(updated, 1);
}

TEST(BillingGlue, APurchaseSendsItsSignedReceiptForValidationOnce)
{
    Shop s;
    // An empty JSON object carries no error, so it counts as acceptance.
    s.app.admin.reply(BillingApp::kValidationPath, "{}");
    s.buy("chips_2");
    EXPECT_EQ(s.app.alerts.open(), (std::vector<std::string> { kPurchased }));

    auto sent = s.app.validations();
    ASSERT_EQ(sent.size(), 1u);
    auto& r = sent[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.header("X-HTTP-Method-Override"), "POST");
    EXPECT_EQ(r.header("X-Auth-Token"), "auth-token-0001");
    EXPECT_EQ(r.target, std::string(BillingApp::kValidationPath) + "?packageName=chips_2&local_currency=EUR&local_price=4.99");
    // The body is the purchase data exactly as the store signed it.
    EXPECT_TRUE(platform::PurchaseSignature::verify(r.body, r.header("signature"), s.app.keys.publicKeyBase64));
    auto receipt = nlohmann::json::parse(r.body);
    EXPECT_EQ(receipt["productId"], "chips_2");
    EXPECT_EQ(receipt["developerPayload"], "Payload CONSUMABLE");

    // The record combines two sources: price and currency from the package list, and order id,
    // token and signature from the store's purchase.
    auto& record = s.app.glue().purchasingData();
    EXPECT_EQ(record.getProductName(), "chips_2");
    EXPECT_EQ(record.getUnitPrice(), 4.99);
    EXPECT_EQ(record.getCurrencyCode(), "EUR");
    EXPECT_EQ(record.getProductId(), "chips_2");
    EXPECT_EQ(record.getTransactionId(), receipt["orderId"]);
    EXPECT_EQ(record.getReceipt(), receipt["purchaseToken"]);
    EXPECT_EQ(record.getSignature(), r.header("signature"));
    EXPECT_EQ(record.getPurchaseState(), 0);

    EXPECT_EQ(s.accepted, 1);
    EXPECT_EQ(s.declined, 0);
    EXPECT_EQ(s.kept(), 0u); // validated: consumed
    // The success alert's text reaches the debug text when it is dismissed.
    EXPECT_EQ(s.app.doc->debugText().find("You have successfully purchased"), std::string::npos);
    s.app.dismissAlerts();
    EXPECT_NE(s.app.doc->debugText().find("You have successfully purchased"), std::string::npos);
}

TEST(BillingGlue, NoPurchaseForACancelOrAProductBillingNeverReported)
{
    Shop s;
    // The code was never in the product list, so no purchase dialog opens and there is no "Buy" to
    // confirm. It raises no alert either: the list checked below holds only the one from the
    // cancel.
    s.app.doc->doPayment("chips_9");
    EXPECT_FALSE(s.app.confirm("Buy"));
    s.app.doc->doPayment("chips_1");
    ASSERT_TRUE(s.app.confirm("Cancel"));
    s.app.settle();
    EXPECT_EQ(s.app.alerts.open(), (std::vector<std::string> { "Purchase Alert / Your chip package purchase was unsuccessful, you "
                                                               "have not been charged. \n\nPlease try again. [OK]" }));
    EXPECT_TRUE(s.app.validations().empty());
    EXPECT_EQ(s.kept(), 0u);
}

TEST(BillingGlue, OnlyTheServersOwnRefusalCountsAsDeclined)
{
    // "kept" means that the store still holds the purchase and that the player sees the pending
    // alert.
    struct Case {
        const char* name;
        std::string body;
        int status;
        int accepted, declined;
        bool kept;
    };
    // The verdict is read from the body: the 402 refusal arrives with HTTP status 200 and still
    // declines. A body that is not JSON and a 401, which concerns the session and not the receipt,
    // move neither counter and keep the purchase.
    const Case cases[] = {
        { "accepted", R"({"chips":"5000"})", 200, 1, 0, false },
        { "refused", R"({"code":402,"error":"invalid receipt"})", 200, 0, 1, false },
        { "not JSON", "<html>Bad Gateway</html>", 502, 0, 0, true },
        { "401", R"({"code":401,"error":"unauthorised"})", 200, 0, 0, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Shop s;
        s.app.admin.reply(BillingApp::kValidationPath, c.body, c.status);
        s.buy("chips_1");
        EXPECT_EQ(s.app.validations().size(), 1u);
        EXPECT_EQ(s.accepted, c.accepted);
        EXPECT_EQ(s.declined, c.declined);
        EXPECT_EQ(s.kept(), c.kept ? 1u : 0u);
        auto shown = s.app.alerts.open();
        // The purchase alert is always there; a kept purchase adds the pending one, which makes
        // two.
        EXPECT_EQ(shown.size(), c.kept ? 2u : 1u);
        EXPECT_EQ(std::count(shown.begin(), shown.end(), kPending), c.kept ? 1 : 0);
    }
}

TEST(BillingGlue, AReceiptWithoutAnAnswerIsValidatedAgainAtTheNextBillingStart)
{
    // No answer at all: the management API cannot be reached.
    auto& settings = platform::Settings::instance();
    BillingApp app;
    // Points the management API at a closed local port before the app starts, so the validation
    // request fails without any answer.
    settings.setOverride("ADMIN_HOST_OVERRIDE", "http://127.0.0.1:" + std::to_string(test::closedPort()) + "/");
    app.start();
    // The login state is set by hand because the API is out of reach. Without it the receipt would
    // be kept for being logged out, not for the failed request.
    app.server().setLoggedIn(true);
    app.doc->initBilling(allCodes());
    app.advance(0);
    app.doc->doPayment("chips_3");
    ASSERT_TRUE(app.confirm("Buy"));
    app.settle();
    EXPECT_EQ(app.alerts.open(), (std::vector<std::string> { kPurchased, kPending }));
    // A copy taken before the restart, to compare with what is sent afterwards.
    auto kept = app.glue().billing().getPurchases();
    ASSERT_EQ(kept.size(), 1u);

    // A later run reaches the server: the kept purchase goes again when billing starts.
    app.dismissAlerts();
    settings.setOverride("ADMIN_HOST_OVERRIDE", app.admin.base() + "/");
    app.restart();
    app.logIn();
    // Restart and login alone send nothing; the retry belongs to the start of billing.
    EXPECT_TRUE(app.validations().empty());
    app.doc->initBilling(allCodes());
    app.advance(0);
    app.settle();
    auto sent = app.validations();
    ASSERT_EQ(sent.size(), 1u);
    // The retry must repeat the stored bytes and their signature unchanged. The price in the
    // target, 9.99 for chips_3, has to be available again in the new run as well.
    EXPECT_EQ(sent[0].body, kept[0].json);
    EXPECT_EQ(sent[0].header("signature"), kept[0].signature);
    EXPECT_EQ(sent[0].target, std::string(BillingApp::kValidationPath) + "?packageName=chips_3&local_currency=EUR&local_price=9.99");
    EXPECT_TRUE(app.glue().billing().getPurchases().empty());
    // A retry tells the player nothing by itself.
    EXPECT_TRUE(app.alerts.open().empty());
}

TEST(BillingGlue, AValidationWhileLoggedOutIsKeptNotDeclined)
{
    Shop s(false);
    s.buy("chips_5");
    // No request goes out without a login, so there is no refusal to count. The purchase stays in
    // the store and the player gets the pending alert.
    EXPECT_TRUE(s.app.validations().empty());
    EXPECT_EQ(s.declined, 0);
    EXPECT_EQ(s.kept(), 1u);
    EXPECT_EQ(s.app.alerts.open(), (std::vector<std::string> { kPurchased, kPending }));
}
