#pragma once
#include <string>
#include <string_view>

namespace pelorax {

// The client's fixed values. Durations are seconds of one property tween.
class Constants {
public:
    static constexpr double dealerChipSpeed = 0.4;
    static constexpr double dealFoldSpeed = 0.25;
    static constexpr double communityScaleSpeed = 0.55;
    static constexpr double rotSpd = 0.55;
    static constexpr double flopRotSpd = 0.2;
    static constexpr double alpSpd = 0.2;
    static constexpr double chipFadeSpeed = 0.2;
    static constexpr double chipPlaceSpeed = 0.3;
    static constexpr double chipPotSpeed = 0.7;
    static constexpr double chipWinSpeed = 0.9;
    static constexpr double chipStackSpeed = 0.3;
    static constexpr double chipSpeed = 0.4;
    static constexpr double gridSpd = 0.35;
    static constexpr double dropDownSpd = 0.6;
    // Pixels per second: a ticker slide lasts its text's width / tickerSpd seconds.
    static constexpr double tickerSpd = 70;

    // The most lines the dealer log and the table chat keep.
    static constexpr int dealerAreaLines = 100;
    static constexpr int messageAreaLines = 100;

    // Reference screen widths; the mini profile is scaled by iPad2Width / facebookWebWidth.
    static constexpr double facebookWebWidth = 760;
    static constexpr double iPad2Width = 1024;
    static constexpr double iPhoneWidth = 960;
    static constexpr double popupBoxX = 3.35;
    static constexpr double popupBoxY = 898;

    // Room types, as the registry holds the current one. Nothing sets tournamentRoom.
    static constexpr std::string_view holdemRoom = "holdem";
    static constexpr std::string_view vipRoom = "vip";
    static constexpr std::string_view privateRoom = "private";
    static constexpr std::string_view tournamentRoom = "tournament";

    static constexpr std::string_view gameName = "Pelorax Poker";
    // The name shown for chat lines from the server.
    static constexpr std::string_view adminName = "ADMIN";
    // The game id the support and report forms send.
    static constexpr int adminGameId = 1;
    // The device kind sent with the install-reward request.
    static constexpr std::string_view mobileDeviceInstall = "4";

    // Outside services: settings of the deployment (compiled default, settings file,
    // environment), read at each call. The client token and the billing key are secret
    // settings: their values are masked in every log line.
    static std::string facebookAppId();
    static std::string facebookClientToken();
    static std::string facebookPostLink();
    // Ends in "/images/pelorax/"; flags are "flags/" + code + ".png" below it.
    static std::string facebookImageRoot();
    static std::string facebookTicketLink();
    static std::string facebookReportLink();
    // The player-support mail address and the two legal documents the options offer.
    static std::string supportEmail();
    static std::string privacyPolicyLink();
    static std::string termsOfServiceLink();
    // The pages of the two other games the lobby's carousel advertises.
    static std::string firstGameLink();
    static std::string secondGameLink();
    // The host (and port) that serves the achievement texts over plain HTTP.
    static std::string achievementTextsHost();
    static std::string PUBLIC_KEY();
};

}
