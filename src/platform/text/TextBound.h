#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class TextField;

// What a text box can show at most, worked out from its size and font alone, never from
// the text: no printable character of the font is narrower than a quarter of its size (the
// narrowest, such as "i", "l" and ".", take more), so no line of the box holds more than
// its width over that, and no more lines show than its height holds. A text from outside
// is cut to this before it is laid out, so that its length never costs a frame.
class TextBound {
public:
    // The characters of all the lines the box shows, line breaks aside: at the field's
    // font size, or at `smallestSize` when the text may be shrunk to it (as fitting a text
    // to one line does).
    static std::size_t characters(const TextField& field, int smallestSize = 0);
    // What of the text the box can show, cut at character boundaries: for a wrapping field
    // its first `characters`; for one that does not wrap, each line the box shows cut to
    // the characters its width holds.
    static std::string cut(std::string_view text, const TextField& field, int smallestSize = 0);
};

}
