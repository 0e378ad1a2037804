/*
 * Follows the chip store from its product list to a validated purchase. The store list gives the
 * packs and their order, the billing service gives the prices, and the page joins the two by
 * product code into its five boxes. Packs are kept in a static list that outlives a page, so a
 * second opening needs no request, and the fixture has to empty that list around each test. A
 * purchase runs from a tap through the platform dialog to the validation reply, which brings back
 * the buttons and raises an alert.
 */
#include "support/BillingApp.h"

#include "core/billing/BillingGlue.h"
#include "core/billing/TheButton.h"
#include "lobby/store/BuyChipsMenu.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelorax;
using test::BillingApp;
using json = nlohmann::json;

namespace {

const char* kStoreList = "/api/pelorax/mobilestore/android";

// Seven products in the catalogue; the store list names them in another order than
// their prices.
std::vector<BillingApp::Product> sevenProducts()
{
    auto products = BillingApp::fiveProducts();
    products.push_back({ "chips_6", "500,000 chips", 99.99 });
    products.push_back({ "chips_7", "1,000,000 chips", 0.99 });
    return products;
}

// The caption carries three texts divided by bars, which the page spreads over three fields; the
// code at its start shows which pack a box holds.
json storeList(const std::vector<std::string>& codes)
{
    json list = json::array();
    for (auto& code : codes)
        list.push_back({ { "code", code }, { "caption", code + " line 1|line 2|line 3" }, { "chips", 1000 } });
    return { { "list", list } };
}

// Starts and signs in an app whose billing service sells the given catalogue. The admin log is
// cleared last, so that login requests do not count in a test.
struct Store {
    explicit Store(std::vector<BillingApp::Product> catalogue = sevenProducts())
        : app(true, std::move(catalogue))
    {
        // The packs are static and would otherwise pass from one test to the next, where a filled
        // list suppresses the request. The destructor clears them again for whatever runs
        // afterwards.
        BuyChipsMenu::mobilePacks().clear();
        app.start();
        app.logIn();
        app.admin.clear();
    }
    ~Store() { BuyChipsMenu::mobilePacks().clear(); }

    // Two steps after the page is added: settle() brings in the store list, and only then can
    // billing report the products it was asked for.
    BuyChipsMenu& open()
    {
        app.doc->addBuyChipsMenu();
        app.settle();
        app.advance(0); // the billing service reports its products
        return *app.doc->getBuyChipsMenu();
    }
    std::string text(std::size_t box, const char* name)
    {
        return app.doc->getBuyChipsMenu()->box(box)->getChildByName<platform::TextField>(name)->text();
    }
    bool shown(std::size_t box) { return app.doc->getBuyChipsMenu()->box(box)->visible(); }
    std::shared_ptr<TheButton> button(std::size_t box)
    {
        return app.doc->getBuyChipsMenu()->box(box)->getChildByName<TheButton>("buyNow");
    }
    // Counts over the life of the app, as nothing here clears this log: a second opening that asks
    // again gives 2.
    std::size_t storeListRequests() const
    {
        auto r = app.tableHttps.requests();
        return std::count_if(r.begin(), r.end(), [](auto& q) { return q.path == kStoreList; });
    }
    bool sentTo(const std::string& path) const
    {
        auto r = app.admin.requests();
        return std::any_of(r.begin(), r.end(), [&](auto& q) { return q.path == path; });
    }

    BillingApp app;
};

}

TEST(BuyChipsMenu, TheFiveBoxesShowTheFirstFivePacksWithTheirOwnPrices)
{
    Store s;
    s.app.tableHttps.reply(kStoreList, storeList({ "chips_5", "chips_1", "chips_4", "chips_2", "chips_3", "chips_6", "chips_7" }).dump());
    auto& page = s.open();
    EXPECT_EQ(s.storeListRequests(), 1u);
    // The order is that of the store list and each price belongs to its code. Prices taken by
    // position in the catalogue would put 1.99, the price of chips_1, in the first box.
    const std::vector<std::pair<std::string, std::string>> expected {
        { "chips_5", "49.99" }, { "chips_1", "1.99" }, { "chips_4", "19.99" }, { "chips_2", "4.99" }, { "chips_3", "9.99" }
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(s.shown(i));
        EXPECT_EQ(s.text(i, "chipVal"), expected[i].first + " line 1");
        EXPECT_EQ(s.text(i, "chipVal2"), "line 2");
        EXPECT_EQ(s.text(i, "chipValTotal"), "line 3");
        EXPECT_EQ(s.text(i, "valCurrent"), expected[i].second);
        EXPECT_DOUBLE_EQ(s.button(i)->alpha(), 1.0);
    }
    EXPECT_TRUE(page.buttonsEnabled());
    // Every pack of the list went to the billing service, in list order.
    std::vector<std::string> started;
    for (auto& p : s.app.glue().billing().getProducts())
        started.push_back(p.id);
    // All seven are started although the page has five boxes, so what billing knows does not
    // depend on what is shown.
    EXPECT_EQ(started, (std::vector<std::string> { "chips_5", "chips_1", "chips_4", "chips_2", "chips_3", "chips_6", "chips_7" }));

    // Opened again: no request, everything at once.
    s.app.doc->removeBuyChipsMenu();
    s.app.doc->addBuyChipsMenu();
    // Checked before settle(): packs and prices must both be there already, without waiting for a
    // reply.
    EXPECT_TRUE(s.app.doc->getBuyChipsMenu()->buttonsEnabled());
    EXPECT_EQ(s.text(2, "valCurrent"), "19.99");
    s.app.settle();
    EXPECT_EQ(s.storeListRequests(), 1u);
}

