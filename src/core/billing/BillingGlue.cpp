/*
 * Carries a chip purchase from the billing service to the server and back, telling the player and
 * the debug text how it went. Starting the service fills the chip-package store, and both the
 * purchase and the validation read prices and currencies from there, so a payment does nothing
 * until that start has succeeded. New purchases and those kept from earlier runs meet in one
 * validation step, which consumes a purchase only once the server has judged it.
 */
#include "core/billing/BillingGlue.h"

#include "core/Constants.h"
#include "core/Game.h"
#include "core/server/Server.h"
#include "core/stores/ChipPackages.h"
#include "platform/device/NativeAlert.h"

namespace pelorax {

namespace {
const char* kTitle = "Purchase Alert";
const char* kNotSupported = "Android In App Billing is not enabled on your device. \nPlease install Google Play to purchase Pelorax chip packages.";
const char* kPurchased = "You have successfully purchased your chip package. \n\nYour Pelorax will be credited once your purchase receipt is validated by Google Play.";
const char* kUnknownState = "BULLING PURCHASE UNKNOWN STATE";
const char* kUnsuccessful = "Your chip package purchase was unsuccessful, you have not been charged. \n\nPlease try again.";
const char* kPending = "Your purchase could not be validated yet: the server did not answer. \n\nNothing is lost: your purchase will be validated the next time the chip store starts.";
}

// The debug callback may be empty: every use tests it first, because calling an empty
// std::function throws.
BillingGlue::BillingGlue(Debug debug)
    : m_debug(std::move(debug))
{
}

void BillingGlue::alert(const std::string& text)
{
    // The text goes to the debug text once the player has dismissed the alert.
    platform::NativeAlert::show(kTitle, text, { "OK" }, m_alive.guard([this, text](std::size_t, const std::string&) {
        if (m_debug)
            m_debug(text);
    }));
}

void BillingGlue::initInAppPurchasesAndroid()
{
    if (m_billing.isSupported()) {
        if (auto* game = Game::getInstance())
            game->getChipPackages().onServiceReady();
        return;
    }
    platform::NativeAlert::show(kTitle, kNotSupported, { "OK" });
    if (m_debug)
        m_debug(kNotSupported);
}

void BillingGlue::initBilling(std::vector<std::string> codes)
{
    if (m_billing.isInitialized() || m_starting)
        return;
    // Set before init, so that a callback arriving during that call can clear it again.
    m_starting = true;
    m_billing.init(std::move(codes), [this](int status, const std::string& message) { onInit(status, message); });
}

void BillingGlue::onInit(int status, const std::string& message)
{
    // Cleared on failure too; otherwise the guard in initBilling would turn away every later
    // attempt.
    m_starting = false;
    if (status == platform::InAppBilling::FAILURE) {
        if (m_debug)
            m_debug("Billing could not start: " + message);
        return;
    }
    auto* game = Game::getInstance();
    if (!game)
        return;
    m_billing.setPublicKey(Constants::PUBLIC_KEY());
    auto& packages = game->getChipPackages();
    // Emptied first, so that products of an earlier start do not linger beside the new list.
    packages.clearPackages();
    for (const auto& product : m_billing.getProducts())
        packages.setPackages({ product.id, product.title, product.price, product.currency });
    // The store is filled before the kept purchases are validated, since validate takes their
    // price and currency from it.
    packages.setReady();
    // The service's cache is left alone: the stand-in sells only the products it holds.

    // Purchases whose validation never got an answer go to the server again.
    for (const auto& purchase : m_billing.getPurchases())
        if (purchase.purchaseState == platform::BillingPurchase::PURCHASED)
            validate(purchase, false);
}

void BillingGlue::doPayment(const std::string& code)
{
    auto* game = Game::getInstance();
    auto price = game ? game->getChipPackages().getPrice(code) : std::nullopt;
    auto currency = game ? game->getChipPackages().getCurrency(code) : std::nullopt;
    if (!price || !currency) {
        if (m_debug)
            m_debug("No purchase of " + code + ": the billing service did not report it");
        return;
    }
    // Noted before the purchase starts, because onPurchase adds the receipt to this same object.
    m_purchasingData.prodName(code);
    m_purchasingData.unitPrice(*price);
    m_purchasingData.currencyCode(*currency);
    m_billing.purchaseConsumable(code, kDeveloperPayload,
        [this](const platform::InAppBilling::PurchaseResult& result) { onPurchase(result); });
}

void BillingGlue::onPurchase(const platform::InAppBilling::PurchaseResult& result)
{
    if (!result.purchase) {
        alert(kUnsuccessful);
        return;
    }
    const auto& purchase = *result.purchase;
    // Such a purchase is neither validated nor consumed here; a later billing start sends it if
    // the service then lists it as PURCHASED.
    if (purchase.purchaseState != platform::BillingPurchase::PURCHASED) {
        alert(kUnknownState);
        return;
    }
    // Shown before the server is asked, so a missing answer brings a second alert, kPending.
    alert(kPurchased);
    m_purchasingData.onPurchaseSuccess(purchase.productId, purchase.orderId, purchase.purchaseToken, purchase.signature,
        purchase.purchaseState);
    validate(purchase, true);
}

// A kept purchase whose product the store does not list is still sent, with price 0 and currency
// "USD". The answer's handler copies the token and order id, as the purchase reference need not
// outlive this call.
void BillingGlue::validate(const platform::BillingPurchase& purchase, bool fresh)
{
    auto* game = Game::getInstance();
    if (!game)
        return;
    auto& packages = game->getChipPackages();
    auto price = packages.getPrice(purchase.productId).value_or(0);
    auto currency = packages.getCurrency(purchase.productId).value_or("USD");
    game->getServer().androidInAppPurchase(purchase.json, purchase.productId, purchase.signature, price, currency,
        m_alive.guard([this, token = purchase.purchaseToken, order = purchase.orderId, fresh](Server::Validation outcome) {
            // Refused counts as an answer as well: without the consume, a refused receipt would be
            // sent again at each billing start.
            if (outcome != Server::Validation::NoAnswer) {
                // The server has judged the receipt: it is not sent again.
                m_billing.consume(token);
                if (m_debug)
                    m_debug(std::string("Purchase ") + order + (outcome == Server::Validation::Accepted ? " validated" : " refused"));
                return;
            }
            if (m_debug)
                m_debug("Purchase " + order + " kept: its validation got no answer");
            // For a purchase resent by onInit, fresh is false: a missing answer leaves only the
            // debug line, with no alert and no callback.
            if (!fresh)
                return;
            alert(kPending);
            if (onValidationPending)
                onValidationPending();
        }));
}

}
