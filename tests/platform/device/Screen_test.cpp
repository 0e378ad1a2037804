/*
 * Checks how a screen size is read from text and how links leave the program. Screen::parse either
 * returns a full screen or throws an error that names the fault. UrlOpener::navigateToURL first
 * decides whether a link may open, then hands an argument list to a launcher; its return value
 * says whether the opener was started, and the callback reports a failure at once or later from
 * the loop. The launcher is shared static state, so a test that replaces it must put it back
 * before another uses the real one.
 */
#include "platform/device/Screen.h"
#include "platform/device/UrlOpener.h"

#include "support/DeviceSandbox.h"
#include "support/ManualLoop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <poll.h>
#include <sys/stat.h>

using platform::Screen;
using platform::UrlOpener;

TEST(Screen, ParsesTheScreenOption)
{
    auto screen = Screen::parse("1136x640@326");
    EXPECT_EQ(screen.resolutionX(), 1136);
    EXPECT_EQ(screen.resolutionY(), 640);
    EXPECT_EQ(screen.dpi(), 326);
    EXPECT_EQ(screen.visibleBounds().width, 1136);
    EXPECT_EQ(screen.visibleBounds().height, 640);

    struct Case {
        const char* text;
        // Only a part of the expected message, so the rest of the wording may change freely.
        const char* fault;
    };
    // The first two rows lack the WxH@DPI shape; the others have it but break one number. A zero
    // width, a negative height, an empty or too large DPI and a space after the digits are all
    // refused.
    Case cases[] = {
        { "1136x640", "expected WxH@DPI" },
        { "1136@326x640", "expected WxH@DPI" },
        { "x640@326", "the width must be" },
        { "0x640@326", "the width must be" },
        { "1136x-1@326", "the height must be" },
        { "1136x640@", "the dots per inch must be" },
        { "1136x640@3000", "the dots per inch must be" },
        { "1136 x640@326", "the width must be" },
    };
    for (auto& c : cases) {
        try {
            Screen::parse(c.text);
            // Reached only if parse accepted the bad text.
            ADD_FAILURE() << c.text;
        } catch (const Screen::ParseError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << c.text << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
        }
    }
}

TEST(UrlOpener, OpensOnlyWebAndMailLinksWithoutAShell)
{
    std::vector<std::vector<std::string>> launched;
    // Records the arguments in place of starting a process, and calls done before it returns, so
    // an accepted link has its result by the time navigateToURL ends.
    UrlOpener::setLauncher([&](const std::vector<std::string>& argv, UrlOpener::Done done) {
        launched.push_back(argv);
        done(true);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme matches in either case, and a semicolon is harmless because the link is one
    // argument and no shell reads it. Refused are other schemes, text that would read as an
    // option, spaces and line breaks, and links with no host or recipient.
    Case cases[] = {
        { "https://example.com/terms.pdf", true },
        { "HTTP://example.com/a?b=c;d", true },
        { "mailto:support@example.com?subject=Hi", true },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "-oProxyCommand=x", false },
        { "https://example.com/a b", false },
        { "https://example.com/\n--help", false },
        { "http:///etc", false },
        { "mailto:", false },
    };
    for (auto& c : cases) {
        launched.clear();
        int failures = 0;
        EXPECT_EQ(UrlOpener::navigateToURL(c.url, [&] { ++failures; }), c.opens) << c.url;
        EXPECT_EQ(failures, c.opens ? 0 : 1) << "a refused link is reported at once: " << c.url;
        if (c.opens)
            EXPECT_EQ(launched, (std::vector<std::vector<std::string>> { { "xdg-open", c.url } }));
        else
            EXPECT_TRUE(launched.empty()) << c.url;
    }
    // The launcher above refers to the local launched list, so it must not outlive this test.
    UrlOpener::setLauncher(nullptr);
}

// The desktop's opener says whether it could open the link: a missing opener, or one that
// ends in failure, reaches the caller once, on the loop.
TEST(UrlOpener, AnOpenerThatCannotOpenTheLinkIsReportedBack)
{
    test::ManualLoop manual;
    test::DeviceSandbox folder;
    const char* path = std::getenv("PATH");
    // Copied because setenv below may invalidate the pointer that getenv returned.
    std::string oldPath = path ? path : "";
    struct Case {
        const char* opener; // the xdg-open the PATH finds, or none
        // What navigateToURL returns, which is not the final result: the script ending in 3
        // starts, giving true, and still reports one failure later.
        bool started;
        int failures;
    };
    const Case cases[] = {
        { nullptr, false, 1 },
        { "#!/bin/sh\nexit 3\n", true, 1 },
        { "#!/bin/sh\nexit 0\n", true, 0 },
    };
    int round = 0;
    for (const auto& c : cases) {
        // A new folder each round keeps an earlier round's script from being found. The increment
        // also makes the failure messages count from 1.
        auto bin = folder.path() + "/bin" + std::to_string(round++);
        ::mkdir(bin.c_str(), 0700);
        if (c.opener) {
            auto script = bin + "/xdg-open";
            // The temporary stream closes at the end of the statement, so the script is complete
            // and no longer open for writing when it is run.
            std::ofstream(script) << c.opener;
            ::chmod(script.c_str(), 0700);
        }
        ::setenv("PATH", bin.c_str(), 1);
        int failures = 0;
        EXPECT_EQ(UrlOpener::navigateToURL("https://example.com/terms.pdf", [&] { ++failures; }), c.started) << round;
        ::setenv("PATH", oldPath.c_str(), 1);
        // The opener is a real process: its end comes when it comes.
        for (int turn = 0; turn < 20000 && failures < c.failures; ++turn) {
            // Runs what is due without moving the manual clock. The poll with no descriptors is a
            // sleep of about a millisecond, so the wait gives up after some 20 seconds or more.
            manual.advance(0);
            ::poll(nullptr, 0, 1);
        }
        // Catches a second report. For the opener that succeeds the loop above does not run at
        // all, so this is also where a wrong failure would show.
        for (int turn = 0; turn < 200; ++turn) { // nothing more comes
            manual.advance(0);
            ::poll(nullptr, 0, 1);
        }
        EXPECT_EQ(failures, c.failures) << round;
    }
}

TEST(UrlOpener, MailLinksEncodeEveryPart)
{
    EXPECT_EQ(UrlOpener::mailtoLink("support@example.com", "Pelorax Mobile Support - Player 42 ", "Dear Pelorax Poker, "),
        "mailto:support@example.com?subject=Pelorax%20Mobile%20Support%20-%20Player%2042%20&body=Dear%20Pelorax%20Poker%2C%20");
    // A player id cannot add fields or recipients.
    auto link = UrlOpener::mailtoLink("support@example.com", "Player 1&cc=evil@example.com", "a\nb");
    // Inside the subject, & becomes %26, = becomes %3D and @ becomes %40, so the only bare & left
    // is the one before body.
    EXPECT_EQ(link, "mailto:support@example.com?subject=Player%201%26cc%3Devil%40example.com&body=a%0Ab");
    EXPECT_TRUE(UrlOpener::allowed(link));
}
