#pragma once

namespace pelorax {

// Binds the system's clip classes to their library symbols, so that a layout that places
// one (the document clip's header, a seat in the table) builds the class, and hands the
// screens the makers of the screens they open on another floor. The binding runs once;
// a maker is set again whenever it is unset.
void registerLibraryClasses();

class NotificationHandler;
// Hands the notification handler the lobby's pop-ups it opens by notification type.
void setNotificationPopUps(NotificationHandler& handler);

}
