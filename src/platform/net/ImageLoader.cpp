/*
 * Serves pictures from memory when it can and otherwise shares one HTTP request among the callers
 * of an address. load() answers from a picture that is still alive, or joins or opens the flight
 * for that client and address; land() takes the reply, decodes it, keeps the picture and runs the
 * waiting callbacks. Both work on the one Pictures object, which has no lock, so calls must stay
 * on one thread. The map owns the flights, while callers own the waiters through their handles.
 */
#include "platform/net/ImageLoader.h"

#include "platform/log/Log.h"
#include "platform/time/Loop.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <list>
#include <map>
#include <unordered_map>

namespace platform {

namespace {

// A URL for a log line: its query can carry an access token, so it stays out.
std::string loggable(const std::string& url) { return url.substr(0, url.find('?')); }

struct Waiter;

// One request for an address and everyone waiting on it.
struct Flight {
    std::string url;
    HttpClient* client { nullptr };
    HttpRequestHandle request;
    // Raw pointers, valid because a waiter takes itself off in its destructor. Ids only grow, so
    // callbacks run in the order the callers asked.
    std::map<std::uint64_t, Waiter*> waiters;
    // Set while land() runs callbacks. The flight has left the map by then, so a waiter dropped
    // meanwhile must not erase the key, which may already belong to a newer flight.
    bool delivering { false };
};

using FlightKey = std::pair<HttpClient*, std::string>;

struct Pictures {
    std::map<FlightKey, std::shared_ptr<Flight>> flights;
    // Pictures shown somewhere, by address; swept of the gone ones now and then.
    std::unordered_map<std::string, std::weak_ptr<const BitmapData>> live;
    std::size_t liveAtSweep { 0 };
    // The most recent pictures, newest first, held after nothing shows them.
    std::list<std::pair<std::string, BitmapDataPtr>> recent;
    std::size_t recentBytes { 0 };
    std::uint64_t nextWaiter { 1 };
};

Pictures& pictures()
{
    static Pictures p;
    return p;
}

std::size_t bytesOf(const BitmapData& picture) { return picture.pixels.size(); }

// Puts the picture at the front of the recent list. An earlier entry of the address goes first, so
// its bytes are not counted twice.
void keep(const std::string& url, const BitmapDataPtr& picture)
{
    auto& p = pictures();
    for (auto it = p.recent.begin(); it != p.recent.end(); ++it)
        if (it->first == url) {
            p.recentBytes -= bytesOf(*it->second);
            p.recent.erase(it);
            break;
        }
    // A picture above the whole budget is only tracked in live; listing it would evict everything
    // else and then itself. One of 1024 x 1024 pixels takes 1024 * 1024 * 4 = 4194304 bytes,
    // exactly the budget, so it is listed and pushes all others out.
    if (bytesOf(*picture) <= ImageLoader::kCacheBytes) {
        p.recent.emplace_front(url, picture);
        p.recentBytes += bytesOf(*picture);
    }
    while (p.recentBytes > ImageLoader::kCacheBytes) {
        p.recentBytes -= bytesOf(*p.recent.back().second);
        p.recent.pop_back();
    }
    p.live[url] = picture;
    // Sweeping only after the map has about doubled keeps the cost per picture small. The first
    // sweep comes at 65 entries; if 40 survive it, the next comes at 145.
    if (p.live.size() > 2 * p.liveAtSweep + 64) {
        std::erase_if(p.live, [](const auto& entry) { return entry.second.expired(); });
        p.liveAtSweep = p.live.size();
    }
}

BitmapDataPtr found(const std::string& url)
{
    auto& p = pictures();
    auto it = p.live.find(url);
    if (it == p.live.end())
        return nullptr;
    auto picture = it->second.lock();
    if (!picture)
        p.live.erase(it);
    return picture;
}

// One caller's share of a flight: dropping it drops the callback, and the request goes
// with the flight's last waiter.
struct Waiter : HttpRequestHandle::Share {
    std::uint64_t id { 0 };
    std::weak_ptr<Flight> flight;
    ImageLoader::Done done;
    bool finished { false };

