#pragma once

namespace pelorax {

// Binds the system's clip classes to their library symbols, so that a layout that places
// one (the document clip's header, a seat in the table) builds the class. Runs once.
void registerLibraryClasses();

}
