#include "platform/billing/InAppBilling.h"

#include "platform/billing/PurchaseSignature.h"
#include "platform/device/Dialog.h"
#include "platform/device/Settings.h"
#include "platform/device/SharedObject.h"
#include "platform/log/Log.h"
#include "platform/time/Loop.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

const std::string& kCatalogue = Settings::define("billingCatalogue", "", "the store's product catalogue (a JSON file)");
const std::string& kKeyFile = Settings::define("billingKeyFile", "", "the store's private key that signs purchases (a PEM file)", true);
const std::string kSavedName = "billing";

bool readable(const std::string& path)
{
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_regular_file(path, ignored);
}

std::string randomDigits(std::size_t count)
{
    std::vector<unsigned char> bytes(count);
    RAND_bytes(bytes.data(), static_cast<int>(bytes.size()));
    std::string out;
    for (auto b : bytes)
        out += static_cast<char>('0' + b % 10);
    return out;
}

std::string randomToken()
{
    static const char* alphabet = "abcdefghijklmnopqrstuvwxyz";
    unsigned char bytes[40];
    RAND_bytes(bytes, sizeof bytes);
    std::string out;
    for (std::size_t i = 0; i < sizeof bytes; ++i) {
        if (i == 24)
            out += '.';
        out += alphabet[bytes[i] % 26];
    }
    return out;
}

std::vector<BillingProduct> readCatalogue(const std::string& path, std::string& fault)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fault = "the catalogue " + path + " cannot be read";
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("products") || !json["products"].is_array()) {
        fault = "the catalogue " + path + " is not a JSON object with a list \"products\"";
        return {};
    }
    std::vector<BillingProduct> products;
    for (auto& entry : json["products"]) {
        if (!entry.is_object() || !entry["id"].is_string() || !entry["title"].is_string() || !entry["price"].is_number() || !entry["currency"].is_string()) {
            fault = "the catalogue " + path + " has a product without id, title, price and currency";
            return {};
        }
        products.push_back({ entry["id"].get<std::string>(), entry["title"].get<std::string>(), entry["price"].get<double>(), entry["currency"].get<std::string>() });
    }
    return products;
}

std::string priceText(const BillingProduct& product)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f %s", product.price, product.currency.c_str());
    return buffer;
}

}

InAppBilling::InAppBilling() = default;

InAppBilling::~InAppBilling()
{
    if (m_dialog)
        m_dialog->close();
}

bool InAppBilling::isSupported() const
{
    auto& settings = Settings::instance();
    return readable(settings.get(kCatalogue)) && readable(settings.get(kKeyFile));
}

void InAppBilling::init(std::vector<std::string> productCodes, InitDone done)
{
    std::string fault;
    auto path = Settings::instance().get(kCatalogue);
    auto catalogue = path.empty() ? std::vector<BillingProduct>() : readCatalogue(path, fault);
    if (path.empty())
        fault = "no catalogue is configured (billingCatalogue)";
    if (!fault.empty()) {
        Log::warning("billing: " + fault);
        m_calls.later([done, fault] { done(FAILURE, fault); });
        return;
    }
    m_products.clear();
    for (auto& code : productCodes) {
        auto it = std::find_if(catalogue.begin(), catalogue.end(), [&](auto& p) { return p.id == code; });
        if (it != catalogue.end())
            m_products.push_back(*it);
        else
            Log::warning("billing: the catalogue has no product " + code);
    }
    m_initialized = true;
    m_calls.later([done] { done(SUCCESS, "Billing initialized"); });
}

void InAppBilling::setPublicKey(std::string base64) { m_publicKey = std::move(base64); }

void InAppBilling::clearCache() { m_products.clear(); }

void InAppBilling::purchaseConsumable(std::string productId, std::string developerPayload, PurchaseDone done)
{
    auto fail = [this, &done](std::string message) {
        Log::warning("billing: " + message);
        m_calls.later([done, message] { done(PurchaseResult { FAILURE, std::nullopt, message, false }); });
    };
    if (!m_initialized)
        return fail("billing is not initialised");
    if (m_dialog)
        return fail("a purchase is already in progress");
    auto it = std::find_if(m_products.begin(), m_products.end(), [&](auto& p) { return p.id == productId; });
    if (it == m_products.end())
        return fail("no product " + productId);

    auto product = *it;
    m_dialog = Dialog::open(Dialog::Kind::Purchase, "Confirm purchase", product.title, { "Buy", "Cancel" },
        [this, product, payload = std::move(developerPayload), done = std::move(done)](Dialog&, std::size_t index) {
            onConfirm(product, payload, index == 0, done);
        });
    m_dialog->setDetails({ { "Price", priceText(product) } });
}

void InAppBilling::onConfirm(const BillingProduct& product, const std::string& payload, bool buy, const PurchaseDone& done)
{
    auto dialog = std::move(m_dialog);
    dialog->close();
    auto finish = [this, done](PurchaseResult result) { m_calls.later([done, result] { done(result); }); };
    if (!buy) {
        Log::info("billing: purchase of " + product.id + " cancelled");
        return finish({ FAILURE, std::nullopt, "The purchase was cancelled", false });
    }

    BillingPurchase purchase;
    purchase.productId = product.id;
    purchase.orderId = "GPA." + randomDigits(4) + "-" + randomDigits(4) + "-" + randomDigits(4) + "-" + randomDigits(5);
    purchase.purchaseToken = randomToken();
    purchase.developerPayload = payload;
    purchase.json = nlohmann::json {
        { "orderId", purchase.orderId },
        { "productId", purchase.productId },
        { "purchaseTime", Loop::current().wallMillis() },
        { "purchaseState", purchase.purchaseState },
        { "developerPayload", purchase.developerPayload },
        { "purchaseToken", purchase.purchaseToken },
    }.dump();
    auto signature = PurchaseSignature::sign(purchase.json, Settings::instance().get(kKeyFile));
    if (!signature)
        return finish({ FAILURE, std::nullopt, "The store could not sign the purchase", false });
    purchase.signature = *signature;
    if (!m_publicKey.empty() && !PurchaseSignature::verify(purchase.json, purchase.signature, m_publicKey)) {
        Log::warning("billing: the purchase signature does not match the public key");
        return finish({ FAILURE, std::nullopt, "The purchase signature could not be verified", false });
    }

    auto saved = SharedObject::getLocal(kSavedName);
    if (!saved->data["purchases"].is_array())
        saved->data["purchases"] = nlohmann::json::array();
    saved->data["purchases"].push_back(purchase.toJson());
    saved->flush();
    Log::info("billing: bought " + purchase.productId + " (order " + purchase.orderId + ")");
    finish({ SUCCESS, purchase, "Purchase succeeded", false });
}

std::vector<BillingPurchase> InAppBilling::getPurchases() const
{
    std::vector<BillingPurchase> purchases;
    auto saved = SharedObject::getLocal(kSavedName);
    if (saved->data["purchases"].is_array())
        for (auto& entry : saved->data["purchases"])
            if (auto purchase = BillingPurchase::fromJson(entry))
                purchases.push_back(*purchase);
    return purchases;
}

bool InAppBilling::consume(const std::string& purchaseToken)
{
    auto saved = SharedObject::getLocal(kSavedName);
    auto& list = saved->data["purchases"];
    if (!list.is_array())
        return false;
    auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& entry) {
        return entry.is_object() && entry.contains("purchaseToken") && entry["purchaseToken"] == purchaseToken;
    }), list.end());
    if (list.size() == before)
        return false;
    saved->flush();
    return true;
}

}
