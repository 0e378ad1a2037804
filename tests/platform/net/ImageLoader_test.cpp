/*
 * Drives ImageLoader against a local HTTP server and checks what reaches the callers, the log and
 * the cache. A test registers its paths with serve(), starts the server, begins its loads and then
 * turns the loop until the callbacks have come or the client has nothing pending. The server
 * thread counts the requests per path, which is how the tests tell a cached picture from a fetched
 * one. The loader's functions are static and its cache outlives a fixture, so every test begins by
 * emptying it.
 */
#include "platform/log/Log.h"
#include "platform/net/ImageLoader.h"
#include "platform/time/Clock.h"
#include "platform/time/Loop.h"
#include "support/HttpLocalServer.h"
#include "support/NetLoopWait.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <atomic>
#include <map>

using namespace platform;

namespace {

// Encodes RGBA pixels as a PNG or JPEG file image, as a content host would serve it.
std::string encode(const BitmapData& b, bool jpeg)
{
    // The surface borrows the pixels instead of copying them, so b must outlive it. SDL wants a
    // non-const pointer, hence the cast. A row is width * 4 bytes: 12 for a picture three pixels
    // wide.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(b.pixels.data()), b.width, b.height, 32,
        b.width * 4, SDL_PIXELFORMAT_RGBA32);
    // The memory stream cannot grow: a picture that encodes to more than 1 MiB makes the save
    // fail, and the check on rc reports it.
    std::vector<char> buffer(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 after the stream keeps the save from closing it, because its position is still needed.
    int rc = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 95) : IMG_SavePNG_RW(s, rw, 0);
    // After the save the position equals the encoded length. It must be read before the close, and
    // it trims the unused rest of the buffer from the result.
    auto size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    EXPECT_EQ(rc, 0) << SDL_GetError();
    return std::string(buffer.data(), static_cast<std::size_t>(size));
}

// One flat opaque colour, so that JPEG loss stays small and any pixel can stand for the whole
// picture.
BitmapData sample(int w, int h)
{
    BitmapData b(w, h);
    for (int i = 0; i < w * h; ++i) {
        b.pixels[i * 4 + 0] = 200;
        b.pixels[i * 4 + 1] = 40;
        b.pixels[i * 4 + 2] = 10;
        b.pixels[i * 4 + 3] = 255;
    }
    return b;
}

// Members are built in this order and destroyed in reverse: the loop refers to the clock and the
// client holds the loop's address, so both must come before it.
struct ImageLoaderTest : ::testing::Test {
    SystemClock clock;
    Loop loop { clock };
    HttpClient client { &loop };
    test::HttpLocalServer http;
    std::vector<std::string> warnings;
    int sink { 0 };

    void SetUp() override
    {
        // A picture left by an earlier test could otherwise answer a load without a request and
        // upset the counts.
        ImageLoader::clearCache();
        sink = Log::addSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Warning)
                warnings.push_back(line);
        });
    }
    // The sink captures this, so it has to go before the fixture does.
    void TearDown() override { Log::removeSink(sink); }
    void serve(const std::string& path, int status, std::string body, const char* type = "image/png")
    {
        // Counted from the server's thread: the entry exists before it serves.
        auto& count = served[path];
        // The handler keeps its own copy of body, status and type, but refers to the counter. That
        // reference stays good when more paths are added, because a std::map does not move its
        // entries.
        http.server().Get(path, [=, &count](const httplib::Request&, httplib::Response& res) {
            ++count;
            res.status = status;
            res.set_content(body, type);
        });
    }
    // Atomic because the server's thread increments a count while the test's thread may read it.
    std::map<std::string, std::atomic<int>> served;
};

}

