/*
 * Only names the symbol to LobbyPage and adds nothing else.
 */
#include "lobby/home/HowToWin.h"

namespace pelorax {

HowToWin::HowToWin()
    : LobbyPage("HowToWin")
{
}

}
