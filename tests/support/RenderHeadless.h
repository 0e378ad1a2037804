#pragma once
#include <cstdlib>

namespace test {

// Makes SDL run without a display or a sound card: call before anything opens SDL.
inline void renderWithoutDisplay()
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
}

}
