/*
 * Replaces and trims text by bytes, taking care to remove only whole UTF-8 characters when
 * trimming.
 */
#include "core/ui/StringHelper.h"

namespace pelorax {

namespace {

// The first UTF-8 character of the text.
std::string_view firstCharacter(std::string_view text)
{
    if (text.empty())
        return text;
    std::size_t end = 1;
    // Bytes of the form 10xxxxxx continue a character: "é" is C3 A9, so end stops at 2.
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return text.substr(0, end);
}

}

std::string StringHelper::replace(std::string_view text, std::string_view search, std::string_view replacement)
{
    if (search.empty())
        return std::string(text);
    std::string out;
    std::size_t from = 0;
    // The search resumes after each match and never rescans inserted text: replacing "aa" with "b"
    // in "aaa" gives "ba".
    for (auto at = text.find(search); at != std::string_view::npos; at = text.find(search, from)) {
        out.append(text.substr(from, at - from));
        out.append(replacement);
        from = at + search.size();
    }
    out.append(text.substr(from));
    return out;
}

std::string StringHelper::trimFront(std::string_view text, std::string_view character)
{
    auto c = firstCharacter(character);
    if (!c.empty())
        while (text.substr(0, c.size()) == c)
            text.remove_prefix(c.size());
    return std::string(text);
}

std::string StringHelper::trimBack(std::string_view text, std::string_view character)
{
    auto c = firstCharacter(character);
    // The size test comes first because the unsigned subtraction would wrap on a shorter text and
    // make substr throw.
    if (!c.empty())
        while (text.size() >= c.size() && text.substr(text.size() - c.size()) == c)
            text.remove_suffix(c.size());
    return std::string(text);
}

std::string StringHelper::trim(std::string_view text, std::string_view character)
{
    // A text made up wholly of the character is emptied by trimFront, leaving trimBack nothing to
    // do.
    return trimBack(trimFront(text, character), character);
}

}
