#pragma once
#include "platform/device/Screen.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The program's command line. parse() takes the arguments after the program name and
// throws CommandLine::Error with one line saying what is wrong; usage() is --help.
struct CommandLine {
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    bool help { false };
    std::optional<std::string> config;
    bool headless { false };
    std::optional<std::string> snapshot;
    double snapshotAfterMillis { 0 };
    std::optional<Screen> screen;
    std::pair<int, int> window { 1136, 640 };
    // A trailing deep link, handed to the application as its invoke arguments.
    std::vector<std::string> arguments;

    static CommandLine parse(const std::vector<std::string>& args);
    static std::string usage();
};

}
