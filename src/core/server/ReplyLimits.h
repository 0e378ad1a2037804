#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace pelorax {

// How much of a reply the client takes in. Each bound stands far above what a real server
// sends, so that no list or string from outside makes a screen build rows without end, a
// frame stall or memory stay taken; what lies beyond is dropped where the reply is read,
// with one log line per reply.
struct ReplyLimits {
    // Entries of a list that a screen shows one row for, all at once: the table lists,
    // the private tables, the inbox, a table's players. A real list holds a few dozen.
    static constexpr std::size_t kRows = 300;
    // Entries of a list that a screen shows a page of four at a time: the friends and
    // buddies lists and the leaderboards. No account holds more than 5,000 friends.
    static constexpr std::size_t kPagedEntries = 5000;
    // Bytes of an id (a player, table, Facebook or notification id), which the client may
    // send back in a request. Real ids take a few dozen.
    static constexpr std::size_t kIdBytes = 256;
    // Characters of a text kept from a reply: a name, a title, an inbox message.
    static constexpr std::size_t kTextCharacters = 4096;
    // As a reply is parsed, no array or object keeps more than kPagedEntries members and no
    // text more than these bytes: more than any text kept (kTextCharacters of up to four
    // bytes), and an id cut here is still too long to be one.
    static constexpr std::size_t kParsedStringBytes = 64 * 1024;

    // How many entries of `list` to read: all of an array up to `limit`, none of anything
    // else. A longer list is logged, naming `what` it holds.
    static std::size_t entries(const nlohmann::json& list, std::size_t limit, std::string_view what);
    // Whether a text can be an id: not empty and no longer than kIdBytes.
    static bool isId(std::string_view id) { return !id.empty() && id.size() <= kIdBytes; }
    // A reply's text cut to kTextCharacters (at a character boundary).
    static std::string text(const nlohmann::json& value);
    // Logs, once for a reply, how many of its entries were skipped for an id longer than
    // kIdBytes; nothing when none was.
    static void logSkippedIds(std::size_t skipped, std::string_view what);
    // Hands `take` each object among the first `limit` entries of `list`, with the text of
    // its `idKey`; an entry whose id is longer than kIdBytes is skipped, and the skipped
    // ones are logged once, naming `what` the list holds.
    using Take = std::function<void(const nlohmann::json& entry, std::string id)>;
    static void eachEntry(const nlohmann::json& list, std::size_t limit, std::string_view idKey, std::string_view what,
        const Take& take);
};

}
