#pragma once
#include "platform/display/Geometry.h"

#include <algorithm>

namespace platform {

// How the stage sits in an output of some pixel size: scaled to fit whole, centred, and
// on a wide output showing up to `maxWidth` stage units across (the margins beside the
// 960-unit stage). Everything outside the visible area is a black bar.
struct Letterbox {
    Matrix view;          // stage units to output pixels
    Rectangle visible;    // the visible area in stage units
    Rectangle device;     // the same area in output pixels
    double scale { 1 };

    static Letterbox fit(int outWidth, int outHeight, double stageWidth = 960, double stageHeight = 640, double maxWidth = 1136)
    {
        Letterbox box;
        double w = std::max(1, outWidth), h = std::max(1, outHeight);
        box.scale = std::min(w / stageWidth, h / stageHeight);
        double visW = std::min(w / box.scale, std::max(maxWidth, stageWidth));
        double visH = stageHeight;
        box.visible = { (stageWidth - visW) / 2, (stageHeight - visH) / 2, visW, visH };
        double ox = w / 2 - box.scale * stageWidth / 2, oy = h / 2 - box.scale * stageHeight / 2;
        box.view = Matrix::translation(ox, oy) * Matrix::scaling(box.scale, box.scale);
        box.device = transformBounds(box.view, box.visible);
        return box;
    }
    Point toStage(Point devicePoint) const { return view.inverted().apply(devicePoint); }
};

}
