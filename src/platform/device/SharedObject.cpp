/*
 * Keeps named JSON objects in memory and stores each as a file of its own. getLocal() escapes the
 * name, looks it up in the process-wide registry and reads the file only when the object is first
 * made. Changes to data stay in memory until flush() writes them to a temporary file beside the
 * target and renames it over the old one.
 */
#include "platform/device/SharedObject.h"

#include "platform/log/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace platform {

namespace {

// The objects are keyed by escaped name, and each keeps the full path it was made with.
struct Registry {
    std::string folder;
    std::map<std::string, std::shared_ptr<SharedObject>> objects;
};

Registry& registry()
{
    // The default folder is worked out once, on first use; later changes to the environment
    // variables do not move it.
    static Registry r { SharedObject::defaultFolder(), {} };
    return r;
}

std::string escapeName(std::string_view name)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that a byte above 127 gives a valid index into hex rather than a negative one.
    for (unsigned char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-') {
            out += static_cast<char>(c);
        } else {
            // '%' is itself escaped, so different names cannot share a file: "a/b" becomes
            // "a%2Fb".
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    // A lone "%" cannot come from another name, since an escape has two digits after it.
    return out.empty() ? "%" : out;
}

bool writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        auto n = ::write(fd, text.data() + done, text.size() - done);
        // A write interrupted by a signal is tried again; a short write goes on from done.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the folder and its parents, readable by the user alone.
bool makeFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return false;
    ::chmod(folder.c_str(), 0700);
    return true;
}

}

std::string SharedObject::defaultFolder()
{
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/pelorax/local";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/pelorax/local";
}

std::string SharedObject::folder() { return registry().folder; }

void SharedObject::setFolder(std::string folder)
{
    registry().folder = std::move(folder);
    // Objects still held by callers live on with their old path and flush there.
    registry().objects.clear();
}

std::shared_ptr<SharedObject> SharedObject::getLocal(std::string_view name)
{
    auto& r = registry();
    auto file = escapeName(name);
    // Callers using the same name share one object, including changes not yet flushed.
    if (auto it = r.objects.find(file); it != r.objects.end())
        return it->second;
    auto object = std::make_shared<SharedObject>(r.folder + "/" + file + ".json");
    r.objects.emplace(file, object);
    return object;
}

SharedObject::SharedObject(std::string path)
    : m_path(std::move(path))
{
    read();
}

void SharedObject::read()
{
    std::ifstream in(m_path, std::ios::binary);
    if (!in)
        return; // never written yet
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON comes back as a discarded value, tested below.
    auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::warning("local settings " + m_path + " are damaged; starting from empty");
        return;
    }
    data = std::move(parsed);
}

bool SharedObject::flush()
{
    // data is public, so a caller may have assigned something that read() would reject.
    if (!data.is_object()) {
        Log::warning("local settings " + m_path + ": data is not an object; not written");
        return false;
    }
    auto folderPath = std::filesystem::path(m_path).parent_path().string();
    auto temp = m_path + ".tmp";
    auto text = data.dump();
    auto fail = [&](const char* step) {
        Log::warning("local settings " + m_path + ": " + step + " failed: " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    };
    if (!makeFolder(folderPath))
        return fail("creating the folder");

    // O_TRUNC empties a leftover temporary file, and O_NOFOLLOW refuses a symbolic link in its
    // place.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return fail("opening the temporary file");
    // Synced before the rename, so the final name does not come to stand for contents still
    // unwritten after a crash.
    bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    // close() may change errno, so the cause of a failed write is kept for the warning.
    int saved = errno;
    ::close(fd);
    if (!written) {
        errno = saved;
        return fail("writing");
    }
    if (::rename(temp.c_str(), m_path.c_str()) != 0)
        return fail("renaming");
    // The rename itself reaches the disk with the folder.
    if (int dir = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void SharedObject::clear()
{
    // The object stays in the registry, so a later flush() creates the file again.
    data = nlohmann::json::object();
    ::unlink(m_path.c_str());
}

}
