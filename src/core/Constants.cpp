/*
 * Registers the addresses, ids and keys that the game can be configured with, and reads them back
 * on request. Each setting is defined once, during static initialisation, with a name, a default
 * and a description; the reference kept from that is the key for later lookups. The accessors ask
 * Settings anew at each call, so values from the file that main loads after these definitions are
 * seen. They are meant for use once main has begun, as the references of this file may not be
 * bound yet during another file's static initialisation.
 */
#include "core/Constants.h"

#include "platform/device/Settings.h"

namespace pelorax {

namespace {

using platform::Settings;

// The first string is the name the setting is looked up under, so changing it cuts off
// configurations that use the old one, whereas the constant's own name matters only in this file.
const std::string& kAppId = Settings::define("facebookAppId", "000000000000", "the Facebook application id (12 digits)");
// A fourth argument is passed here and for PUBLIC_KEY only; the other definitions take define's
// default for it.
const std::string& kClientToken = Settings::define("facebookClientToken", "",
    "the Facebook client token (32 hexadecimal digits); with the application id it signs picture requests", true);
const std::string& kPostLink = Settings::define("facebookPostLink", "https://apps.facebook.com/pelorax/",
    "the address of the game's page on Facebook, the link every share carries");
const std::string& kImageRoot = Settings::define("facebookImageRoot", "https://content.pelorax.example/images/pelorax/",
    "the base address of the image host (flags, wealth items)");
const std::string& kTicketLink = Settings::define("facebookTicketLink", "https://support.pelorax.example/tickets/add/",
    "the support host's ticket form");
const std::string& kReportLink = Settings::define("facebookReportLink", "https://support.pelorax.example/reports/add/",
    "the support host's player-report form");
const std::string& kSupportEmail = Settings::define("supportEmail", "support@pelorax.example",
    "the player-support mail address that the options' help page writes to");
const std::string& kPrivacyLink = Settings::define("privacyPolicyLink", "https://www.pelorax.example/legal/privacy.pdf",
    "the privacy policy document (PDF)");
const std::string& kTermsLink = Settings::define("termsOfServiceLink", "https://www.pelorax.example/legal/terms.pdf",
    "the terms of service document (PDF)");
const std::string& kFirstGameLink = Settings::define("firstGameLink", "https://games.pelorax.example/omaha/",
    "the page of the first game the other-games carousel advertises");
const std::string& kSecondGameLink = Settings::define("secondGameLink", "https://games.pelorax.example/sit-and-go/",
    "the page of the second game the other-games carousel advertises");
// A bare host, with an optional port, unlike the full addresses above: a value with a scheme in
// front does not fit this setting.
const std::string& kAchievementTexts = Settings::define("achievementTextsHost", "cdn.pelorax.example",
    "the content-delivery host of the achievement texts (host or host:port, plain HTTP)");
const std::string& kPublicKey = Settings::define("PUBLIC_KEY", "",
    "the billing public key: Base64 of the store's RSA public key (DER SubjectPublicKeyInfo)", true);

}

// Returned by value, so a caller's string stays as it was if the setting changes later; a caller
// that wants the current value has to ask again.
std::string Constants::facebookAppId() { return Settings::instance().get(kAppId); }
std::string Constants::facebookClientToken() { return Settings::instance().get(kClientToken); }
std::string Constants::facebookPostLink() { return Settings::instance().get(kPostLink); }
std::string Constants::facebookImageRoot() { return Settings::instance().get(kImageRoot); }
std::string Constants::facebookTicketLink() { return Settings::instance().get(kTicketLink); }
std::string Constants::facebookReportLink() { return Settings::instance().get(kReportLink); }
std::string Constants::supportEmail() { return Settings::instance().get(kSupportEmail); }
std::string Constants::privacyPolicyLink() { return Settings::instance().get(kPrivacyLink); }
std::string Constants::termsOfServiceLink() { return Settings::instance().get(kTermsLink); }
std::string Constants::firstGameLink() { return Settings::instance().get(kFirstGameLink); }
std::string Constants::secondGameLink() { return Settings::instance().get(kSecondGameLink); }
std::string Constants::achievementTextsHost() { return Settings::instance().get(kAchievementTexts); }
std::string Constants::PUBLIC_KEY() { return Settings::instance().get(kPublicKey); }

}
