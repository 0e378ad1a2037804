#pragma once
#include "platform/display/BitmapData.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Tessellator.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

namespace platform {

// What the renderer keeps between frames: the triangles of each drawing (until its
// Graphics changes), a texture per picture, per drawn text and per gradient ramp.
// Entries not used for a while are dropped at the end of a frame.
class RenderCache {
public:
    struct Text {
        RenderTexture texture;
        std::uint64_t lastUsed { 0 };
    };

    // A drawing's triangles, and the same triangles as last placed on the output: while
    // an object keeps its place and colour, its vertices are not worked out again.
    struct Placed {
        bool valid { false };
        Matrix matrix;
        ColorTransform color;
        bool maskMode { false };
        std::vector<std::vector<SDL_Vertex>> vertices; // per batch
        std::vector<std::vector<int>> indices;
    };
    struct Drawing {
        GraphicsMesh mesh;
        Placed placed;
    };

    explicit RenderCache(RenderBackend& backend);
    ~RenderCache();
    RenderCache(const RenderCache&) = delete;
    RenderCache& operator=(const RenderCache&) = delete;

    // The triangles of an object's drawing at a level of detail fit for `scale` output
    // pixels per unit, rebuilt when its Graphics changes or the scale moves a lot.
    Drawing& mesh(const DisplayObject& owner, const Graphics& graphics, double scale);
    // White glyphs of a text at a pixel size (colour comes from the vertices).
    const Text* text(const std::string& utf8, int size, bool bold);
    // A picture's texture; with a colour transform that shifts colours, a tinted copy.
    RenderTexture picture(const BitmapDataPtr& data, const ColorTransform* tint);
    // The ramp of a gradient (256 x 4 for linear, 256 x 256 for radial).
    RenderTexture gradient(const GradientFill& gradient, const ColorTransform* tint);

    void endFrame();
    std::uint64_t frame() const { return m_frame; }
    std::size_t textCount() const { return m_texts.size(); }
    std::size_t meshCount() const { return m_meshes.size(); }

private:
    struct Mesh {
        std::weak_ptr<const DisplayObject> owner;
        const Graphics* graphics { nullptr };
        std::uint64_t version { 0 };
        int detail { 0 };
        Drawing drawing;
        std::uint64_t lastUsed { 0 };
    };
    struct PictureEntry {
        std::weak_ptr<const BitmapData> data;
        RenderTexture texture;
        std::uint64_t lastUsed { 0 };
    };
    struct Ramp {
        RenderTexture texture;
        std::uint64_t lastUsed { 0 };
    };
    RenderTexture upload(const BitmapData& data, const ColorTransform* tint);

    RenderBackend& m_backend;
    std::uint64_t m_frame { 1 };
    std::unordered_map<const DisplayObject*, Mesh> m_meshes;
    std::map<std::tuple<std::string, int, bool>, Text> m_texts;
    std::map<std::pair<const BitmapData*, std::string>, PictureEntry> m_pictures;
    std::map<std::string, Ramp> m_ramps;
};

}
