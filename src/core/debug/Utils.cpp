/*
 * Keeps a bounded log of recent lines in memory and joins a filtered part of it into one text on
 * request. It also supplies the class name by which a display object appears in a line.
 */
#include "core/debug/Utils.h"

#include "platform/log/Log.h"

#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace pelorax {

namespace {

std::deque<std::string>& ring()
{
    static std::deque<std::string> lines;
    return lines;
}

}

const std::deque<std::string>& Utils::traceLog() { return ring(); }

void Utils::append(std::string line)
{
    auto& lines = ring();
    lines.push_back(platform::Log::redact(line));
    while (lines.size() > kTraceLines)
        lines.pop_front();
}

std::string Utils::getDebugTrace(bool dropNewest, int atMost, const std::vector<std::string>& leaveOut)
{
    auto& lines = ring();
    if (dropNewest && !lines.empty())
        lines.pop_back();
    // Pointers spare copying the lines; they stay valid because the ring does not change again
    // before the text is built.
    std::vector<const std::string*> kept;
    for (auto& line : lines) {
        bool skipped = false;
        for (auto& part : leaveOut)
            skipped = skipped || (!part.empty() && line.find(part) != std::string::npos);
        if (!skipped)
            kept.push_back(&line);
    }
    std::size_t first = 0;
    if (atMost > 0 && kept.size() > static_cast<std::size_t>(atMost))
        first = kept.size() - static_cast<std::size_t>(atMost);
    std::string trace;
    for (std::size_t i = first; i < kept.size(); ++i) {
        if (i > first)
            trace += '\n';
        trace += *kept[i];
    }
    return trace;
}

std::string Utils::className(const platform::DisplayObject& object)
{
    const char* mangled = typeid(object).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    // __cxa_demangle allocates its result with malloc, so free must release it; on failure the
    // pointer is null, which free accepts.
    std::free(readable);
    // The class alone, without its namespace.
    if (auto colons = name.rfind("::"); colons != std::string::npos)
        name.erase(0, colons + 2);
    return name;
}

}
