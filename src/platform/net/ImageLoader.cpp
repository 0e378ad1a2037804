#include "platform/net/ImageLoader.h"

#include "platform/log/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace platform {

namespace {

// A URL for a log line: its query can carry an access token, so it stays out.
std::string loggable(const std::string& url) { return url.substr(0, url.find('?')); }

}

HttpRequestHandle ImageLoader::load(const std::string& url, Done done, HttpClient& client)
{
    // Screens show pictures by the dozen: they wait their turn per host.
    HttpRequest request;
    request.url = url;
    request.queued = true;
    return client.request(std::move(request), [url, done = std::move(done)](const HttpResponse& r) {
        if (r.transportError()) {
            Log::warning("image: " + loggable(url) + ": " + r.error);
            return;
        }
        if (r.status < 200 || r.status > 299) {
            Log::warning("image: " + loggable(url) + ": status " + std::to_string(r.status));
            return;
        }
        auto bitmap = decode(r.body);
        if (!bitmap) {
            Log::warning("image: " + loggable(url) + ": not a PNG or JPEG picture");
            return;
        }
        if (done)
            done(url, std::move(bitmap));
    });
}

BitmapDataPtr ImageLoader::decode(std::string_view bytes)
{
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw)
        return nullptr;
    SDL_Surface* loaded = nullptr;
    if (IMG_isPNG(rw))
        loaded = IMG_LoadTyped_RW(rw, 0, "PNG");
    else if (IMG_isJPG(rw))
        loaded = IMG_LoadTyped_RW(rw, 0, "JPG");
    SDL_RWclose(rw);
    if (!loaded)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return nullptr;
    auto bitmap = std::make_shared<BitmapData>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(bitmap->pixels.data() + static_cast<std::size_t>(y) * rowBytes,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
            rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return bitmap;
}

}
