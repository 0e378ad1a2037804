#pragma once
#include "platform/display/TextField.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace pelorax {

// Keeps a text panel's lines, newest first and joined by line breaks, within a number of
// displayed lines, where a wrapped line counts as several. Worked out once from the
// field's layout, so it never loops over the text.
struct LineLimit {
    // The most characters that `limit` displayed lines of the field can show: no printable
    // character of the font is narrower than a quarter of its size (the narrowest, such as
    // "i", "l" and ".", take more than a quarter), so no line holds more than its width
    // over that. A text from outside is cut to this before it is laid out.
    static std::size_t characters(const platform::TextField* field, int limit)
    {
        double width = field ? field->boxWidth() : 0;
        double narrowest = field ? std::max(1, field->fontSize()) / 4.0 : 1;
        return static_cast<std::size_t>(std::max(limit, 1)) * static_cast<std::size_t>(std::max(1.0, std::ceil(width / narrowest)));
    }

    struct Fit {
        // How many of the newest lines fit whole.
        std::size_t lines { 0 };
        // When not even the newest fits: how many of its bytes fill the displayed lines.
        std::size_t firstBytes { 0 };
    };
    // `lengths`: the plain-text byte length of each line as the field holds them.
    static Fit fit(const platform::TextField& field, const std::vector<std::size_t>& lengths, int limit)
    {
        auto& shown = field.lines();
        if (limit <= 0)
            return {};
        if (shown.size() <= static_cast<std::size_t>(limit))
            return { lengths.size(), 0 };
        // The first byte of the first displayed line beyond the limit: a line is kept when
        // the next one starts at or before it.
        std::size_t cut = shown[static_cast<std::size_t>(limit)].start;
        std::size_t start = 0, kept = 0;
        for (std::size_t length : lengths) {
            start += length + 1;
            if (start > cut)
                break;
            ++kept;
        }
        return { kept, kept == 0 ? cut : 0 };
    }
};

}
