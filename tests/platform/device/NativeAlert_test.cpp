#include "platform/device/NativeAlert.h"
#include "support/DeviceAlertRecorder.h"

#include <gtest/gtest.h>

using platform::Dialog;
using platform::NativeAlert;

TEST(NativeAlert, AlertsAreAnsweredInTheOrderTheyOpened)
{
    test::DeviceAlertRecorder alerts;
    std::vector<std::string> answers;
    NativeAlert::show("Friends Permission", "We need friends permission to display list of friends that are using this app.", { "OK", "Cancel" },
        [&](std::size_t index, const std::string& label) {
            answers.push_back(std::to_string(index) + ":" + label);
            // An answer may open the next alert.
            NativeAlert::show("Success", "Friends invited!");
        });
    NativeAlert::show("Sorry!", "You have timed out of your game.");

    EXPECT_EQ(alerts.open(), (std::vector<std::string> { "Friends Permission / We need friends permission to display list of friends that are using this app. [OK, Cancel]",
                                 "Sorry! / You have timed out of your game. [OK]" }));
    EXPECT_EQ(Dialog::current()->title(), "Friends Permission");

    EXPECT_FALSE(alerts.press("Sorry!", "Cancel")); // no such button
    EXPECT_TRUE(alerts.press("Friends Permission", "Cancel"));
    EXPECT_EQ(answers, std::vector<std::string> { "1:Cancel" });
    EXPECT_EQ(Dialog::current()->title(), "Sorry!");
    EXPECT_EQ(alerts.count(), 2u);

    auto sorry = alerts.find("Sorry!");
    sorry->press(std::size_t { 0 });
    sorry->press(std::size_t { 0 }); // a closed alert takes no more presses
    EXPECT_EQ(alerts.open(), std::vector<std::string> { "Success / Friends invited! [OK]" });
}
