#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

// A request address under construction. Fixed parts go in as they are; every value goes
// in percent-encoded, so no value can add a path segment or a query parameter. A twin of
// the address, in which secret values read "***", is kept for diagnostics.
//
//     ManagementUrl(admin).path("management/table/").segment(id).path("/join").query("id", player)
class ManagementUrl {
public:
    // The longest values an address takes: a value in the path is an id, and a query value
    // stays within the request line that servers commonly accept (8 KiB). A longer one (an
    // id from a reply that no real id comes near) is left out and the address is refused:
    // the request is never sent.
    static constexpr std::size_t kMaxSegmentBytes = 1024;
    static constexpr std::size_t kMaxValueBytes = 8000;

    explicit ManagementUrl(std::string base);

    // Fixed text of the address, as it is.
    ManagementUrl& path(std::string_view fixed);
    // A value inside the path.
    ManagementUrl& segment(std::string_view value);
    // key=value after "?" for the first parameter, "&" for the others.
    ManagementUrl& query(std::string_view key, std::string_view value, bool secret = false);
    // A query from outside (a deep link): split into key=value pairs, each key and value
    // decoded and encoded afresh; empty keys and the keys in `taken` (those the request
    // sets itself) are dropped.
    ManagementUrl& passQuery(std::string_view outside, const std::vector<std::string>& taken = {});

    const std::string& text() const { return m_text; }
    const std::string& shown() const { return m_shown; }
    // Why the address must not be sent (a value too long, and its size), or empty.
    const std::string& refusal() const { return m_refusal; }

    // Percent-decoding as a query is read: "%XX" is a byte, "+" a space; a stray "%"
    // stays itself.
    static std::string decode(std::string_view text);

private:
    void separator();
    // False, with the refusal noted, for a value longer than `most`.
    bool takes(std::string_view value, std::size_t most, std::string_view what);

    std::string m_text;
    std::string m_shown;
    std::string m_refusal;
};

}
