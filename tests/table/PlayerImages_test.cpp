/*
 * Checks which picture an avatar shows for a player and when it asks a web host for one. Most
 * tests use a fixture that puts one avatar on the stage of a running table app: they enter a
 * profile, hand its id to the avatar and then read the frame, the address or the bitmap in the
 * holder. Address building is tested by itself through overridden settings. The loading test
 * points the graph host at a local HTTP server whose handlers count their requests, and turns the
 * app's loop until the awaited result shows.
 */
#include "support/HttpLocalServer.h"
#include "support/TableApp.h"

#include "core/events/ProfileEvent.h"
#include "core/ui/PlayerImages.h"
#include "platform/device/Settings.h"
#include "platform/display/Bitmap.h"
#include "platform/log/Log.h"
#include "platform/render/SoftwareCanvas.h"
#include "support/RenderHeadless.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace pelorax;
using test::TableApp;

namespace {

// A PNG picture of w x h pixels, as a content host serves it.
std::string png(int w, int h)
{
    test::renderWithoutDisplay();
    platform::SoftwareCanvas canvas(w, h);
    canvas.clear(0xFF3366CC);
    // The name follows from the size alone, so a 200 x 100 picture passes through
    // pelorax-avatar-200x100.png in the temporary directory.
    auto path = (std::filesystem::temp_directory_path() / ("pelorax-avatar-" + std::to_string(w) + "x" + std::to_string(h) + ".png")).string();
    EXPECT_TRUE(canvas.savePng(path));
    // Binary mode keeps the PNG bytes unchanged on platforms that translate line ends in text
    // mode.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(path);
    return bytes.str();
}

struct AvatarTest : ::testing::Test {
    TableApp app;
    std::shared_ptr<PlayerImages> avatar = std::make_shared<PlayerImages>();

