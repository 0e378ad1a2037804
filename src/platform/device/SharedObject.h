#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

// A small persistent key-value object, kept as one JSON file under the user's config
// folder ($XDG_CONFIG_HOME/pelorax/local, or ~/.config/pelorax/local). getLocal hands out
// one object per name for the run; flush() writes it out atomically (a temporary file,
// fsync, rename), so a crash mid-write leaves the previous file whole. A damaged file
// reads as empty, with a warning.
//
//     auto so = SharedObject::getLocal("pelorax");
//     so->data["sound"] = false;
//     so->flush();
class SharedObject {
public:
    // The name becomes the file name; characters other than letters, digits, '_' and '-'
    // are escaped, so no name can reach outside the folder.
    static std::shared_ptr<SharedObject> getLocal(std::string_view name);

    // The folder that holds the files. Setting it (tests do) forgets the objects handed
    // out so far: later getLocal calls read the new folder.
    static std::string folder();
    static void setFolder(std::string folder);
    static std::string defaultFolder();

    // Always a JSON object.
    nlohmann::json data = nlohmann::json::object();

    // Writes data out; false (with a logged warning) when it could not be written.
    bool flush();
    // Empties data and removes the file.
    void clear();
    const std::string& path() const { return m_path; }

    explicit SharedObject(std::string path);

private:
    void read();
    std::string m_path;
};

}
