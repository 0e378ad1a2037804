#pragma once
#include <string>

namespace platform {

// One product of the store's catalogue as the billing service lists it.
struct BillingProduct {
    std::string id;
    std::string title;
    double price { 0 };
    std::string currency;
};

}
