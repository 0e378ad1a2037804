#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace platform {

namespace {
struct State {
    LogLevel threshold { LogLevel::Warning };
    std::vector<std::string> secrets;
    std::map<int, Log::Sink> sinks;
    int nextSink { 1 };
};
State& state()
{
    static State s;
    return s;
}
const char* mark(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
    }
    return "?";
}
}

std::string Log::redact(std::string_view text)
{
    std::string out(text);
    // One pass per secret, copying forward, so a line costs what it is long however often
    // a secret occurs in it.
    for (auto& secret : state().secrets) {
        auto pos = out.find(secret);
        if (pos == std::string::npos)
            continue;
        std::string masked;
        masked.reserve(out.size());
        std::size_t from = 0;
        for (; pos != std::string::npos; pos = out.find(secret, from)) {
            masked.append(out, from, pos - from);
            masked += "***";
            from = pos + secret.size();
        }
        masked.append(out, from, std::string::npos);
        out = std::move(masked);
    }
    return out;
}

void Log::write(LogLevel level, std::string_view text)
{
    auto& s = state();
    auto line = redact(text);
    if (level >= s.threshold)
        std::fprintf(stderr, "[%s] %s\n", mark(level), line.c_str());
    auto sinks = s.sinks; // a sink may remove itself
    for (auto& [id, sink] : sinks)
        sink(level, line);
}

void Log::addSecret(std::string_view secret)
{
    if (secret.size() < 4)
        return;
    auto& list = state().secrets;
    if (std::find(list.begin(), list.end(), secret) == list.end())
        list.emplace_back(secret);
    // Longer secrets first, so one that contains another is masked whole.
    std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.size() > b.size(); });
}

void Log::setThreshold(LogLevel level) { state().threshold = level; }

int Log::addSink(Sink sink)
{
    auto id = state().nextSink++;
    state().sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) { state().sinks.erase(id); }

}
