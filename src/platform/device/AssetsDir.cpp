#include "platform/device/AssetsDir.h"

#include <cstdlib>

namespace platform {

std::string assetsDir()
{
    if (const char* env = std::getenv("PELORAX_ASSETS_DIR"); env && *env)
        return env;
#ifdef PELORAX_ASSETS_DIR
    return PELORAX_ASSETS_DIR;
#else
    return "assets";
#endif
}

}
