/*
 * Holds a text as styled spans and breaks it into measured lines. The setters of text, markup and
 * format update the spans or the format and call changed(), which drops the cached runs and lines
 * and refits an auto-sized field. Lines are made on demand: the getters call layout(), which walks
 * runs(), the spans with the field's format filled in, and fills m_lines. The spans joined
 * together equal m_text, and line ends and the caret are byte offsets into that UTF-8 text. Typing
 * and editing keys work on input fields only, go through setText and then send CHANGE.
 */
#include "platform/display/TextField.h"

#include "platform/display/MouseEvent.h"
#include "platform/text/Font.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; other bytes start a character.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length at which a line's segment of one style takes no more pieces.
constexpr std::size_t kSegmentBytes = 256;

// Counts the bytes that start a character: an "é" between two ASCII letters makes four bytes but
// three characters.
std::size_t charCount(std::string_view s)
{
    return std::count_if(s.begin(), s.end(), [](char c) { return !isContinuation(static_cast<unsigned char>(c)); });
}

// The byte after `count` characters of s from byte `from` (or its end), and how many
// characters that is.
std::pair<std::size_t, std::size_t> afterCharacters(std::string_view s, std::size_t from, std::size_t count)
{
    // Stops at the end of s, so the count returned can be lower than the one asked for: three
    // characters from the start of "ab" give 2 and 2. The line breaker relies on this to notice
    // the end of a word.
    std::size_t at = from, n = 0;
    while (n < count && at < s.size()) {
        ++at;
        while (at < s.size() && isContinuation(static_cast<unsigned char>(s[at])))
            ++at;
        ++n;
    }
    return { at, n };
}

// Steps back to the first byte of the character before i, so moving or deleting never splits a
// character. After a two-byte "é" at the start, index 2 goes to 0.
std::size_t prevBoundary(const std::string& s, std::size_t i)
{
    if (i == 0)
        return 0;
    --i;
    while (i > 0 && isContinuation(static_cast<unsigned char>(s[i])))
        --i;
    return i;
}

// The first byte of the next character, or the size of s when i is in the last one or at the end.
std::size_t nextBoundary(const std::string& s, std::size_t i)
{
    if (i >= s.size())
        return s.size();
    ++i;
    while (i < s.size() && isContinuation(static_cast<unsigned char>(s[i])))
        ++i;
    return i;
}

