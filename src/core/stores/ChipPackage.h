#pragma once
#include <string>

namespace pelorax {

// One chip package as the billing service reports the product.
struct ChipPackage {
    std::string id;
    std::string title;
    double price { 0 };
    std::string currency;
};

}
