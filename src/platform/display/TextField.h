#pragma once
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct TextFormat {
    enum class Align { Left, Center, Right };
    std::string font { "DejaVu Sans" };
    int size { 12 };
    std::uint32_t color { 0x000000 };
    bool bold { false };
    Align align { Align::Left };
    int leading { 0 };
};

// A run of text in one style, as the rich-text markup gives it.
struct TextRun {
    std::string text;
    std::uint32_t color { 0 };
    bool bold { false };
    int size { 12 };
};

// A text box: plain text or a simple rich text (<font color="#rrggbb">, <b>, <br>, and
// the entities &lt; &gt; &amp; &quot; &apos; &#N;), word wrap, scrolling by lines, and
// input fields with focus, typed characters, Enter, a placeholder and password masking.
// Text is measured with the same font the renderer draws with.
class TextField : public DisplayObject {
public:
    enum class Type { Dynamic, Input };
    enum class AutoSize { None, Left, Center, Right };
    static constexpr double kGutter = 2;

    struct LineSegment {
        std::string text; // as drawn (masked in password fields)
        std::uint32_t color;
        bool bold;
        int size;
        double x;         // offset from the line's start
        double width;
    };
    struct Line {
        std::vector<LineSegment> segments;
        double width { 0 };
        double ascent { 0 };
        double height { 0 };
        double y { 0 };  // top of the line in the text, before scrolling
        std::size_t start { 0 }, end { 0 }; // character range in text() (UTF-8 bytes)
    };

    TextField();

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    void appendText(const std::string& text);
    // The text as markup; setting it parses colours and bold runs.
    std::string htmlText() const;
    void setHtmlText(const std::string& markup);
    // Plain text made safe to put inside markup: < > & " ' as entities.
    static std::string escapeHtml(std::string_view text);
    const std::vector<TextRun>& runs() const;

    const TextFormat& defaultTextFormat() const { return m_format; }
    void setDefaultTextFormat(const TextFormat& f);
    // Applies a format to the whole present text (and to later text).
    void setTextFormat(const TextFormat& f) { setDefaultTextFormat(f); }
    int fontSize() const { return m_format.size; }
    void setFontSize(int size);
    std::uint32_t textColor() const { return m_format.color; }
    void setTextColor(std::uint32_t color);

    Type type() const { return m_type; }
    void setType(Type t) { assign(m_type, t); }
    bool multiline() const { return m_multiline; }
    void setMultiline(bool v) { m_multiline = v; invalidate(); }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool v) { m_wordWrap = v; invalidate(); }
    bool displayAsPassword() const { return m_password; }
    void setDisplayAsPassword(bool v) { m_password = v; invalidate(); }
    int maxChars() const { return m_maxChars; }
    void setMaxChars(int n) { m_maxChars = n; }
    bool selectable() const { return m_selectable; }
    void setSelectable(bool v) { m_selectable = v; }
    AutoSize autoSize() const { return m_autoSize; }
    void setAutoSize(AutoSize a) { m_autoSize = a; invalidate(); }
    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(std::string text)
    {
        if (text != m_placeholder)
            touched();
        m_placeholder = std::move(text);
    }
    bool background() const { return m_background; }
    void setBackground(bool v) { redrawn(m_background, v); }
    std::uint32_t backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::uint32_t c) { redrawn(m_backgroundColor, c); }
    bool border() const { return m_border; }
    void setBorder(bool v) { redrawn(m_border, v); }
    std::uint32_t borderColor() const { return m_borderColor; }
    void setBorderColor(std::uint32_t c) { redrawn(m_borderColor, c); }

    // The box, in the field's own units (not a scale as for other objects).
    double boxWidth() const { return m_width; }
    double boxHeight() const { return m_height; }
    void setWidth(double w) override;
    void setHeight(double h) override;
    void setBoxSize(double w, double h);

    // Measured text, without the gutter.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    const std::vector<Line>& lines() const;
    std::string getLineText(int index) const;
    // Scrolling by whole lines, 1-based as the runtime's fields count them.
    // Kept within 1..maxScrollV as the text changes (measured only when asked).
    int scrollV() const { return std::clamp(m_scrollV, 1, maxScrollV()); }
    void setScrollV(int line);
    int maxScrollV() const;
    int bottomScrollV() const;

    // Editing (input fields): the caret is a byte offset at a character boundary.
    std::size_t caretIndex() const { return m_caret; }
    void setSelection(std::size_t begin, std::size_t end);
    void insertText(const std::string& utf8);
    void handleKey(unsigned keyCode);

    Rectangle contentBounds() const override { return { 0, 0, m_width, m_height }; }
    bool isInteractive() const override { return true; }
    // Changes whenever anything drawn changes; renderers key caches on it.
    std::uint64_t version() const { return m_version; }

private:
    struct Span {
        std::string text;
        std::optional<std::uint32_t> color;
        bool bold { false };
        std::optional<int> size;
    };
    void invalidate();
    // Something drawn changed without a new layout.
    void touched()
    {
        ++m_version;
        markChanged();
    }
    template<typename T>
    void redrawn(T& field, T value)
    {
        if (field != value) {
            field = value;
            touched();
        }
    }
    void applyAutoSize();
    void layout() const;
    void changed();

    std::string m_text;
    std::vector<Span> m_spans; // the runs as given; the default format fills the gaps
    mutable std::vector<TextRun> m_runs;
    mutable bool m_runsValid { false };
    TextFormat m_format;
    Type m_type { Type::Dynamic };
    AutoSize m_autoSize { AutoSize::None };
    bool m_multiline { false };
    bool m_wordWrap { false };
    bool m_password { false };
    bool m_selectable { true };
    bool m_background { false };
    bool m_border { false };
    std::uint32_t m_backgroundColor { 0xFFFFFF };
    std::uint32_t m_borderColor { 0x000000 };
    int m_maxChars { 0 };
    std::string m_placeholder;
    double m_width { 100 };
    double m_height { 100 };
    int m_scrollV { 1 };
    std::size_t m_caret { 0 };
    std::uint64_t m_version { 1 };
    mutable bool m_layoutValid { false };
    mutable std::vector<Line> m_lines;
    mutable double m_textWidth { 0 };
    mutable double m_textHeight { 0 };
};

}
