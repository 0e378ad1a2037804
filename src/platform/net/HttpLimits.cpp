/*
 * Defines the five settings during static initialisation, with the header's constants as their
 * defaults, and builds a set of limits from them on request. Nothing is cached: HttpMulti::start
 * calls current() for each request, so a changed setting reaches the requests started after it and
 * leaves running ones alone.
 */
#include "platform/net/HttpLimits.h"

#include "platform/device/Settings.h"

#include <string>

namespace platform {

namespace {

// The cast to int keeps decimals out of the default text: "45000", where std::to_string of the
// double gives "45000.000000".
const std::string& kTimeSetting = Settings::define("httpTimeLimit", std::to_string(int(HttpLimits::kTimeMillis)),
    "milliseconds an HTTP request may take in all before it fails");
const std::string& kConnectSetting = Settings::define("httpConnectLimit", std::to_string(int(HttpLimits::kConnectMillis)),
    "milliseconds an HTTP request may take to connect before it fails");
const std::string& kLowSpeedSetting = Settings::define("httpLowSpeedLimit", std::to_string(int(HttpLimits::kLowSpeedBytesPerSecond)),
    "bytes per second below which a reply that has begun fails (over httpLowSpeedTime)");
const std::string& kLowSpeedTimeSetting = Settings::define("httpLowSpeedTime", std::to_string(int(HttpLimits::kLowSpeedMillis)),
    "milliseconds a reply may stay below httpLowSpeedLimit");
const std::string& kMaxReplySetting = Settings::define("httpMaxReplyBytes", std::to_string(HttpLimits::kMaxReplyBytes),
    "the largest HTTP reply body taken in, in bytes");

double positive(const std::string& name, double fallback)
{
    // The 0 given as default falls in the range rejected below, so a value of 0 or -5 yields the
    // fallback, while 200 is taken as it is.
    int value = Settings::instance().getInt(name, 0);
    return value > 0 ? value : fallback;
}

}

HttpLimits HttpLimits::current()
{
    HttpLimits limits;
    limits.timeMillis = positive(kTimeSetting, kTimeMillis);
    limits.connectMillis = positive(kConnectSetting, kConnectMillis);
    limits.lowSpeedBytesPerSecond = positive(kLowSpeedSetting, kLowSpeedBytesPerSecond);
    limits.lowSpeedMillis = positive(kLowSpeedTimeSetting, kLowSpeedMillis);
    // The trip through double loses nothing: 4194304 and every int are exact in it, and only
    // positive values reach the unsigned cast.
    limits.maxReplyBytes = static_cast<std::size_t>(positive(kMaxReplySetting, static_cast<double>(kMaxReplyBytes)));
    return limits;
}

}
