#include "platform/text/TextBound.h"

#include "platform/display/TextField.h"
#include "platform/text/Font.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::size_t TextBound::characters(const TextField& field, int smallestSize)
{
    const auto& format = field.defaultTextFormat();
    int size = std::max(1, smallestSize > 0 ? std::min(smallestSize, format.size) : format.size);
    double narrowest = size / 4.0;
    double width = std::max(1.0, field.boxWidth() - 2 * TextField::kGutter);
    double lineHeight = std::max(1.0, double(Font::metrics(size, format.bold).lineSkip + format.leading));
    double height = std::max(1.0, field.boxHeight() - 2 * TextField::kGutter);
    auto perLine = static_cast<std::size_t>(std::ceil(width / narrowest));
    auto lines = static_cast<std::size_t>(std::max(1.0, std::ceil(height / lineHeight)));
    return perLine * lines;
}

std::string TextBound::cut(std::string_view text, const TextField& field, int smallestSize)
{
    return std::string(text.substr(0, Utf8::prefixBytes(text, characters(field, smallestSize))));
}

}
