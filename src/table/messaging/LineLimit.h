#pragma once
#include "platform/display/TextField.h"

#include <cstddef>
#include <vector>

namespace pelorax {

// Keeps a text panel's lines, newest first and joined by line breaks, within a number of
// displayed lines, where a wrapped line counts as several. Worked out once from the
// field's layout, so it never loops over the text.
struct LineLimit {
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
