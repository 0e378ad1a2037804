#pragma once
#include <string>

namespace pelorax {

// One pack of the chip store's list, as the table host's store list gives it.
struct ChipPack {
    // The product id in the billing service; the key for the product details.
    std::string code;
    // Three display lines joined by "|".
    std::string caption;
    double chips { 0 };
};

}
