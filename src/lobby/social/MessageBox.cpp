/*
 * Fills one inbox row, at once with its texts and new-mark, and later with its picture when the
 * load delivers it.
 */
#include "lobby/social/MessageBox.h"

#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"
#include "platform/net/ImageLoader.h"
#include "platform/text/TextBound.h"

#include <algorithm>

namespace pelorax {

MessageBox::MessageBox()
    : MovieClip("MessageBox")
{
    stop();
}

void MessageBox::show(const std::string& imageURL, const std::string& title, const std::string& msg, bool isNew)
{
    // Only what the boxes show is laid out.
    if (auto field = getChildByName<platform::TextField>("msgTitle"))
        field->setText(platform::TextBound::cut(title, *field));
    if (auto field = getChildByName<platform::TextField>("msgArea"))
        field->setText(platform::TextBound::cut(msg, *field));
    if (auto mark = getChildByName("newAlert"))
        mark->setVisible(isNew);
    auto holder = getChildByName<platform::DisplayObjectContainer>("imgURL");
    // Without a URL no load starts, and the texts are already in place.
    if (!holder || imageURL.empty())
        return;
    // The callback holds the place weakly, so a pending load does not keep a removed row's picture
    // holder alive.
    std::weak_ptr<platform::DisplayObjectContainer> place = holder;
    m_load = platform::ImageLoader::load(imageURL, [place](const std::string&, platform::BitmapDataPtr picture) {
        auto holder = place.lock();
        if (!holder || !picture || picture->width <= 0 || picture->height <= 0)
            return;
        // The picture fits its place, keeping its shape.
        auto box = holder->contentBounds();
        auto bitmap = std::make_shared<platform::Bitmap>(picture);
        // The smaller ratio wins: a 200 by 50 picture in a 100 by 100 place gets min(0.5, 2) = 0.5
        // and shows as 100 by 25.
        if (box.width > 0 && box.height > 0)
            bitmap->setScale(std::min(box.width / picture->width, box.height / picture->height));
        holder->addChild(bitmap);
    });
}

}
