#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// UTF-8 text counted in characters (code points): a character is a byte with the
// continuation bytes that follow it (at most three), so a cut never falls inside one, as
// the text layout counts them.
class Utf8 {
public:
    // The bytes of the first `characters` characters (all of the text when it has fewer).
    static std::size_t prefixBytes(std::string_view text, std::size_t characters);
    // Keeps the first `characters` characters; true when something was cut off.
    static bool cut(std::string& text, std::size_t characters);
};

}
