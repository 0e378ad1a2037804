#pragma once
#include "lobby/LobbyPage.h"

namespace pelorax {

// The options page, opened by the lobby's Settings button. Its close button shows the
// lobby again and takes the page off the stage.
class OptionsMenu : public LobbyPage {
public:
    OptionsMenu();
};

}
