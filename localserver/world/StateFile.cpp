/*
 * Writes the text to a ".tmp" neighbour, syncs it and renames it into place.
 */
#include "localserver/world/StateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace localserver {

void replaceStateFile(const std::string& path, const std::string& text)
{
    auto temp = path + ".tmp";
    auto fail = [&](const char* what) {
        // Copied first, because unlink may change errno.
        auto reason = std::string(std::strerror(errno));
        ::unlink(temp.c_str());
        throw std::runtime_error(std::string("cannot ") + what + " " + path + ": " + reason);
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        fail("write");
    std::size_t done = 0;
    while (done < text.size()) {
        auto n = ::write(fd, text.data() + done, text.size() - done);
        // An interrupted call wrote nothing, so the same piece is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            fail("write");
        }
        // write may take only part of the text; the next round continues from there.
        done += static_cast<std::size_t>(n);
    }
    // Synced before the rename, so the final name does not get ahead of its contents.
    if (::fsync(fd) != 0) {
        ::close(fd);
        fail("write");
    }
    ::close(fd);
    if (std::rename(temp.c_str(), path.c_str()) != 0)
        fail("replace");
}

}
