#pragma once
#include <array>
#include <string_view>

namespace pelorax {

// The ten kinds of wealth item. An item id is page * 10 + k; the kind's tile symbol is
// its name followed by the page, its picture name the picture stem followed by the page.
struct WealthKind {
    int k;
    std::string_view name;
    std::string_view mask;
    std::string_view picture;
};

inline constexpr std::array<WealthKind, 10> kWealthKinds { {
    { 1, "Island", "islandMask", "island_" },
    { 2, "Yacht", "yachtMask", "yacht_" },
    { 3, "Car", "carMask", "car_" },
    { 4, "Mansion", "mansionMask", "mansion_" },
    { 5, "Helicopter", "helicopterMask", "helicopter_" },
    { 6, "Airplane", "airplaneMask", "airplane_" },
    { 7, "Watch", "watchMask", "watch_" },
    { 8, "Jewellery", "jewelleryMask", "jewellery_" },
    { 9, "Villa", "villaMask", "villa_" },
    { 10, "Clothing", "clothingMask", "clothing_" },
} };

// The order in which a grid builds and stacks its tiles (by k): alphabetical by kind.
inline constexpr std::array<int, 10> kWealthTileOrder { 6, 3, 10, 5, 1, 8, 4, 9, 7, 2 };

inline const WealthKind& wealthKind(int k) { return kWealthKinds.at(static_cast<std::size_t>(k - 1)); }

}
