/*
 * Pins down the values that other code takes from Constants and Action. Service addresses and the
 * client token are read through the settings object, where an override replaces the default; the
 * rest are fixed and compared directly.
 */
#include "core/Action.h"
#include "core/Constants.h"

#include "platform/device/Settings.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

using namespace pelorax;

TEST(Constants, ServiceAddressesAreSettingsWithCompiledDefaults)
{
    auto& settings = platform::Settings::instance();
    // The settings object is shared by the whole process, so overrides are cleared here and again
    // at the end to keep them out of other tests.
    settings.reset();
    EXPECT_TRUE(Constants::facebookImageRoot().ends_with("/images/pelorax/"));
    EXPECT_TRUE(Constants::facebookTicketLink().ends_with("/tickets/add/"));
    EXPECT_TRUE(Constants::facebookReportLink().ends_with("/reports/add/"));
    EXPECT_EQ(Constants::facebookAppId().size(), 12u);

    settings.setOverride("facebookImageRoot", "https://content.test/images/pelorax/");
    EXPECT_EQ(Constants::facebookImageRoot(), "https://content.test/images/pelorax/");

    // The client token is secret: once in force, no log line shows it.
    const std::string token = "0123456789abcdef0123456789abcdef";
    settings.setOverride("facebookClientToken", token);
    EXPECT_EQ(Constants::facebookClientToken(), token);
    // The whole token must not survive redaction, here with other text in front of it.
    EXPECT_EQ(platform::Log::redact("token " + token).find(token), std::string::npos);
    settings.reset();
}

TEST(Constants, FixedValuesOthersRelyOn)
{
    EXPECT_EQ(Constants::holdemRoom, "holdem");
    EXPECT_EQ(Constants::vipRoom, "vip");
    EXPECT_EQ(Constants::privateRoom, "private");
    EXPECT_EQ(Constants::tournamentRoom, "tournament");
    EXPECT_EQ(Constants::adminName, "ADMIN");
    EXPECT_EQ(Constants::dealerAreaLines, 100);
    EXPECT_EQ(Constants::messageAreaLines, 100);
    // About 1.347. Were both widths integers, the division would give 1 and fail here.
    EXPECT_DOUBLE_EQ(Constants::iPad2Width / Constants::facebookWebWidth, 1024.0 / 760.0);
    EXPECT_EQ(Action::ALLIN, "ALLIN");
    EXPECT_EQ(Action::RERAISE, "RERAISE");
}
