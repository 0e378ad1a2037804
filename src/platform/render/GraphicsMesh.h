#pragma once
#include "platform/display/Graphics.h"
#include "platform/render/MeshBatch.h"

#include <vector>

namespace platform {

// A Graphics drawing cut into triangles, in drawing order. Plain colours share batches;
// each gradient fill gets a batch of its own, textured by the gradient's ramp.
struct GraphicsMesh {
    std::vector<MeshBatch> batches;
    std::vector<GradientFill> gradients;
};

}
