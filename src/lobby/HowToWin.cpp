/*
 * Supplies just the symbol name; LobbyPage wires the close button.
 */
#include "lobby/HowToWin.h"

namespace pelorax {

HowToWin::HowToWin()
    : LobbyPage("HowToWin")
{
}

}
