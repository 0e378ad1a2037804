/*
 * Bounds what is read from a reply's lists and texts. eachEntry asks entries how far to read,
 * skips entries with an overlong id and hands the others to the caller's function, then logs the
 * skipped ones once. Warnings go both to the log and to the debug output.
 */
#include "core/server/ReplyLimits.h"

#include "core/debug/Utils.h"
#include "core/server/ReplyFields.h"
#include "platform/log/Log.h"
#include "platform/text/Utf8.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace pelorax {

namespace {

void warn(const std::string& line)
{
    platform::Log::warning(line);
    Utils::debugWarn(line);
}

}

std::size_t ReplyLimits::entries(const nlohmann::json& list, std::size_t limit, std::string_view what)
{
    if (!list.is_array())
        return 0;
    if (list.size() > limit)
        warn("reply: read the first " + std::to_string(limit) + " of " + std::to_string(list.size()) + " " + std::string(what));
    return std::min(list.size(), limit);
}

std::string ReplyLimits::text(const nlohmann::json& value)
{
    // A long text is cut before it is copied whole.
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        // prefixBytes turns the limit in characters into a byte count, which substr needs.
        return s.substr(0, platform::Utf8::prefixBytes(s, kTextCharacters));
    }
    return ReplyFields::text(value);
}

void ReplyLimits::eachEntry(const nlohmann::json& list, std::size_t limit, std::string_view idKey, std::string_view what,
    const Take& take)
{
    auto n = entries(list, limit, what);
    std::size_t skipped = 0;
    // The limit counts positions in the list, so a skipped entry uses one up.
    for (std::size_t i = 0; i < n; ++i) {
        const auto& entry = list[i];
        if (!entry.is_object())
            continue;
        const auto& id = ReplyFields::field(entry, idKey);
        // Only a text id is measured. An entry without an id is still handed over, with an empty
        // text.
        if (id.is_string() && id.get_ref<const std::string&>().size() > kIdBytes) {
            ++skipped;
            continue;
        }
        take(entry, ReplyFields::text(id));
    }
    logSkippedIds(skipped, what);
}

void ReplyLimits::logSkippedIds(std::size_t skipped, std::string_view what)
{
    if (skipped)
        warn("reply: skipped " + std::to_string(skipped) + " " + std::string(what) + " whose id is longer than "
            + std::to_string(kIdBytes) + " bytes");
}

}
