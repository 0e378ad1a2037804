#include "e2e/ClientUnderTest.h"
#include "e2e/LocalStack.h"
#include "e2e/Walk.h"

#include "app/Pelorax.h"
#include "lobby/social/MessageBox.h"
#include "lobby/social/MessagesMenu.h"
#include "lobby/social/MessagesMenuObjects.h"
#include "platform/device/Dialog.h"
#include "platform/device/SharedObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

bool soundSetting(bool on)
{
    auto settings = platform::SharedObject::getLocal("pelorax");
    auto it = settings->data.find("sound");
    return it != settings->data.end() && *it == on;
}

std::shared_ptr<platform::Dialog> dialogTitled(const std::string& title)
{
    for (auto& d : platform::Dialog::openDialogs())
        if (d->title() == title)
            return d;
    return nullptr;
}

}

// The seeded buddy request is accepted and the level-up that waited behind it comes
// through; the lobby's Settings switch the sound off and on again and open the inbox.
TEST(Walk, PlayerPopUps)
{
    std::unique_ptr<e2e::LocalStack> servers;
    try {
        servers = std::make_unique<e2e::LocalStack>();
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    e2e::ClientUnderTest client(*servers, e2e::snapshotFolder("player-popups"));
    client.setAsideBuddyRequests(false);

    ASSERT_TRUE(client.logInToLobby()) << client.report();

    // The first poll, ten seconds after login, brings Priya's buddy request.
    ASSERT_TRUE(client.waitFor("buddy-request", [&] { return client.shown("acceptBtn") != nullptr; }, 30)) << client.report();
    ASSERT_TRUE(client.waitFor("asker-named", [&] { return client.text("requestFrom") != "Buddy Request From: "; }, 10))
        << client.report();
    EXPECT_EQ(client.text("requestFrom").rfind("Buddy Request From: Priya", 0), 0u) << client.text("requestFrom");
    client.snapshot("buddy-request");
    ASSERT_TRUE(client.tap("acceptBtn"));

    // Answered: the level-up behind it is fetched at once and announced.
    ASSERT_TRUE(client.waitFor("level-up", [&] { return dialogTitled("Level Up") != nullptr; }, 20)) << client.report();
    EXPECT_EQ(client.shown("acceptBtn"), nullptr);
    client.snapshot("level-up");
    dialogTitled("Level Up")->press(0);
    client.run(0.5);

    // Settings: the sound goes off and on again, stored each time.
    ASSERT_TRUE(client.tap("optionsBtn"));
    ASSERT_TRUE(client.waitFor("options", [&] { return client.shown("soundOnOff") != nullptr; }, 10)) << client.report();
    client.snapshot("options");
    ASSERT_TRUE(client.tap("soundOnOff"));
    ASSERT_TRUE(client.waitFor("sound-off", [&] { return soundSetting(false); }, 5)) << client.report();
    client.snapshot("sound-off");
    ASSERT_TRUE(client.tap("soundOnOff"));
    ASSERT_TRUE(client.waitFor("sound-on", [&] { return soundSetting(true); }, 5)) << client.report();

    // The inbox, opened from the options, lists the five seeded messages.
    ASSERT_TRUE(client.tap("inboxBtn"));
    auto rows = [&] {
        for (auto& child : client.stage().children())
            if (auto menu = std::dynamic_pointer_cast<pelorax::MessagesMenu>(child))
                return menu->getMessageItems()->getMessages().size();
        return std::size_t { 0 };
    };
    ASSERT_TRUE(client.waitFor("inbox", [&] { return rows() == 5; }, 10)) << client.report();
    client.run(1.5);
    client.snapshot("inbox");
    ASSERT_TRUE(client.tap("closeShopBtn"));
    ASSERT_TRUE(client.waitFor("inbox-closed", [&] { return client.shown("closeShopBtn") == nullptr; }, 5)) << client.report();
    ASSERT_TRUE(client.tap("closeBtn"));
    ASSERT_TRUE(client.waitFor("lobby-again", [&] { return client.shown("playNow") != nullptr; }, 5)) << client.report();
    client.snapshot("lobby-again");
}
