#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// A settings file that cannot be used: its text names the file and the fault. The
// program's entry point shows it and stops.
class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(const std::string& message)
        : std::runtime_error(message)
    {
    }
};

}
