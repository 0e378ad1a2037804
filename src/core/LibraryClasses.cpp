/*
 * Binds the library symbol "Header" to its C++ class, once per run however often it is called.
 */
#include "core/LibraryClasses.h"

#include "core/ui/Header.h"
#include "platform/library/Library.h"

namespace pelorax {

void registerLibraryClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    auto& library = platform::Library::instance();
    library.registerClass<Header>("Header");
}

}
