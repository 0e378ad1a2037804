#pragma once
#include <string>

namespace test {

// A temporary folder for one test's local objects and settings files: the shared
// objects live in it, the settings start from their defaults, and no dialog is left open
// when the test ends. Everything is undone and the folder removed on destruction.
class DeviceSandbox {
public:
    DeviceSandbox();
    ~DeviceSandbox();
    DeviceSandbox(const DeviceSandbox&) = delete;
    DeviceSandbox& operator=(const DeviceSandbox&) = delete;

    const std::string& path() const { return m_path; }
    // Writes a file in the folder and returns its path.
    std::string write(const std::string& name, const std::string& text) const;
    // Reads the shared objects from the folder again, as a later run would.
    void restart() const;

private:
    std::string m_path;
};

}