    ~Waiter() override
    {
        // Null once the flight is gone. Erasing the map entry drops the map's hold, and the
        // flight's request handle cancels the request when f, the last reference, goes.
        auto f = flight.lock();
        if (!f)
            return;
        f->waiters.erase(id);
        if (f->waiters.empty() && !f->delivering)
            pictures().flights.erase({ f->client, f->url });
    }
    bool pending() const override { return !finished && !flight.expired(); }
};

// A picture at hand, handed over on a later turn of the loop.
struct Ready : HttpRequestHandle::Share {
    Delay delivery;
    bool pending() const override { return delivery.pending(); }
};

void land(const FlightKey& key, const HttpResponse& r)
{
    auto& p = pictures();
    auto it = p.flights.find(key);
    if (it == p.flights.end())
        return;
    auto flight = it->second;
    // Off the map before any callback runs, so a callback that loads the same address cannot join
    // a flight being delivered. The local pointer keeps the flight alive until the end.
    p.flights.erase(it);
    const auto& url = flight->url;
    BitmapDataPtr picture;
    if (r.transportError())
        Log::warning("image: " + loggable(url) + ": " + r.error);
    else if (r.status < 200 || r.status > 299)
        Log::warning("image: " + loggable(url) + ": status " + std::to_string(r.status));
    else if (!(picture = ImageLoader::decode(r.body)))
        Log::warning("image: " + loggable(url) + ": not a PNG or JPEG picture");
    if (picture)
        keep(url, picture);
    // A callback may drop other waiters (a row that goes takes its load with it): each is
    // taken off the list before its callback runs.
    flight->delivering = true;
    while (!flight->waiters.empty()) {
        auto first = flight->waiters.begin();
        auto* waiter = first->second;
        flight->waiters.erase(first);
        waiter->finished = true;
        // Moved to a local because the callback may destroy its own waiter. After a failure the
        // waiters are finished the same way, but nothing is called.
        auto done = std::move(waiter->done);
        if (picture && done)
            done(url, picture);
    }
}

}

HttpRequestHandle ImageLoader::load(const std::string& url, Done done, HttpClient& client)
{
    if (url.size() > kMaxUrlBytes) {
        Log::warning("image: refused a picture address of " + std::to_string(url.size()) + " bytes");
        return {};
    }
    auto& p = pictures();
    if (auto picture = found(url)) {
        // A hit counts as recent use and moves the picture back to the front.
        keep(url, picture);
        auto* loop = Loop::currentOrNull();
        // With no loop to defer to, the callback runs inside this call and the handle returned is
        // empty.
        if (!loop) {
            if (done)
                done(url, picture);
            return {};
        }
        auto ready = std::make_unique<Ready>();
        ready->delivery = loop->callLater(0, [url, picture, done = std::move(done)] {
            if (done)
                done(url, picture);
        });
        return HttpRequestHandle(std::move(ready));
    }
    // Requests are shared per client, whereas found() looks by address alone, so a picture fetched
    // through one client serves the others too.
    FlightKey key { &client, url };
    auto& flight = p.flights[key];
    if (!flight) {
        flight = std::make_shared<Flight>();
        flight->url = url;
        flight->client = &client;
        // Screens show pictures by the dozen: they wait their turn per host.
        HttpRequest request;
        request.url = url;
        request.queued = true;
        // The callback holds the key, not the flight: a shared pointer here would keep the flight,
        // and so the request, alive after its last waiter had gone.
        flight->request = client.request(std::move(request), [key](const HttpResponse& r) { land(key, r); });
    }
    auto waiter = std::make_unique<Waiter>();
    waiter->id = p.nextWaiter++;
    waiter->flight = flight;
    waiter->done = std::move(done);
    flight->waiters.emplace(waiter->id, waiter.get());
    return HttpRequestHandle(std::move(waiter));
}

void ImageLoader::clearCache()
{
    auto& p = pictures();
    p.recent.clear();
    p.recentBytes = 0;
}

std::size_t ImageLoader::cachedBytes() { return pictures().recentBytes; }

BitmapDataPtr ImageLoader::decode(std::string_view bytes)
{
    // SDL takes the size as an int, so a larger one would not survive the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw)
        return nullptr;
    SDL_Surface* loaded = nullptr;
    // The leading bytes choose the decoder, not the address or a header. The 0 leaves the stream
    // open, so it is closed here on every path.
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
    // A surface row may be padded, so pitch can exceed width * 4 and rows are copied one by one
    // into the tightly packed bitmap.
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