TEST_F(ImageLoaderTest, DecodesPngWithStraightAlphaAndJpeg)
{
    auto png = sample(3, 2);
    // Byte 4 * 4 + 3 = 19 is the alpha of pixel 4, which is column 1 of row 1 in a picture three
    // wide.
    png.pixels[4 * 4 + 3] = 128; // one half-transparent pixel keeps its colour
    serve("/a.png", 200, encode(png, false));
    serve("/b.jpg", 200, encode(sample(16, 8), true), "image/jpeg");
    http.start();

    std::map<std::string, BitmapDataPtr> got;
    // Filed under the address the callback receives, so the lookups below also check that it is
    // the one asked for, query included.
    auto keep = [&](const std::string& url, BitmapDataPtr b) { got[url] = std::move(b); };
    auto h1 = ImageLoader::load(http.base() + "/a.png", keep, client);
    auto h2 = ImageLoader::load(http.base() + "/b.jpg?access_token=1%7Cabc", keep, client);
    ASSERT_TRUE(test::runUntil(loop, [&] { return got.size() == 2; }));

    auto& a = got[http.base() + "/a.png"];
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width, 3);
    EXPECT_EQ(a->height, 2);
    // PNG is lossless, so every byte must match. Premultiplied output would fail at the
    // half-transparent pixel, where red 200 at alpha 128 would become about 100.
    EXPECT_EQ(a->pixels, png.pixels);
    auto& b = got[http.base() + "/b.jpg?access_token=1%7Cabc"];
    ASSERT_TRUE(b);
    EXPECT_EQ(b->width, 16);
    EXPECT_EQ(b->height, 8);
    // JPEG is lossy, so the colour may drift by up to 12. It has no alpha, so that must come back
    // as exactly 255.
    EXPECT_NEAR(b->pixels[0], 200, 12);
    EXPECT_NEAR(b->pixels[1], 40, 12);
    EXPECT_EQ(b->pixels[3], 255);
}

TEST_F(ImageLoaderTest, FailuresAreLoggedNotReported)
{
    // The body is a valid picture, so only the status can make this load fail.
    serve("/missing.png", 404, encode(sample(2, 2), false));
    serve("/text.png", 200, "<html>not a picture</html>");
    // The PNG signature and header chunk take 33 bytes, so 40 leaves a sound header with no pixel
    // data behind it.
    serve("/truncated.png", 200, encode(sample(8, 8), false).substr(0, 40));
    serve("/gif.gif", 200, "GIF89a\x01\x00\x01\x00\x00\x00\x00;", "image/gif");
    http.start();

    int calls = 0;
    // The handles are kept because dropping one would cancel its load before it could fail.
    std::vector<HttpRequestHandle> loads;
    for (auto path : { "/missing.png", "/text.png", "/truncated.png", "/gif.gif", "/secret.png?access_token=1%7Cabcdef" })
        loads.push_back(ImageLoader::load(http.base() + path, [&](const std::string&, BitmapDataPtr) { ++calls; }, client));
    // No callback is expected, so the end of all requests is what to wait for.
    ASSERT_TRUE(test::runUntil(loop, [&] { return client.pending() == 0; }));
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(warnings.size(), 5u);
    for (auto& w : warnings)
        EXPECT_EQ(w.find("access_token"), std::string::npos) << w;
}

TEST_F(ImageLoaderTest, DroppedHandleIgnoresTheLatePicture)
{
    serve("/a.png", 200, encode(sample(2, 2), false));
    serve("/b.png", 200, encode(sample(4, 4), false));
    http.start();
    std::vector<std::string> shown;
    auto show = [&](const std::string& url, BitmapDataPtr) { shown.push_back(url); };
    auto first = ImageLoader::load(http.base() + "/a.png", show, client);
    // The widget moves on to another picture before the first one came.
    first = ImageLoader::load(http.base() + "/b.png", show, client);
    // Waiting for the client to go idle, not for the first callback, leaves room for an unwanted
    // one to show.
    ASSERT_TRUE(test::runUntil(loop, [&] { return client.pending() == 0; }));
    EXPECT_EQ(shown, (std::vector<std::string> { http.base() + "/b.png" }));
}

