/*
 * Masking replaces token and password values in a JSON message, nested ones included, leaves other
 * fields alone, and also makes the log mask the longer secrets it met.
 */
#include "core/server/ReplyFields.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

using namespace pelorax;

TEST(ReplyFields, TracedMessagesShowNoTokenOrPasswordEvenAShortOne)
{
    auto message = nlohmann::json::parse(R"({"eventName":"SeatPlayer","authToken":"tok-123456","password":"abc",
        "players":[{"token":"inner-secret"}],"buyInAmount":"100"})");
    ReplyFields::maskSecrets(message);
    auto shown = message.dump();
    // The closing quote ties "abc" to the end of a JSON string.
    for (auto* secret : { "tok-123456", "abc\"", "inner-secret" })
        EXPECT_EQ(shown.find(secret), std::string::npos) << secret;
    EXPECT_EQ(message["buyInAmount"], "100");
    EXPECT_EQ(message["password"], "***");
    // The log masks the long ones from now on as well.
    EXPECT_EQ(platform::Log::redact("sent tok-123456"), "sent ***");
}
