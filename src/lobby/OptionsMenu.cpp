/*
 * Supplies just the symbol name; LobbyPage wires the close button.
 */
#include "lobby/OptionsMenu.h"

namespace pelorax {

OptionsMenu::OptionsMenu()
    : LobbyPage("OptionsMenu")
{
}

}
