/*
 * Tests the command line at two levels: the parser called directly in this process, and the built
 * program started through a shell and judged by its exit status, output and snapshot. The program
 * tests share a fixture that gives each test its own temporary folder, which is also the program's
 * working directory, so files written by a test can be named without a path. Status 0 stands for
 * success, 2 for unusable arguments or settings, and 1 for a snapshot that cannot be written.
 */
#include "platform/render/CommandLine.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using platform::CommandLine;
namespace fs = std::filesystem;

namespace {

// Runs the built program (beside this test program) with no display, no sound card and
// an empty configuration folder, and gathers what it printed.
struct ProgramRun {
    int status { -1 };
    std::string out;
    std::string err;
};

struct ProgramTest : ::testing::Test {
    fs::path dir;
    ProgramTest()
    {
        // mkdtemp() replaces the X's in place, so this must be a writable array.
        char tmpl[] = "/tmp/pelorax-app-XXXXXX";
        dir = ::mkdtemp(tmpl);
    }
    ~ProgramTest() override { fs::remove_all(dir); }

    // Linux only: the link names this test binary, and the program is expected in the same folder.
    static fs::path program() { return fs::read_symlink("/proc/self/exe").parent_path() / "pelorax"; }

    ProgramRun run(const std::string& args)
    {
        // A program that hangs is ended after 20 seconds, and timeout then exits with 124, which
        // none of these tests accept. The arguments are not quoted, so the shell splits them at
        // spaces.
        std::string cmd = "cd '" + dir.string() + "' && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME='" + dir.string()
            + "/config' XDG_RUNTIME_DIR='" + dir.string() + "' timeout 20 '" + program().string() + "' " + args + " >out.txt 2>err.txt";
        ProgramRun r;
        // system() returns a wait status, not the exit code: on Linux exit 2 arrives as 512 and
        // WEXITSTATUS turns it back into 2.
        int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        auto slurp = [&](const char* name) {
            std::ifstream in(dir / name);
            std::stringstream ss;
            ss << in.rdbuf();
            return ss.str();
        };
        r.out = slurp("out.txt");
        r.err = slurp("err.txt");
        return r;
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

// Counts line breaks, so a last line without one is not counted; an expected 1 also demands the
// ending break.
int lines(const std::string& s) { return int(std::count(s.begin(), s.end(), '\n')); }

}

TEST(CommandLine, ParsesEveryOption)
{
    // The first snapshot option uses the equals form and the other options with values a separate
    // word, so both spellings are covered.
    auto cl = CommandLine::parse({ "--config", "a.json", "--headless", "--snapshot=shot.png", "--snapshot-after", "250", "--screen",
        "2048x1536@264", "--window", "1280x720", "table=42" });
    EXPECT_EQ(cl.config, "a.json");
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.snapshot, "shot.png");
    EXPECT_EQ(cl.snapshotAfterMillis, 250);
    ASSERT_TRUE(cl.screen);
    EXPECT_EQ(cl.screen->resolutionX(), 2048);
    EXPECT_EQ(cl.screen->dpi(), 264);
    EXPECT_EQ(cl.window, std::make_pair(1280, 720));
    EXPECT_EQ(cl.arguments, std::vector<std::string> { "table=42" });
    EXPECT_EQ(CommandLine::parse({ "--", "--looks-like-an-option" }).arguments, std::vector<std::string> { "--looks-like-an-option" });
}

TEST(CommandLine, RejectsWhatItCannotUse)
{
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // 100x100 is well formed but refused with the same message as "big", so form alone is not
    // enough.
    Case cases[] = {
        { { "--frobnicate" }, "unknown option --frobnicate" },
        { { "--config" }, "--config needs a file name" },
        { { "--snapshot", "shot.jpg" }, "ending in .png" },
        { { "--snapshot-after", "10" }, "--snapshot-after needs --snapshot" },
        { { "--snapshot", "a.png", "--snapshot-after", "-5" }, "whole milliseconds" },
        { { "--snapshot", "a.png", "--snapshot-after", "5s" }, "whole milliseconds" },
        { { "--screen", "1136x640" }, "WxH@DPI" },
        { { "--window", "big" }, "--window needs a size" },
        { { "--window", "100x100" }, "--window needs a size" },
        { { "--headless=yes" }, "takes no value" },
        { { "one", "two" }, "only one deep link" },
    };
    for (auto& c : cases) {
        try {
            CommandLine::parse(c.args);
            // Records the failure and goes on, so one accepted case does not hide the rest.
            ADD_FAILURE() << "accepted " << c.args.front();
        } catch (const CommandLine::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
        }
    }
}

TEST_F(ProgramTest, HelpListsEveryOption)
{
    auto r = run("--help");
    EXPECT_EQ(r.status, 0);
    for (auto opt : { "--help", "--config FILE", "--headless", "--snapshot FILE.png", "--snapshot-after MS", "--screen WxH@DPI", "--window WxH", "deep-link" })
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

TEST_F(ProgramTest, BadCommandLineExitsTwoWithOneLine)
{
    auto r = run("--frobnicate");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("--frobnicate"), std::string::npos);
    EXPECT_EQ(run("--window 5x5").status, 2);
}

TEST_F(ProgramTest, MalformedSettingsFileExitsTwoNamingTheFile)
{
    write("broken.json", "{ \"graphHost\": ");
    auto r = run("--config broken.json");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("broken.json"), std::string::npos) << r.err;
    EXPECT_EQ(lines(r.err), 1) << r.err;
    auto missing = run("--config missing.json");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("missing.json"), std::string::npos) << missing.err;
}

TEST_F(ProgramTest, HeadlessSnapshotDrawsTheGameAndExits)
{
    // With billing set up, no "not enabled" alert lies over the felt.
    write("catalogue.json", R"({ "products": [] })");
    write("store-key.pem", "");
    write("billing.json", "{ \"billingCatalogue\": \"" + (dir / "catalogue.json").string() + "\", \"billingKeyFile\": \""
            + (dir / "store-key.pem").string() + "\" }");
    auto r = run("--config billing.json --headless --snapshot shot.png --snapshot-after 0 --window 800x400");
    ASSERT_EQ(r.status, 0) << r.err;
    SDL_Surface* loaded = IMG_Load((dir / "shot.png").c_str());
    ASSERT_NE(loaded, nullptr);
    // Converted so that each pixel is a 32-bit word in a known channel order, whatever the PNG
    // decoded to.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 800);
    EXPECT_EQ(shot->h, 400);
    // The pitch is in bytes, hence the division by 4: a pitch of 3200 puts (400, 200) at index
    // 160400. The mask drops alpha.
    auto at = [&](int x, int y) { return static_cast<const std::uint32_t*>(shot->pixels)[y * shot->pitch / 4 + x] & 0xFFFFFF; };
    // The stage scaled to 600 x 400 with its margins, on the felt; bars beyond them.
    auto centre = at(400, 200);
    EXPECT_GT((centre >> 8) & 0xFF, (centre >> 16) & 0xFF) << std::hex << centre;
    EXPECT_GT((centre >> 8) & 0xFF, centre & 0xFF) << std::hex << centre;
    // A picture 600 wide in a window 800 wide leaves 100 at each side, so x = 10 lies in the left
    // bar.
    EXPECT_EQ(at(10, 200), 0x000000u);
    SDL_FreeSurface(shot);
    EXPECT_EQ(run("--headless --snapshot /nonexistent-dir/x.png").status, 1);
}