TEST(BuyChipsMenu, BoxesWithoutAPackStayHiddenAndAFailedListLeavesTheButtonsDead)
{
    {
        // The inner block ends this app before the next one starts and clears the packs between
        // the two cases.
        Store s;
        s.app.tableHttps.reply(kStoreList, R"({"code":500,"error":"down"})");
        auto& page = s.open();
        EXPECT_FALSE(page.buttonsEnabled());
        // A failed list must leave nothing behind, because a filled list would keep the next
        // opening from asking again.
        EXPECT_TRUE(BuyChipsMenu::mobilePacks().empty());
        s.app.doc->removeBuyChipsMenu();
        s.open();
        EXPECT_EQ(s.storeListRequests(), 2u); // asked again
    }
    Store s;
    // Three packs, the second of which the billing service does not sell.
    s.app.tableHttps.reply(kStoreList, storeList({ "chips_2", "chips_unsold", "chips_4" }).dump());
    auto& page = s.open();
    EXPECT_TRUE(page.buttonsEnabled());
    // The unsold pack leaves a gap at box 1, and chips_4 stays at box 2. A box keeps the position
    // of its pack in the list, which is also how a tap finds what to buy.
    EXPECT_EQ((std::vector<bool> { s.shown(0), s.shown(1), s.shown(2), s.shown(3), s.shown(4) }),
        (std::vector<bool> { true, false, true, false, false }));
    EXPECT_EQ(s.text(2, "valCurrent"), "19.99");
    // A button whose position has no pack buys nothing.
    s.button(4)->setVisible(true);
    s.app.doc->getBuyChipsMenu()->box(4)->setVisible(true);
    // The box and its button were both made visible by hand so that the tap can reach them.
    // Position 4 lies beyond the three packs, so no purchase dialog may open.
    s.app.tap(*s.button(4));
    EXPECT_FALSE(test::DeviceAlertRecorder::dialog(platform::Dialog::Kind::Purchase));
    EXPECT_FALSE(page.buttonsEnabled());
}

TEST(BuyChipsMenu, ABuyDimsTheButtonsUntilTheValidationAnswers)
{
    // One row for each way the validation can end: accepted, refused by a code in the body, and a
    // body that cannot be parsed. The status is 200 in all three, so the body alone decides;
    // refreshed tells whether the profile is fetched again.
    struct Case {
        const char* name;
        std::string reply;
        int status;
        std::string alert;
        bool refreshed;
    };
    const Case cases[] = {
        { "accepted", "{}", 200, "Purchase Alert / Your purchase has been validated. \nYour Pelorax account has been credited. [OK]", true },
        { "declined", R"({"code":402})", 200,
            "Purchase Alert / Your purchase could not be validated as your in app purchase receipt is invalid.\n\nYour chips "
            "have not been credited but you may have still been charged. [OK]",
            false },
        { "no answer", "not json", 200,
            "Purchase Alert / Your purchase could not be validated yet: the server did not answer. \n\nNothing is lost: your "
            "purchase will be validated the next time the chip store starts. [OK]",
            false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store s;
        s.app.tableHttps.reply(kStoreList, storeList({ "chips_1", "chips_2", "chips_3", "chips_4", "chips_5" }).dump());
        auto& page = s.open();
        // From here the log holds only what the purchase causes, which the two checks on refreshed
        // at the end depend on.
        s.app.admin.clear();
        s.app.admin.reply(BillingApp::kValidationPath, c.reply, c.status);
        // Button 3 is the fourth box and so chips_4, the name looked for in the validation request
        // below. The buttons dim on the tap itself, before the dialog is confirmed.
        s.app.tap(*s.button(3));
        EXPECT_FALSE(page.buttonsEnabled());
        for (std::size_t i = 0; i < BuyChipsMenu::kBoxes; ++i)
            EXPECT_DOUBLE_EQ(s.button(i)->alpha(), 0.5);
        ASSERT_TRUE(s.app.confirm("Buy"));
        s.app.settle();
        ASSERT_EQ(s.app.validations().size(), 1u);
        EXPECT_NE(s.app.validations()[0].target.find("packageName=chips_4"), std::string::npos);
        // The buttons come back in all three cases; a refused or unreadable answer must not leave
        // the store locked.
        EXPECT_TRUE(page.buttonsEnabled());
        auto shown = s.app.alerts.open();
        // Counts the exact text among the open alerts, since others may be open too; it has to
        // appear once, not twice.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), c.alert), 1) << ::testing::PrintToString(shown);
        EXPECT_EQ(s.sentTo("/management/profile/p1"), c.refreshed);
        EXPECT_EQ(s.sentTo("/management/profile/p1/getMobileNotification"), c.refreshed);
    }
}

TEST(BuyChipsMenu, AClosedStoreHearsNoValidation)
{
    Store s;
    s.app.tableHttps.reply(kStoreList, storeList({ "chips_1" }).dump());
    s.open();
    s.app.admin.clear();
    s.app.tap(*s.button(0));
    // The page goes while the purchase dialog is still open, so the confirmation and the
    // validation both happen without it.
    s.app.doc->removeBuyChipsMenu();
    ASSERT_TRUE(s.app.confirm("Buy"));
    s.app.settle();
    EXPECT_EQ(s.app.validations().size(), 1u);
    EXPECT_EQ(s.app.alerts.count(), 1u); // only the billing alert
    // The validation was sent all the same, but the profile is not fetched again: that step
    // depends on the store being open.
    EXPECT_FALSE(s.sentTo("/management/profile/p1"));
}
