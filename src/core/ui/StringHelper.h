#pragma once
#include <string>
#include <string_view>

namespace pelorax {

// Small text operations.
class StringHelper {
public:
    // Every occurrence of search replaced; an empty search changes nothing.
    static std::string replace(std::string_view text, std::string_view search, std::string_view replacement);
    // Removes runs of one character from the ends. Only the first character of the second
    // argument counts (a whole UTF-8 character); an empty one removes nothing.
    static std::string trim(std::string_view text, std::string_view character);
    static std::string trimFront(std::string_view text, std::string_view character);
    static std::string trimBack(std::string_view text, std::string_view character);
};

}
