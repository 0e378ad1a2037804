#include "platform/text/TextBound.h"

#include "platform/display/TextField.h"
#include "platform/text/Font.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

struct Box {
    std::size_t perLine;
    std::size_t lines;
};

Box measureBox(const TextField& field, int smallestSize)
{
    const auto& format = field.defaultTextFormat();
    int size = std::max(1, smallestSize > 0 ? std::min(smallestSize, format.size) : format.size);
    double narrowest = size / 4.0;
    double width = std::max(1.0, field.boxWidth() - 2 * TextField::kGutter);
    double lineHeight = std::max(1.0, double(Font::metrics(size, format.bold).lineSkip + format.leading));
    double height = std::max(1.0, field.boxHeight() - 2 * TextField::kGutter);
    return { static_cast<std::size_t>(std::ceil(width / narrowest)),
        static_cast<std::size_t>(std::max(1.0, std::ceil(height / lineHeight))) };
}

}

std::size_t TextBound::characters(const TextField& field, int smallestSize)
{
    auto box = measureBox(field, smallestSize);
    return box.perLine * box.lines;
}

std::string TextBound::cut(std::string_view text, const TextField& field, int smallestSize)
{
    auto box = measureBox(field, smallestSize);
    // Wrapped, no line holds more than its width: what shows is a prefix of the text.
    if (field.wordWrap())
        return std::string(text.substr(0, Utf8::prefixBytes(text, box.perLine * box.lines)));
    // Unwrapped, a line runs on past the box unseen: each line is cut on its own.
    std::string out;
    std::size_t at = 0;
    for (std::size_t line = 0; line < box.lines && at <= text.size(); ++line) {
        auto end = std::min(text.find_first_of("\r\n", at), text.size());
        auto piece = text.substr(at, end - at);
        out += piece.substr(0, Utf8::prefixBytes(piece, box.perLine));
        if (end == text.size())
            break;
        // "\r\n" is one break.
        std::size_t brk = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
        if (line + 1 < box.lines)
            out += text.substr(end, brk);
        at = end + brk;
    }
    return out;
}

}
