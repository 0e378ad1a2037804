/*
 * Holds one purchase in two groups of fields: the name, currency and unit price, set one by one,
 * and the result, which onPurchaseSuccess overwrites as a whole. Neither group's setters touch the
 * other.
 */
#pragma once
#include <string>

namespace pelorax {

// The purchase in progress. The newest record is the class-wide one that getInstance
// gives; it stops being that when it goes.
class PurchasingData {
public:
    PurchasingData();
    ~PurchasingData();
    // The class-wide pointer refers to one object by its address, and a default copy constructor
    // would not register the copy.
    PurchasingData(const PurchasingData&) = delete;
    PurchasingData& operator=(const PurchasingData&) = delete;

    // Null before the first record is made and once the newest is destroyed, even if an older one
    // still lives.
    static PurchasingData* getInstance();

    void prodName(std::string code) { m_productName = std::move(code); }
    void currencyCode(std::string code) { m_currencyCode = std::move(code); }
    void unitPrice(double price) { m_unitPrice = price; }
    void onPurchaseSuccess(std::string productId, std::string transactionId, std::string receipt, std::string signature,
        int purchaseState);

    const std::string& getProductName() const { return m_productName; }
    const std::string& getCurrencyCode() const { return m_currencyCode; }
    double getUnitPrice() const { return m_unitPrice; }
    const std::string& getTransactionId() const { return m_transactionId; }
    const std::string& getProductId() const { return m_productId; }
    const std::string& getReceipt() const { return m_receipt; }
    const std::string& getSignature() const { return m_signature; }
    int getPurchaseState() const { return m_purchaseState; }

private:
    std::string m_productName;
    std::string m_currencyCode { "USD" };
    double m_unitPrice { 0 };
    std::string m_transactionId;
    std::string m_productId;
    std::string m_receipt;
    std::string m_signature;
    // Stays -1 until onPurchaseSuccess stores a state.
    int m_purchaseState { -1 };
};

}
