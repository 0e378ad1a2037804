#pragma once

namespace pelorax {

// Binds the system's clip classes to their library symbols, so that a layout that places
// one (the document clip's header, a seat in the table) builds the class, and hands the
// screens the makers of the screens they open on another floor. The binding runs once;
// a maker is set again whenever it is unset.
void registerLibraryClasses();

class Game;
// Hands a new registry the lobby's pop-ups that core opens: the buddy pop-ups of the
// notification handler and the server link's confirmation of a sent buddy request.
void hookUpLibraryPopUps(Game& game);

}
