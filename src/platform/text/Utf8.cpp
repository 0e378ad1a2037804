#include "platform/text/Utf8.h"

namespace platform {

std::size_t Utf8::prefixBytes(std::string_view text, std::size_t characters)
{
    // Fewer bytes than characters asked for: nothing to count.
    if (text.size() <= characters)
        return text.size();
    std::size_t at = 0;
    for (std::size_t n = 0; n < characters && at < text.size(); ++n) {
        ++at;
        // The continuation bytes of the character, at most three.
        for (int k = 0; k < 3 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; ++k)
            ++at;
    }
    return at;
}

bool Utf8::cut(std::string& text, std::size_t characters)
{
    auto keep = prefixBytes(text, characters);
    if (keep == text.size())
        return false;
    text.resize(keep);
    // What was cut off is given back.
    text.shrink_to_fit();
    return true;
}

}
