#pragma once
#include "localserver/world/WorldState.h"

#include <string>

namespace localserver {

// The Graph sign-ins the stand-in issued, kept in a file of the state folder, so that a
// client's saved sign-in still holds when the servers start again. The file holds each
// token's digest with whose it is and its permissions, never a token itself; it is
// replaced whole at each save and readable by its owner only.
class SignInFile {
public:
    explicit SignInFile(std::string path);

    // Adds the file's sign-ins to the state and says how many: none without the file; a
    // damaged file (logged) or entries that are not well formed count for nothing.
    std::size_t load(WorldState& state) const;
    // Replaces the file with the state's sign-ins; false (logged) when it cannot be written.
    bool save(const WorldState& state) const;

private:
    std::string m_path;
};

}
