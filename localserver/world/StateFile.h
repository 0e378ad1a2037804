#pragma once
#include <string>

namespace localserver {

// Replaces a file of the state folder whole: the text goes to a file beside it, readable
// by its owner only, is flushed to the disk and then renamed over the old one, so that a
// reader (or a crash) never meets half a file. Throws std::runtime_error naming the file.
void replaceStateFile(const std::string& path, const std::string& text);

}
