#pragma once
#include "platform/display/MovieClip.h"
#include "platform/net/HttpRequestHandle.h"

#include <string>

namespace pelorax {

// One inbox row: its picture (`imgURL`, loaded from a URL), title (`msgTitle`), text
// (`msgArea`) and the new-mark (`newAlert`).
class MessageBox : public platform::MovieClip {
public:
    MessageBox();

    // Fills the row; a picture that cannot be loaded leaves its place empty.
    void show(const std::string& imageURL, const std::string& title, const std::string& msg, bool isNew);

private:
    platform::HttpRequestHandle m_load;
};

}
