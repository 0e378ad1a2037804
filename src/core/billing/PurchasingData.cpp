/*
 * Registers each new record as the class-wide one, clears that pointer when the registered record
 * goes, and stores a purchase's result in one call.
 */
#include "core/billing/PurchasingData.h"

namespace pelorax {

namespace {
PurchasingData* g_instance = nullptr;
}

PurchasingData::PurchasingData() { g_instance = this; }

PurchasingData::~PurchasingData()
{
    // An older record that is destroyed after a newer one was made leaves the newer one
    // registered.
    if (g_instance == this)
        g_instance = nullptr;
}

PurchasingData* PurchasingData::getInstance() { return g_instance; }

void PurchasingData::onPurchaseSuccess(std::string productId, std::string transactionId, std::string receipt,
    std::string signature, int purchaseState)
{
    m_productId = std::move(productId);
    m_transactionId = std::move(transactionId);
    m_receipt = std::move(receipt);
    m_signature = std::move(signature);
    m_purchaseState = purchaseState;
}

}
