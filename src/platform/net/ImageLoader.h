#pragma once
#include "platform/display/BitmapData.h"
#include "platform/net/HttpClient.h"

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
class ImageLoader {
public:
    using Done = std::function<void(const std::string& url, BitmapDataPtr bitmap)>;

    [[nodiscard]] static HttpRequestHandle load(const std::string& url, Done done, HttpClient& client = HttpClient::shared());

    // The picture in `bytes`, or null when they are not a PNG or JPEG that decodes.
    static BitmapDataPtr decode(std::string_view bytes);
};

}