// Appends nothing for zero, surrogates and values past 0x10FFFF, which leaves decodeEntity's
// result empty. U+20AC takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, unsigned long cp)
{
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// An empty result means that the name is no known entity; setHtmlText then keeps the ampersand as
// plain text.
std::string decodeEntity(std::string_view name)
{
    if (name == "lt") return "<";
    if (name == "gt") return ">";
    if (name == "amp") return "&";
    if (name == "quot") return "\"";
    if (name == "apos") return "'";
    // layout() separates words at ordinary spaces, tabs and line breaks, so this character stays
    // inside a word and joins its neighbours.
    if (name == "nbsp") return "\xC2\xA0";
    if (name.size() > 1 && name[0] == '#') {
        bool hex = name.size() > 2 && (name[1] == 'x' || name[1] == 'X');
        std::string digits(name.substr(hex ? 2 : 1));
        // At most eight digits keep the value within 32 bits, so strtoul cannot overflow even
        // where unsigned long is no longer than that.
        if (digits.empty() || digits.size() > 8)
            return {};
        char* end = nullptr;
        unsigned long cp = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
        // Anything left after the number, as in "#12a", rejects the whole entity.
        if (*end)
            return {};
        std::string out;
        appendUtf8(out, cp);
        return out;
    }
    return {};
}


// Looks for the name followed by an equals sign, with spaces allowed around it. A quoted value
// runs to the matching quote, a bare one to the next space, and an unclosed quote gives nothing.
// The match is case-sensitive, which is why setHtmlText passes the tag in lower case.
std::optional<std::string> attribute(std::string_view tag, std::string_view name)
{
    auto pos = tag.find(name);
    while (pos != std::string_view::npos) {
        auto eq = tag.find_first_not_of(' ', pos + name.size());
        if (eq != std::string_view::npos && tag[eq] == '=') {
            auto q = tag.find_first_not_of(' ', eq + 1);
            if (q == std::string_view::npos)
                return std::nullopt;
            char quote = tag[q];
            if (quote == '"' || quote == '\'') {
                auto close = tag.find(quote, q + 1);
                if (close == std::string_view::npos)
                    return std::nullopt;
                return std::string(tag.substr(q + 1, close - q - 1));
            }
            auto end = tag.find(' ', q);
            return std::string(tag.substr(q, end == std::string_view::npos ? std::string_view::npos : end - q));
        }
        // This occurrence had no equals sign after it, so the search goes on to the next.
        pos = tag.find(name, pos + 1);
    }
    return std::nullopt;
}

std::optional<std::uint32_t> parseColor(const std::string& v)
{
    std::string hex = v;
    if (!hex.empty() && hex[0] == '#')
        hex.erase(0, 1);
    else if (hex.size() > 2 && hex[0] == '0' && (hex[1] == 'x' || hex[1] == 'X'))
        hex.erase(0, 2);
    // With one to six hex digits assured, stoul cannot throw and the result fits in 24 bits.
    if (hex.empty() || hex.size() > 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    return static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
}

}

TextField::TextField() = default;

// Drops the lines but keeps the runs; changed() drops both.
void TextField::invalidate()
{
    m_layoutValid = false;
    touched();
}

void TextField::changed()
{
    // The runs must be stale before applyAutoSize, which may lay out the text at once and would
    // otherwise measure the old ones.
    m_runsValid = false;
    invalidate();
    applyAutoSize();
}

// Replaces all styling with a single span. Its colour and size stay unset, so they follow the
// field's format when runs() fills them in. An empty text has no span at all.
void TextField::setText(std::string text)
{
    m_text = std::move(text);
    m_spans.clear();
    if (!m_text.empty())
        m_spans.push_back({ m_text, std::nullopt, m_format.bold, std::nullopt });
    m_caret = std::min(m_caret, m_text.size());
    // An input field's caret goes to the end, so insertText and handleKey set it again after their
    // own edits.
    if (m_type == Type::Input)
        m_caret = m_text.size();
    changed();
}

// Adds a span of its own, so the styling of earlier text stays. The caret needs no check because
// the text only grows.
void TextField::appendText(const std::string& text)
{
    if (text.empty())
        return;
    m_text += text;
    m_spans.push_back({ text, std::nullopt, m_format.bold, std::nullopt });
    changed();
}

// Scans the markup once. Text gathers in pending, and a recognised tag first flushes it as a span
// in the style on top of the stack, then changes the stack or adds a line break. Other tags are
// dropped while the text between them stays. A plain "a" followed by a bold "b" thus gives two
// spans.
void TextField::setHtmlText(const std::string& markup)
{
    struct Style {
        std::optional<std::uint32_t> color;
        bool bold;
        std::optional<int> size;
    };
    std::vector<Style> stack { { std::nullopt, m_format.bold, std::nullopt } };
    std::vector<Span> spans;
    std::string plain;
    std::string pending;
    auto flush = [&] {
        if (pending.empty())
            return;
        auto& st = stack.back();
        spans.push_back({ pending, st.color, st.bold, st.size });
        plain += pending;
        pending.clear();
    };
    for (std::size_t i = 0; i < markup.size();) {
        char c = markup[i];
        if (c == '<') {
            auto close = markup.find('>', i);
            if (close == std::string::npos) {
                // An opening bracket that is never closed is kept as text, with all that follows
                // it.
                pending += markup.substr(i);
                break;
            }
            std::string tag = markup.substr(i + 1, close - i - 1);
            std::string lower = tag;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
            // The search starts after a leading slash, so a closing tag keeps the slash in its
            // name, while "br/" is cut to "br".
            auto nameEnd = lower.find_first_of(" /", lower[0] == '/' ? 1 : 0);
            std::string name = lower.substr(0, nameEnd);
            if (name == "font" || name == "b" || name == "/font" || name == "/b" || name == "p" || name == "/p" || name == "br" || name == "span" || name == "/span") {
                flush();
                if (name == "font" || name == "span") {
                    // Starts from the enclosing style, so an attribute that is missing or
                    // unreadable leaves the inherited value.
                    Style st = stack.back();
                    if (auto col = attribute(lower, "color"))
                        if (auto v = parseColor(*col))
                            st.color = v;
                    if (auto sz = attribute(lower, "size")) {
                        char* end = nullptr;
                        long v = std::strtol(sz->c_str(), &end, 10);
                        // Text after the number is ignored, so "12px" gives 12. Sizes outside 1 to
                        // 399 are dropped.
                        if (end != sz->c_str() && v > 0 && v < 400)
                            st.size = int(v);
                    }
                    stack.push_back(st);
                } else if (name == "b") {
                    Style st = stack.back();
                    st.bold = true;
                    stack.push_back(st);
                } else if (name == "/font" || name == "/b" || name == "/span") {
                    // The bottom entry is the field's own style and must stay, because flush reads
                    // the top of the stack even after surplus closing tags.
                    if (stack.size() > 1)
                        stack.pop_back();
                } else if (name == "br" || name == "/p") {
                    pending += '\n';
                    flush();
                }
            }
            i = close + 1;
        } else if (c == '&') {
            // An entity ends within ten characters: the search goes no further, so a run
            // of bare ampersands costs what it is long.
            auto semi = std::string_view(markup).substr(i, 11).find(';');
            if (semi != std::string_view::npos) {
                semi += i;
                auto decoded = decodeEntity(std::string_view(markup).substr(i + 1, semi - i - 1));
                if (!decoded.empty()) {
                    pending += decoded;
                    i = semi + 1;
                    continue;
                }
            }
            pending += c;
            ++i;
        } else {
            pending += c;
            ++i;
        }
    }
    flush();
    // A trailing paragraph end adds no empty line.
    if (!plain.empty() && plain.back() == '\n' && !spans.empty() && markup.size() >= 4
        && markup.compare(markup.size() - 4, 4, "</p>") == 0) {
        // The newline leaves the plain text and the last span together, so that the two still
        // match. Two paragraphs "a" and "b" end up as "a\nb".
        plain.pop_back();
        spans.back().text.pop_back();
        if (spans.back().text.empty())
            spans.pop_back();
    }
    m_text = std::move(plain);
    m_spans = std::move(spans);
    m_caret = std::min(m_caret, m_text.size());
    changed();
}

// Fills the gaps in the spans from the current format, so a format change reaches text already
// set. Bold is combined: a bold format makes each run bold, but a plain one does not undo a span's
// own bold.
const std::vector<TextRun>& TextField::runs() const
{
    if (!m_runsValid) {
        m_runs.clear();
        for (auto& s : m_spans)
            m_runs.push_back({ s.text, s.color.value_or(m_format.color), s.bold || m_format.bold, s.size.value_or(m_format.size) });
        m_runsValid = true;
    }
    return m_runs;
}

std::string TextField::escapeHtml(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

// Built from the runs, not from the markup once set, so inherited colours are written out.
std::string TextField::htmlText() const
{
    std::string out;
    for (auto& r : runs()) {
        char color[16];
        std::snprintf(color, sizeof color, "#%06X", r.color & 0xFFFFFF);
        // Escaping must come before the newlines are replaced, or the break tags put in would be
        // escaped as well.
        std::string body = TextField::escapeHtml(r.text);
        for (std::size_t p = body.find('\n'); p != std::string::npos; p = body.find('\n', p))
            body.replace(p, 1, "<br>");
        out += std::string("<font color=\"") + color + "\">" + (r.bold ? "<b>" + body + "</b>" : body) + "</font>";
    }
    return out;
}

void TextField::setDefaultTextFormat(const TextFormat& f)
{
    m_format = f;
    changed();
}

void TextField::setFontSize(int size)
{
    // A size below 1 becomes 1.
    m_format.size = std::max(1, size);
    changed();
}

void TextField::setTextColor(std::uint32_t color)
{
    m_format.color = color & 0xFFFFFF;
    // Drops the colours that markup gave to single spans, so the new colour covers the whole text.
    for (auto& s : m_spans)
        s.color.reset();
    changed();
}

void TextField::setWidth(double w) { setBoxSize(w, m_height); }

void TextField::setHeight(double h) { setBoxSize(m_width, h); }

void TextField::setBoxSize(double w, double h)
{
    w = std::max(0.0, w);
    // The lines depend on the width alone: a new height only shows more or fewer of them.
    if (w != m_width)
        m_layoutValid = false;
    m_width = w;
    m_height = std::max(0.0, h);
    ++m_version;
}

// Fits the box to the text plus a gutter on each side. Without wrapping the width changes too, and
// x shifts to hold the centre or the right edge: shrinking from 100 to 60 moves x by 20 for Center
// and by 40 for Right. With wrapping the width decides where lines break, so only the height
// follows.
void TextField::applyAutoSize()
{
    if (m_autoSize == AutoSize::None)
        return;
    layout();
    double h = m_textHeight + 2 * kGutter;
    if (!m_wordWrap) {
        double w = m_textWidth + 2 * kGutter;
        if (m_autoSize == AutoSize::Center)
            setX(x() + (m_width - w) / 2);
        else if (m_autoSize == AutoSize::Right)
            setX(x() + (m_width - w));
        // Unwrapped lines do not depend on the width, so the layout just made stays valid.
        m_width = w;
    }
    m_height = h;
}

// Takes the runs apart into line breaks, stretches of blanks and words, and adds them to an open
// line. A word that would pass the available width closes that line first. Afterwards the lines
// are stacked to get their y and the size of the text. The result is cached until m_layoutValid is
// cleared.
void TextField::layout() const
{
    if (m_layoutValid)
        return;
    m_layoutValid = true;
    m_lines.clear();
    // Infinite room makes the width tests below fail, so without wrapping only line breaks end a
    // line. The lower limit of 1 keeps the room positive in a box narrower than its gutters.
    const double avail = m_wordWrap ? std::max(1.0, m_width - 2 * kGutter) : std::numeric_limits<double>::infinity();
    auto base = Font::metrics(m_format.size, m_format.bold);

    Line line;
    auto lineMetrics = [&](Line& l) {
        double ascent = 0, height = 0;
        for (auto& s : l.segments) {
            auto m = Font::metrics(s.size, s.bold);
            ascent = std::max(ascent, double(m.ascent));
            height = std::max(height, double(m.lineSkip));
        }
        // An empty line has no segment to measure, so it takes its height from the field's own
        // format.
        if (l.segments.empty()) {
            ascent = base.ascent;
            height = base.lineSkip;
        }
        l.ascent = ascent;
        l.height = height + m_format.leading;
    };
    // Closes the open line at byte `end` and opens the next one there. Trimming changes only the
    // segments and the width: `end` still counts the trimmed spaces, so the offsets keep matching
    // m_text.
    auto finish = [&](std::size_t end) {
        // Spaces at the end of a wrapped line take no room.
        while (!line.segments.empty()) {
            auto& last = line.segments.back();
            auto trimmed = last.text.find_last_not_of(' ');
            if (trimmed == last.text.size() - 1)
                break;
            std::string keep = trimmed == std::string::npos ? std::string() : last.text.substr(0, trimmed + 1);
            if (keep.empty()) {
                // The segment held nothing but spaces, so the one before it is looked at too:
                // blanks can spread over several styles.
                line.segments.pop_back();
                continue;
            }
            last.text = keep;
            last.width = Font::measure(keep, last.size, last.bold);
            break;
        }
        line.width = line.segments.empty() ? 0 : line.segments.back().x + line.segments.back().width;
        line.end = end;
        lineMetrics(line);
        m_lines.push_back(std::move(line));
        line = Line {};
        line.start = end;
    };
    // Adds a piece without checking for room, which is the caller's part. In a password field it
    // becomes one star per character, not per byte, before it is measured.
    auto add = [&](const std::string& piece, const TextRun& run) {
        std::string shown = piece;
        if (m_password)
            shown.assign(charCount(piece), '*');
        double w = Font::measure(shown, run.size, run.bold);
        double x = line.segments.empty() ? 0 : line.segments.back().x + line.segments.back().width;
        if (!line.segments.empty()) {
            auto& last = line.segments.back();
            // Pieces of one style share a segment, measured whole, up to a length: a line
            // without wrapping then costs what its text is long, never more.
            if (last.color == run.color && last.bold == run.bold && last.size == run.size && last.text.size() < kSegmentBytes) {
                last.text += shown;
                last.width = Font::measure(last.text, last.size, last.bold);
                return;
            }
        }
        line.segments.push_back({ shown, run.color, run.bold, run.size, x, w });
    };
    auto cursorX = [&] { return line.segments.empty() ? 0.0 : line.segments.back().x + line.segments.back().width; };
    // The end of the longest piece of `word` from byte `from` that is no wider than `room`,
    // at least one character. The counts tried double until one does not fit, then halve
    // the gap between the last that fit and the first that did not: a line of L characters
    // costs L log L to find, so a whole word costs about what it is long, never its length
    // once per line.
    auto fittingPiece = [&](const std::string& word, std::size_t from, double room, const TextRun& run) {
        auto fits = [&](std::size_t end, std::size_t chars) {
            std::string_view piece = std::string_view(word).substr(from, end - from);
            return Font::measure(m_password ? std::string(chars, '*') : std::string(piece), run.size, run.bold) <= room;
        };
        // The first character is accepted unmeasured, so even a box narrower than one character
        // makes progress and the loop over the word ends.
        auto [goodEnd, good] = afterCharacters(word, from, 1);
        std::size_t bad = 0;
        for (std::size_t tried = 2;; tried *= 2) {
            auto [end, chars] = afterCharacters(word, from, tried);
            if (chars <= good)
                return goodEnd; // the word ended: all of it fits
            if (!fits(end, chars)) {
                bad = chars;
                break;
            }
            goodEnd = end;
            good = chars;
            if (chars < tried)
                return goodEnd;
        }
        // Throughout the loop `good` characters fit and `bad` do not; it ends when they are
        // neighbours.
        while (bad - good > 1) {
            auto [end, chars] = afterCharacters(word, from, good + (bad - good) / 2);
            if (fits(end, chars)) {
                goodEnd = end;
                good = chars;
            } else {
                bad = chars;
            }
        }
        return goodEnd;
    };

    // The bytes of all runs before the current one, so offset + i is a position in m_text.
    std::size_t offset = 0;
    for (auto& run : runs()) {
        const std::string& t = run.text;
        std::size_t i = 0;
        while (i < t.size()) {
            char c = t[i];
            if (c == '\n' || c == '\r') {
                finish(offset + i);
                // \r\n is one break
                std::size_t skip = (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ? 2 : 1;
                i += skip;
                // finish() opened the new line at the break itself; its start moves past the
                // break, which so belongs to neither line.
                line.start = offset + i;
                continue;
            }
            if (c == ' ' || c == '\t') {
                std::size_t j = i;
                while (j < t.size() && (t[j] == ' ' || t[j] == '\t'))
                    ++j;
                // A tab is laid out as one space. Blanks never start a new line: they may run past
                // the edge, and finish() trims spaces from a line's end.
                std::string spaces(j - i, ' ');
                add(spaces, run);
                i = j;
                continue;
            }
            std::size_t j = i;
            while (j < t.size() && t[j] != ' ' && t[j] != '\t' && t[j] != '\n' && t[j] != '\r')
                ++j;
            std::string word = t.substr(i, j - i);
            double w = Font::measure(m_password ? std::string(charCount(word), '*') : word, run.size, run.bold);
            // With room for 100 and the cursor at 70, a word 40 wide goes to the next line. On an
            // empty line there is nothing to close, which avoids a blank line before an overlong
            // word.
            if (cursorX() + w > avail && !line.segments.empty())
                finish(offset + i);
            if (w > avail) {
                // A word wider than the box breaks between characters: each line takes the
                // longest piece that fits, at least one character.
                std::size_t k = 0;
                while (k < word.size()) {
                    if (!line.segments.empty())
                        finish(offset + i + k);
                    std::size_t n = fittingPiece(word, k, avail, run);
                    add(word.substr(k, n - k), run);
                    k = n;
                }
            } else {
                add(word, run);
            }
            i = j;
        }
        offset += t.size();
    }
    // Closes the last line even if it is empty, so an empty text has one line, and a text ending
    // in a newline has an empty line after it.
    finish(offset);

    double y = 0;
    m_textWidth = 0;
    for (auto& l : m_lines) {
        l.y = y;
        y += l.height;
        m_textWidth = std::max(m_textWidth, l.width);
    }
    // The leading after the last line is not part of the text's height.
    m_textHeight = m_lines.empty() ? 0 : y - m_format.leading;
    if (m_text.empty())
        m_textWidth = 0;
}

double TextField::textWidth() const
{
    layout();
    return m_textWidth;
}

double TextField::textHeight() const
{
    layout();
    return m_textHeight;
}

int TextField::numLines() const
{
    layout();
    return static_cast<int>(m_lines.size());
}

const std::vector<TextField::Line>& TextField::lines() const
{
    layout();
    return m_lines;
}

// Cuts the line from m_text, not from the segments, so tabs and trailing spaces are still in it.
// An index out of range gives an empty string.
std::string TextField::getLineText(int index) const
{
    layout();
    if (index < 0 || index >= numLines())
        return {};
    auto& l = m_lines[index];
    return m_text.substr(l.start, l.end - l.start);
}

// Counts back from the last line. With room for 50 and five lines of 20, the last two take 40 and
// a third would make 60, so the answer is 4. It is 1 when everything fits, and the last line when
// even that is too tall. A line may overshoot the room by half a unit.
int TextField::maxScrollV() const
{
    layout();
    double room = m_height - 2 * kGutter;
    int n = numLines();
    double used = 0;
    int first = n;
    // The first line from which all the remaining lines fit.
    while (first > 0 && used + m_lines[first - 1].height <= room + 0.5) {
        used += m_lines[first - 1].height;
        --first;
    }
    return std::max(1, std::min(first + 1, n));
}

int TextField::bottomScrollV() const
{
    layout();
    double room = m_height - 2 * kGutter;
    double used = 0;
    int first = scrollV();
    int last = first;
    for (int i = first - 1; i < numLines(); ++i) {
        if (used + m_lines[i].height > room + 0.5 && i > first - 1)
            break;
        used += m_lines[i].height;
        last = i + 1;
    }
    return last;
}

void TextField::setScrollV(int line)
{
    // A line out of range goes to the nearest valid one, and a redraw is noted only when the
    // position really changes.
    int v = std::clamp(line, 1, maxScrollV());
    if (v != m_scrollV) {
        m_scrollV = v;
        touched();
    }
}

void TextField::setSelection(std::size_t begin, std::size_t)
{
    m_caret = std::min(begin, m_text.size());
    // An offset inside a character moves back to its first byte, so that a later insertion cannot
    // split it.
    while (m_caret > 0 && m_caret < m_text.size() && isContinuation(static_cast<unsigned char>(m_text[m_caret])))
        --m_caret;
    touched(); // the caret is drawn where it stands
}

// Filters the text, cuts it to the space left under m_maxChars and inserts it at the caret. If
// nothing is left to insert, the field stays as it is and no CHANGE is sent.
void TextField::insertText(const std::string& utf8)
{
    if (m_type != Type::Input)
        return;
    std::string add;
    for (char c : utf8) {
        if ((c == '\n' || c == '\r') && !m_multiline)
            continue;
        // The cast matters where char is signed: bytes of multi-byte characters would be negative
        // there and be dropped as control characters.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r' && c != '\t')
            continue;
        add += c;
    }
    if (m_maxChars > 0) {
        // Compared before subtracting, because the unsigned difference would wrap in a field
        // already over its limit. A limit of 10 with 8 characters present leaves room for 2,
        // however many bytes they take.
        std::size_t room = m_maxChars > int(charCount(m_text)) ? m_maxChars - charCount(m_text) : 0;
        std::size_t cut = 0, chars = 0;
        while (cut < add.size() && chars < room) {
            cut = nextBoundary(add, cut);
            ++chars;
        }
        add.resize(cut);
    }
    if (add.empty())
        return;
    // Kept aside because setText moves the caret to the end.
    std::size_t at = m_caret;
    std::string next = m_text;
    next.insert(at, add);
    setText(next);
    m_caret = at + add.size();
    touched();
    // Sent last, so listeners find the new text with the caret already in place.
    Event e(std::string(Events::CHANGE), true);
    dispatchEvent(e);
}

// The stage calls this after KEY_DOWN unless a listener prevented it. Deleting takes whole
// characters; at the start BACKSPACE, and at the end DELETE, changes nothing and sends no CHANGE.
// Moving the caret only asks for a redraw.
void TextField::handleKey(unsigned keyCode)
{
    if (m_type != Type::Input)
        return;
    switch (keyCode) {
    case Keyboard::BACKSPACE:
        if (m_caret > 0) {
            std::size_t from = prevBoundary(m_text, m_caret);
            std::string next = m_text;
            next.erase(from, m_caret - from);
            setText(next);
            m_caret = from;
            touched();
            Event e(std::string(Events::CHANGE), true);
            dispatchEvent(e);
        }
        break;
    case Keyboard::DELETE:
        if (m_caret < m_text.size()) {
            std::size_t at = m_caret;
            std::string next = m_text;
            next.erase(at, nextBoundary(m_text, at) - at);
            setText(next);
            // The text after the caret closed up, so the caret stays at the same offset.
            m_caret = at;
            touched();
            Event e(std::string(Events::CHANGE), true);
            dispatchEvent(e);
        }
        break;
    case Keyboard::LEFT: m_caret = prevBoundary(m_text, m_caret); touched(); break;
    case Keyboard::RIGHT: m_caret = nextBoundary(m_text, m_caret); touched(); break;
    case Keyboard::HOME: m_caret = 0; touched(); break;
    case Keyboard::END: m_caret = m_text.size(); touched(); break;
    case Keyboard::ENTER:
        // Going through insertText applies the character limit and sends CHANGE; in a single-line
        // field the key does nothing here.
        if (m_multiline)
            insertText("\n");
        break;
    default: break;
    }
}

}