    // The avatar has to be on the stage to follow a player; taking it off clears the player, as
    // the last test of this fixture shows.
    void SetUp() override { app.stage->addChild(avatar); }
    // Turns the loop until done() holds, waiting on the local HTTP server (bounded).
    bool waitFor(const std::function<bool()>& done, int turns = 3000)
    {
        // Each turn moves the app on by 5 ms and sleeps for 1 ms of real time, so that the
        // server's threads get to run. The default 3000 turns therefore stand for 15 s of app
        // time. With a condition that is never true, 100 turns serve as a plain pause of 500 ms
        // app time.
        for (int i = 0; i < turns && !done(); ++i) {
            app.advance(5);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The condition is asked once more after the loop, so one that came true in the last turn
        // still counts. It must bear being called repeatedly.
        return done();
    }
    std::shared_ptr<platform::Bitmap> shown() const
    {
        // Null means either an empty holder or a first child that is not a bitmap.
        auto& holder = avatar->holder();
        return holder->numChildren() ? std::dynamic_pointer_cast<platform::Bitmap>(holder->getChildAt(0)) : nullptr;
    }
};

}

TEST_F(AvatarTest, ACharacterOrAPhotoAndNoRequestWithoutAFacebookId)
{
    app.profile("p1", "Ann", "female2");
    avatar->setPlayer("p1");
    EXPECT_EQ(avatar->currentFrame(), PlayerImages::kCharacterFrame);
    auto characters = avatar->getChildByName<platform::MovieClip>("characters");
    ASSERT_TRUE(characters);
    EXPECT_EQ(characters->currentLabel(), "female2");
    EXPECT_FALSE(avatar->currentUrl());

    // With neither a character name nor a Facebook id the photo frame is chosen, but there is no
    // address to load and the holder stays empty.
    app.profile("p2", "Bo", "");
    avatar->setPlayer("p2");
    EXPECT_EQ(avatar->currentFrame(), PlayerImages::kPhotoFrame);
    EXPECT_FALSE(avatar->currentUrl());
    EXPECT_EQ(avatar->holder()->numChildren(), 0);

    // A name that is no built-in character falls back to the photo.
    app.profile("p3", "Cy", "wizard7", 1, 0, "4242");
    avatar->setPlayer("p3");
    EXPECT_EQ(avatar->currentFrame(), PlayerImages::kPhotoFrame);
    EXPECT_TRUE(avatar->currentUrl());

    // An empty id lets go of the player, and the address of p3 goes with it.
    avatar->setPlayer("");
    EXPECT_FALSE(avatar->getPlayer());
    EXPECT_FALSE(avatar->currentUrl());
}

TEST(PlayerImagesAddress, TheFacebookIdIsEncodedAndTheTokenAddedOnlyWhenSet)
{
    test::DeviceSandbox sandbox;
    auto& settings = platform::Settings::instance();
    settings.setOverride("graphHost", "https://graph.example");
    struct Case {
        const char* facebookId;
        const char* token;
        const char* url;
    };
    // The slash in the second id must become %2F, or it would split the path into another segment.
    // The token's value is the app id and the client token joined by a vertical bar, written as
    // %7C.
    Case cases[] = {
        { "1234", "", "https://graph.example/1234/picture?type=large" },
        { "a b/c?d&e", "", "https://graph.example/a%20b%2Fc%3Fd%26e/picture?type=large" },
        { "1234", "0123456789abcdef0123456789abcdef",
            "https://graph.example/1234/picture?type=large&access_token=111122223333%7C0123456789abcdef0123456789abcdef" },
    };
    // The app id is set for all three cases, so the client token alone decides whether
    // access_token appears.
    settings.setOverride("facebookAppId", "111122223333");
    for (auto& c : cases) {
        settings.setOverride("facebookClientToken", c.token);
        EXPECT_EQ(PlayerImages::photoUrl(c.facebookId), c.url);
    }
}

TEST_F(AvatarTest, APictureCoversTheHolderAndIsCentred)
{
    struct Case {
        int w, h;
        double shownW, shownH, x, y;
    };
    // The expected numbers are those of a 100 x 100 holder, where the scale is the larger of 100/w
    // and 100/h. A 200 x 100 picture keeps scale 1 and gets x = (100 - 200) / 2 = -50, while a 50
    // x 50 one is doubled and needs no offset.
    for (auto c : { Case { 200, 100, 200, 100, -50, 0 }, Case { 100, 400, 100, 400, 0, -150 }, Case { 50, 50, 100, 100, 0, 0 } }) {
        avatar->showPicture(std::make_shared<platform::BitmapData>(c.w, c.h));
        auto bitmap = shown();
        ASSERT_TRUE(bitmap);
        // The same avatar gets all three pictures in turn, so a count of one shows that each
        // replaces the one before.
        EXPECT_EQ(avatar->holder()->numChildren(), 1);
        EXPECT_DOUBLE_EQ(bitmap->width(), c.shownW) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(bitmap->height(), c.shownH) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(bitmap->x(), c.x) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(bitmap->y(), c.y) << c.w << "x" << c.h;
    }
}

TEST_F(AvatarTest, PhotosLoadOnceAndALatePictureForAnotherAddressIsDropped)
{
    test::HttpLocalServer http;
    // The handlers run on the server's threads while the test thread reads these counters, hence
    // the atomics.
    std::atomic<int> slowAsked { 0 }, slowDone { 0 }, fastAsked { 0 };
    // The widths 200 and 60 tell later which of the two pictures is on show.
    auto wide = png(200, 100), square = png(60, 60);
    http.server().Get("/slow/picture", [&](const httplib::Request&, httplib::Response& res) {
        ++slowAsked;
        // The delay keeps the first request open long enough for the player to be changed
        // meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        res.set_content(wide, "image/png");
        ++slowDone;
    });
    http.server().Get("/fast/picture", [&](const httplib::Request&, httplib::Response& res) {
        ++fastAsked;
        res.set_content(square, "image/png");
    });
    http.server().Get("/missing/picture", [&](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    http.start();
    auto& settings = platform::Settings::instance();
    settings.setOverride("graphHost", http.base());
    settings.setOverride("facebookClientToken", "0123456789abcdef0123456789abcdef");
    std::vector<std::string> logged;
    int sink = platform::Log::addSink([&](platform::LogLevel, const std::string& line) { logged.push_back(line); });

    app.profile("slowPlayer", "S", "", 1, 0, "slow");
    app.profile("fastPlayer", "F", "", 1, 0, "fast");
    avatar->setPlayer("slowPlayer");
    // Without this wait the player could change before the first request reaches the server, and
    // no late picture would exist to be dropped.
    ASSERT_TRUE(waitFor([&] { return slowAsked > 0; }));
    avatar->setPlayer("fastPlayer"); // while the first picture is on its way
    ASSERT_TRUE(waitFor([&] { return shown() != nullptr; }));
    EXPECT_EQ(shown()->bitmapData()->width, 60);
    ASSERT_TRUE(waitFor([&] { return slowDone > 0; }));
    // The handler counts itself done before its answer is sent, so the loop turns on for a while
    // to give the late picture time to arrive. Only then does the width below prove anything.
    waitFor([] { return false; }, 100);
    EXPECT_EQ(shown()->bitmapData()->width, 60);

    // A profile update that leaves the address as it was loads nothing again.
    app.profile("fastPlayer", "Fred", "", 2, 0, "fast");
    waitFor([] { return false; }, 100);
    EXPECT_EQ(fastAsked, 1);

    // A failed load is logged without the access token.
    app.profile("gone", "G", "", 1, 0, "missing");
    avatar->setPlayer("gone");
    ASSERT_TRUE(waitFor([&] { return std::any_of(logged.begin(), logged.end(), [](auto& l) { return l.find("missing") != std::string::npos; }); }));
    // Searching for the first 16 characters also finds a token that was cut short. Each line
    // logged since the sink was added is checked, not just the one about the failure.
    for (auto& line : logged)
        EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos) << line;
    // The sink writes into a local vector, so it is removed before that vector goes out of scope.
    platform::Log::removeSink(sink);
}

TEST_F(AvatarTest, OffTheStageItNoLongerFollowsThePlayer)
{
    app.profile("p1", "Ann", "female2");
    avatar->setPlayer("p1");
    app.stage->removeChild(avatar);
    EXPECT_FALSE(avatar->getPlayer());
    // The fixture still holds the avatar, so its clip can be read off the stage; it must keep
    // female2 although the profile now says male3.
    app.profile("p1", "Ann", "male3");
    EXPECT_EQ(avatar->getChildByName<platform::MovieClip>("characters")->currentLabel(), "female2");
}
