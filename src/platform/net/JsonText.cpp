/*
 * Parses JSON from outside in two ways that share one depth limit. The plain parse() scans the
 * brackets with nestsDeeperThan() first and only then builds the whole value. The parse() with
 * limits reads the text once and feeds BoundedBuilder, which builds what fits, skips the rest and
 * stops at the depth limit. Both return a discarded value on failure.
 */
#include "platform/net/JsonText.h"

#include <vector>

namespace platform {

namespace {

using json = nlohmann::json;

// Builds the value as the parser reads it, leaving out what lies beyond the limits: the
// members past the limit of an array or object are skipped whole, however deep.
class BoundedBuilder : public nlohmann::json_sax<json> {
public:
    BoundedBuilder(json& root, const JsonText::Limits& limits)
        : m_root(root)
        , m_limits(limits)
    {
    }
    bool trimmed() const { return m_trimmed; }
    bool tooDeep() const { return m_tooDeep; }

    bool null() override { return scalar(nullptr); }
    bool boolean(bool value) override { return scalar(value); }
    bool number_integer(number_integer_t value) override { return scalar(value); }
    bool number_unsigned(number_unsigned_t value) override { return scalar(value); }
    bool number_float(number_float_t value, const string_t&) override { return scalar(value); }
    bool string(string_t& value) override
    {
        if (m_skipping)
            return true;
        cut(value);
        return scalar(std::move(value));
    }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool key(string_t& value) override
    {
        if (!m_skipping) {
            cut(value);
            m_key = std::move(value);
        }
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // Where a new value goes, or null when its container is full.
    json* place(json&& value)
    {
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        json* into = m_open.back();
        if (into->size() >= m_limits.entries) {
            m_trimmed = true;
            return nullptr;
        }
        if (into->is_array()) {
            into->push_back(std::move(value));
            return &into->back();
        }
        auto& slot = (*into)[m_key];
        slot = std::move(value);
        return &slot;
    }
    bool scalar(json&& value)
    {
        if (!m_skipping)
            place(std::move(value));
        return true;
    }
    // Skipped levels count towards the depth as well, so left-out content cannot nest without
    // bound. With 64 levels open the 65th is refused, the same border as in nestsDeeperThan().
    // Returning false makes the parser stop.
    bool open(json&& container)
    {
        // Refused as it comes: the text is read once.
        if (m_open.size() + m_skipping >= JsonText::kMaxDepth) {
            m_tooDeep = true;
            return false;
        }
        if (m_skipping) {
            ++m_skipping;
            return true;
        }
        if (auto* at = place(std::move(container)))
            m_open.push_back(at);
        else
            m_skipping = 1;
        // Every accepted start is matched by one close(): it either pushed to m_open or raised
        // m_skipping.
        return true;
    }
    bool close()
    {
        if (m_skipping)
            --m_skipping;
        else
            m_open.pop_back();
        return true;
    }
    void cut(string_t& text)
    {
        if (text.size() <= m_limits.stringBytes)
            return;
        // text[keep] is the first byte to go; if it continues a UTF-8 character, the cut moves
        // back. With a limit of 4, "abc" followed by the bytes C3 A9 has 5 bytes: text[4] is A9, a
        // continuation, so keep becomes 3, where C3 starts a character, and "abc" remains.
        auto keep = m_limits.stringBytes;
        // Not inside a character: back to the start of the one cut through.
        while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
            --keep;
        text.resize(keep);
        // Gives back the memory of the long text, which the stored value would otherwise keep.
        text.shrink_to_fit();
        m_trimmed = true;
    }

    json& m_root;
    JsonText::Limits m_limits;
    // The containers being built, outermost first. The pointers stay valid because a container
    // gains no member while one of its children is open.
    std::vector<json*> m_open;
    string_t m_key;
    // How deep inside a left-out member the parser reads; 0 while building.
    std::size_t m_skipping { 0 };
    bool m_trimmed { false };
    bool m_tooDeep { false };
};

}

bool JsonText::nestsDeeperThan(std::string_view text, int maxDepth)
{
    int depth = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        char c = *p++;
        if (c == '"') {
            // A string: skip to its closing quote, past escaped characters.
            while (p < end && *p != '"')
                p += *p == '\\' ? 2 : 1;
            ++p;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

nlohmann::json JsonText::parse(std::string_view text, Fault* fault)
{
    if (nestsDeeperThan(text, kMaxDepth)) {
        if (fault)
            *fault = Fault::TooDeep;
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    // No callback and no exceptions: malformed text comes back as a discarded value.
    auto value = nlohmann::json::parse(text, nullptr, false);
    if (fault)
        *fault = value.is_discarded() ? Fault::NotJson : Fault::None;
    return value;
}

nlohmann::json JsonText::parse(std::string_view text, Fault* fault, const Limits& limits, bool* trimmed)
{
    if (trimmed)
        *trimmed = false;
    json value;
    BoundedBuilder builder(value, limits);
    bool ok = json::sax_parse(text.begin(), text.end(), &builder);
    if (fault && ok)
        *fault = Fault::None;
    else if (fault)
        *fault = builder.tooDeep() ? Fault::TooDeep : Fault::NotJson;
    // The partly built value is dropped, and trimmed stays false.
    if (!ok)
        return json(json::value_t::discarded);
    if (trimmed)
        *trimmed = builder.trimmed();
    return value;
}

}
