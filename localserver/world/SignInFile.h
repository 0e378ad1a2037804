#pragma once
#include "localserver/world/WorldState.h"

#include <string>

namespace localserver {

// The Graph sign-ins the stand-in issued, kept in a file of the state folder, so that a
// client's saved sign-in still holds when the servers start again. The file holds each
// token's digest, whose Facebook id and permissions, never a token itself.
class SignInFile {
public:
    explicit SignInFile(std::string path);

    // Adds the file's sign-ins to the state: none when there is no file; entries that are
    // not well formed are left out. Returns how many were read; throws std::runtime_error
    // when the file is there but is not a sign-in file.
    std::size_t load(WorldState& state) const;
    // Replaces the file with the state's sign-ins; throws std::runtime_error.
    void save(const WorldState& state) const;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}
