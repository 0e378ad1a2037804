#pragma once
#include "platform/display/MovieClip.h"

#include <array>
#include <string_view>
#include <vector>

namespace pelorax {

// The options' images page: the local player's avatar, a switch between his Facebook
// photo (off) and a drawn character (on), and the grid of the twelve characters, each
// button named after the character it shows. Every choice goes to the server through
// the local player's setImage, which also redraws every avatar bound to him.
class OptionsAvatar : public platform::MovieClip {
public:
    static constexpr std::array<std::string_view, 12> kCharacters { "female0", "female1", "female2", "female3", "female4",
        "female5", "male0", "male1", "male2", "male3", "male4", "male5" };
    // The character the switch picks when turned on.
    static constexpr std::string_view kDefaultCharacter = "male3";

    OptionsAvatar();

private:
    void onPlayerOnOff(bool on);
    static void setImage(std::string_view name);

    std::vector<platform::Subscription> m_subscriptions;
};

}
