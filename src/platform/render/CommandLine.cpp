/*
 * Fills a CommandLine from the argument list, or throws CommandLine::Error at the first problem it
 * meets. One left-to-right loop sorts words into options and the deep link; small lambdas fetch an
 * option's value or refuse one, and the helpers check numbers and file names. Asking for help does
 * not stop the loop, so a mistake after --help still throws. A repeated option overwrites its
 * earlier value.
 */
#include "platform/render/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {

namespace {

// Accepts text only when the whole of it is a number within lo..hi, both included: "12ms" stops at
// the m and fails, as do "+5" and a leading space. A number too big for long long fails through
// ec. On failure out may already hold the rejected value, so look at the result first.
bool parseInt(std::string_view text, long long lo, long long hi, long long& out)
{
    if (text.empty())
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= lo && out <= hi;
}

bool endsWithPng(const std::string& path)
{
    // At least one character must precede the extension: "a.png" passes, ".png" alone does not.
    if (path.size() < 5)
        return false;
    std::string tail = path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return tail == ".png";
}

}

std::string CommandLine::usage()
{
    return "Usage: pelorax [options] [deep-link]\n"
           "\n"
           "Options:\n"
           "  --help                 show this help and exit\n"
           "  --config FILE          read settings from FILE (a JSON object); by default\n"
           "                         $XDG_CONFIG_HOME/pelorax/config.json when it exists\n"
           "  --headless             run without a window, drawing into memory\n"
           "  --snapshot FILE.png    draw the current frame to FILE.png and exit\n"
           "  --snapshot-after MS    wait MS milliseconds before the snapshot (default 0)\n"
           "  --screen WxH@DPI       the screen to report to the game, e.g. 1136x640@326\n"
           "                         (default: the window's size at 160 dots per inch)\n"
           "  --window WxH           the window's size in pixels (default 1136x640)\n"
           "\n"
           "A trailing argument is a deep link (for example a query such as\n"
           "\"table=123\"); it is handed to the game as it starts.\n"
           "Settings can also be given in the environment as PELORAX_<name>.\n";
}

CommandLine CommandLine::parse(const std::vector<std::string>& args)
{
    CommandLine cl;
    bool afterGiven = false;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // A lone "-" and an empty word count as the deep link, and after "--" so does a word that
        // begins with a dash.
        if (optionsEnd || arg.empty() || arg[0] != '-' || arg == "-") {
            if (!cl.arguments.empty())
                throw Error("unexpected argument '" + arg + "': only one deep link may follow the options");
            cl.arguments.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        std::string name = arg, value;
        bool inlineValue = false;
        // Only long options split, and at the first '=': "--config=a=b" gives the value "a=b",
        // while "-h=1" stays whole and ends as an unknown option.
        if (auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        auto takesValue = [&](const char* what) {
            if (inlineValue)
                return value;
            if (i + 1 >= args.size())
                throw Error(name + " needs " + what);
            // Moves the loop's own index on, so the value is not read again as an option. The next
            // word is taken whatever it looks like: "--config --headless" names a file
            // "--headless".
            return args[++i];
        };
        auto noValue = [&] {
            if (inlineValue)
                throw Error(name + " takes no value");
        };
        if (name == "--help" || name == "-h") {
            noValue();
            cl.help = true;
        } else if (name == "--headless") {
            noValue();
            cl.headless = true;
        } else if (name == "--config") {
            auto v = takesValue("a file name");
            if (v.empty())
                throw Error("--config needs a file name");
            cl.config = v;
        } else if (name == "--snapshot") {
            auto v = takesValue("a file name ending in .png");
            if (!endsWithPng(v))
                throw Error("--snapshot needs a file name ending in .png, not '" + v + "'");
            cl.snapshot = v;
        } else if (name == "--snapshot-after") {
            auto v = takesValue("a time in milliseconds");
            long long ms = 0;
            if (!parseInt(v, 0, 86'400'000, ms))
                throw Error("--snapshot-after needs whole milliseconds from 0 to 86400000, not '" + v + "'");
            cl.snapshotAfterMillis = double(ms);
            afterGiven = true;
        } else if (name == "--screen") {
            auto v = takesValue("a screen as WxH@DPI");
            try {
                cl.screen = Screen::parse(v);
            } catch (const Screen::ParseError& e) {
                throw Error(e.what());
            }
        } else if (name == "--window") {
            auto v = takesValue("a size as WxH");
            auto x = v.find('x');
            long long w = 0, h = 0;
            // 1136x640 splits at the first x into 1136 and 640; a second x stays in the height and
            // fails there. The limits also make the narrowing to int below lossless.
            if (x == std::string::npos || !parseInt(std::string_view(v).substr(0, x), 200, 16384, w)
                || !parseInt(std::string_view(v).substr(x + 1), 150, 16384, h))
                throw Error("--window needs a size as WxH from 200x150 to 16384x16384, not '" + v + "'");
            cl.window = { int(w), int(h) };
        } else {
            throw Error("unknown option " + name + " (see --help)");
        }
    }
    // Tested after the loop so that the two options may come in either order.
    if (afterGiven && !cl.snapshot)
        throw Error("--snapshot-after needs --snapshot");
    return cl;
}

}
