#pragma once
#include <string>

namespace platform {

// The folder of the program's assets: the environment variable PELORAX_ASSETS_DIR when
// set, else the folder the build was made with.
std::string assetsDir();

}
