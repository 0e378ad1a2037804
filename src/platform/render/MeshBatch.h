#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// One vertex of a tessellated drawing, in the drawing's own units. Outlines carry a
// feathered fringe: its inner vertices sit on the outline at half the fill's alpha, its
// outer ones are pushed out by half a device pixel when drawn, with alpha 0. Edges on
// the pixel grid are drawn without it; slanted and curved ones come out smooth.
struct MeshVertex {
    float x { 0 }, y { 0 };
    float nx { 0 }, ny { 0 }; // outward direction of a fringe vertex (miter-scaled)
    float u { 0 }, v { 0 };   // texture position for gradient fills
    std::uint8_t r { 0 }, g { 0 }, b { 0 };
    float a { 1 };
    bool fringe { false };
};

// A feathered strip along one outline edge: two vertices on the edge, two pushed out.
struct FringeQuad {
    int inner0, inner1, outer0, outer1;
};

// Triangles of one fill or stroke, drawn with one texture (a gradient) or none.
struct MeshBatch {
    int gradient { -1 }; // index into the drawing's gradients, or -1 for plain colours
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    std::vector<FringeQuad> fringes;
};

}
