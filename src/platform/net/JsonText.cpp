#include "platform/net/JsonText.h"

namespace platform {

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
    auto value = nlohmann::json::parse(text, nullptr, false);
    if (fault)
        *fault = value.is_discarded() ? Fault::NotJson : Fault::None;
    return value;
}

}
