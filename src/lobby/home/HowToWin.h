#pragma once
#include "lobby/widgets/LobbyPage.h"

namespace pelorax {

// The rules screen: a full-screen picture of the hand rankings. Its close button shows
// the lobby again and takes the screen off the stage.
class HowToWin : public LobbyPage {
public:
    HowToWin();
};

}