TEST_F(ImageLoaderTest, OneAddressLoadsOnceForEveryCallerAndComesBackFromTheCacheLater)
{
    serve("/a.png", 200, encode(sample(4, 4), false));
    serve("/b.png", 200, encode(sample(2, 2), false));
    http.start();
    auto a = http.base() + "/a.png";
    std::vector<BitmapDataPtr> got;
    auto keep = [&](const std::string&, BitmapDataPtr b) { got.push_back(std::move(b)); };
    std::vector<HttpRequestHandle> rows;
    for (int i = 0; i < 500; ++i)
        rows.push_back(ImageLoader::load(a, keep, client));
    // One of them moves on before the picture comes: only it is not called.
    rows[7].cancel();
    // All 500 loads share one request, and cancelling one caller leaves it running for the other
    // 499.
    EXPECT_EQ(client.pending(), 1u);
    ASSERT_TRUE(test::runUntil(loop, [&] { return client.pending() == 0; }));
    ASSERT_EQ(got.size(), 499u);
    EXPECT_EQ(served["/a.png"], 1);
    // Compares pointers, not pixels: every caller must hold the same bitmap.
    EXPECT_TRUE(std::all_of(got.begin(), got.end(), [&](auto& b) { return b == got[0]; })) << "one picture, shared";
    EXPECT_FALSE(rows[0].pending());

    // Asked again, it comes from the cache: not inside the call, and with no request.
    got.clear();
    auto again = ImageLoader::load(a, keep, client);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(again.pending());
    ASSERT_TRUE(test::runUntil(loop, [&] { return got.size() == 1; }));
    EXPECT_EQ(served["/a.png"], 1);

    // Every caller gone before the picture came: the request goes with them.
    std::vector<HttpRequestHandle> dropped;
    for (int i = 0; i < 3; ++i)
        dropped.push_back(ImageLoader::load(http.base() + "/b.png", keep, client));
    EXPECT_EQ(client.pending(), 1u);
    // Destroying the handles cancels them, and the last one takes the shared request along at
    // once, without a turn of the loop.
    dropped.clear();
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(ImageLoaderTest, KeepsOnlyTheMostRecentPicturesAndRefusesAnAddressNoPictureHas)
{
    // Four pictures of 1 MiB of pixels each beyond what the cache keeps.
    auto big = encode(sample(512, 512), false);
    // 512 * 512 * 4 bytes is exactly 1 MiB decoded, so a limit of 8 MiB, for example, would give 8
    // + 4 = 12 pictures.
    int count = int(ImageLoader::kCacheBytes / (512 * 512 * 4)) + 4;
    for (int i = 0; i < count; ++i)
        serve("/p" + std::to_string(i) + ".png", 200, big);
    http.start();
    for (int i = 0; i < count; ++i) {
        int shown = 0;
        auto load = ImageLoader::load(
            http.base() + "/p" + std::to_string(i) + ".png", [&](const std::string&, BitmapDataPtr) { ++shown; }, client);
        // Each picture arrives before the next is asked for, which makes /p0.png the oldest in the
        // cache.
        ASSERT_TRUE(test::runUntil(loop, [&] { return shown == 1; }));
        EXPECT_LE(ImageLoader::cachedBytes(), ImageLoader::kCacheBytes);
    }
    // The latest is kept, the first was given back.
    int calls = 0;
    auto latest = ImageLoader::load(
        http.base() + "/p" + std::to_string(count - 1) + ".png", [&](const std::string&, BitmapDataPtr) { ++calls; }, client);
    auto first = ImageLoader::load(
        http.base() + "/p0.png", [&](const std::string&, BitmapDataPtr) { ++calls; }, client);
    ASSERT_TRUE(test::runUntil(loop, [&] { return calls == 2; }));
    // One request means the latest came from the cache; two for /p0.png mean it had been evicted
    // and was fetched again.
    EXPECT_EQ(served["/p" + std::to_string(count - 1) + ".png"], 1);
    EXPECT_EQ(served["/p0.png"], 2);

    warnings.clear();
    // The base address and slash come on top of kMaxUrlBytes characters, so the whole is over the
    // limit. The refusal is complete when load() returns: no pending handle, no request and one
    // warning.
    auto refused = ImageLoader::load(
        http.base() + "/" + std::string(ImageLoader::kMaxUrlBytes, 'u'), [&](const std::string&, BitmapDataPtr) { ++calls; }, client);
    EXPECT_FALSE(refused.pending());
    EXPECT_EQ(client.pending(), 0u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("refused"), std::string::npos);
}
