#pragma once
#include "platform/display/BitmapData.h"
#include "platform/net/HttpClient.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Fetches a picture (PNG or JPEG) over HTTP and decodes it into straight-alpha RGBA
// pixels. A failed load (no reply, a status other than 2xx, bytes that are not a PNG or
// JPEG) is logged and never reported: the callback runs only with a picture. The callback
// is told the URL it loaded, and dropping the handle drops the load, so a caller that has
// moved on to another picture can ignore or cancel a late one. Loads wait their turn in
// the client's bounded queue of their host (HttpRequest::queued).
//
// One address is fetched and decoded once however many callers ask for it at a time: they
// share one request, which goes when the last of them drops its handle, and one picture.
// Pictures still shown anywhere are found again, and the most recent ones are kept (up to
// kCacheBytes of pixels) after nothing shows them; a kept picture comes back on a later
// turn of the loop, never from inside the call. The rest are given back.
class ImageLoader {
public:
    using Done = std::function<void(const std::string& url, BitmapDataPtr bitmap)>;

    // Longer than any real picture address: a longer one (from a reply) is refused and
    // logged, never fetched.
    static constexpr std::size_t kMaxUrlBytes = 4096;
    // The pixels of the recent pictures kept after nothing shows them.
    static constexpr std::size_t kCacheBytes = 4 * 1024 * 1024;

    [[nodiscard]] static HttpRequestHandle load(const std::string& url, Done done, HttpClient& client = HttpClient::shared());

    // The picture in `bytes`, or null when they are not a PNG or JPEG that decodes.
    static BitmapDataPtr decode(std::string_view bytes);

    // Forgets the kept pictures; pictures still shown stay with what shows them.
    static void clearCache();
    // The bytes of pixels kept after nothing shows them.
    static std::size_t cachedBytes();
};

}
