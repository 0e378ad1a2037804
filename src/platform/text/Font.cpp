#include "platform/text/Font.h"

#include "platform/log/Log.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace platform {

namespace {
struct Fonts {
    bool initialised { false };
    bool available { false };
    std::map<std::pair<int, bool>, TTF_Font*> open;
    ~Fonts()
    {
        for (auto& [k, f] : open)
            if (f)
                TTF_CloseFont(f);
        if (initialised)
            TTF_Quit();
    }
};
Fonts& fonts()
{
    static Fonts f;
    if (!f.initialised) {
        f.initialised = true;
        f.available = TTF_Init() == 0 && std::filesystem::exists(Font::path(false));
        if (!f.available)
            Log::warning("fonts: DejaVu Sans is not available; text is measured approximately");
    }
    return f;
}
int clampSize(int size) { return std::clamp(size, 1, 400); }
}

std::string Font::path(bool bold)
{
    if (const char* dir = std::getenv("PELORAX_FONT_DIR"))
        return std::string(dir) + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

_TTF_Font* Font::handle(int size, bool bold)
{
    auto& f = fonts();
    if (!f.available)
        return nullptr;
    size = clampSize(size);
    auto key = std::make_pair(size, bold);
    auto it = f.open.find(key);
    if (it != f.open.end())
        return it->second;
    TTF_Font* font = TTF_OpenFont(path(bold).c_str(), size);
    if (!font && bold)
        font = TTF_OpenFont(path(false).c_str(), size);
    f.open.emplace(key, font);
    return font;
}

Font::Metrics Font::metrics(int size, bool bold)
{
    size = clampSize(size);
    if (auto* font = handle(size, bold))
        return { TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font) };
    return { int(size * 0.93 + 0.5), int(size * 0.24 + 0.5), int(size * 1.17 + 0.5) };
}

int Font::measure(std::string_view utf8, int size, bool bold)
{
    if (utf8.empty())
        return 0;
    size = clampSize(size);
    if (auto* font = handle(size, bold)) {
        int w = 0, h = 0;
        std::string s(utf8);
        if (TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0)
            return w;
    }
    // Roughly the average advance of DejaVu Sans.
    std::size_t chars = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80)
            ++chars;
    return int(chars * size * (bold ? 0.66 : 0.6) + 0.5);
}

}
