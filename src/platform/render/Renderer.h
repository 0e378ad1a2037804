#pragma once
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/render/LayerPixels.h"
#include "platform/render/Letterbox.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderCache.h"

#include <SDL2/SDL_render.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

class Bitmap;
class Graphics;
class TextField;

// Draws the display tree through a backend: SDL_RenderGeometry on a window's renderer,
// or the software rasterizer into memory. Vector drawings become cached triangles;
// pictures and texts become cached textures. Alpha and colour transforms concatenate down the tree;
// rectangular masks become clip rectangles, other masks and filters are drawn through a
// layer: the subtree is drawn into a texture, read back, masked and filtered on the
// CPU, and drawn. rotationY is exact: vertices go through each object's projection.
class Renderer {
public:
    struct Stats {
        std::size_t triangles { 0 };
        std::size_t drawCalls { 0 };
        std::size_t layers { 0 };
    };

    explicit Renderer(RenderBackend& backend);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderBackend& backend() { return m_backend; }
    RenderCache& cache() { return m_cache; }

    // Clears the output to black, fills the stage's visible area with `background`
    // (0xRRGGBB) and draws the stage inside it.
    void drawStage(const Stage& stage, const Letterbox& box, std::uint32_t background);
    // Draws `root` and everything below it; `view` maps the space the root sits in (stage
    // space) to output pixels.
    void draw(const DisplayObject& root, const Matrix& view);
    // Fills output pixels with a colour (0xRRGGBB).
    void fillRect(const Rectangle& devicePixels, std::uint32_t rgb, double alpha = 1.0);
    // Limits what follows to a rectangle of output pixels, until popClip.
    void pushClip(const Rectangle& devicePixels);
    void popClip();

    // Hands the queued triangles to SDL (before reading pixels or presenting).
    void flush();
    // Ends a frame: counts are kept for stats(), caches drop what went unused.
    void endFrame();
    const Stats& stats() const { return m_lastStats; }
    // Subtrees kept as bitmaps (cacheAsBitmap, filtered or softly masked objects).
    std::size_t cachedBitmaps() const { return m_bitmaps.size(); }

private:
    struct Context {
        Matrix matrix;                         // local space to output pixels, without rotationY
        Matrix view;                           // stage space to output pixels
        const DisplayObject* object { nullptr }; // whose local space this is
        bool projective { false };             // a rotationY above: map points through the tree
        bool maskMode { false };               // drawing a mask's coverage
        ColorTransform color;
        // Under one turned object (and no other): local space to the turned object's,
        // its turn, and its parent's space to output pixels.
        bool oneTurn { false };
        Matrix toTurned;
        DisplayObject::Turn turn;
        Matrix aboveTurn;
        Point map(Point p) const
        {
            if (!projective || !object)
                return matrix.apply(p);
            if (oneTurn)
                return aboveTurn.apply(turn.apply(toTurned.apply(p)));
            return view.apply(object->localToGlobal(p));
        }
        double scale() const;
    };

    Context contextFor(const DisplayObject* parent, const Matrix& view) const;
    Context childContext(const Context& parent, const DisplayObject& child) const;
    void drawNode(const DisplayObject& object, const Context& parent);
    void drawContent(const DisplayObject& object, const Context& context);
    void drawLayer(const DisplayObject& object, const Context& context, const DisplayObject* mask);
    // Where an object's layer lies on the output (filter padding and mask included, not
    // cut to the output); nothing when it cannot be worked out.
    std::optional<Rectangle> layerBounds(const DisplayObject& object, const Context& context, const DisplayObject* mask,
        double viewScale) const;
    // Draws an object on its own into `area` of the output: masked, filtered and coloured,
    // straight alpha. False when the layer could not be made.
    bool renderLayer(const DisplayObject& object, const Context& context, const DisplayObject* mask, const SDL_Rect& area,
        double viewScale, LayerPixels& out);
    // An object with cacheAsBitmap, filters or a soft mask: its subtree drawn once into a
    // texture (masked, filtered, coloured) and reused while its place, colour and content
    // stay the same. False when it cannot be cached here.
    bool drawCached(const DisplayObject& object, const Context& context, const DisplayObject* mask = nullptr);
    // Changes whenever anything drawn in the subtree may have changed; with ownPlace false
    // the object's own translation is left out (its place is the caller's business).
    static std::uint64_t subtreeSignature(const DisplayObject& object, bool ownPlace = true);
    void drawGraphics(const DisplayObject& owner, const Graphics& graphics, const Context& context);
    void drawBitmap(const Bitmap& bitmap, const Context& context);
    void drawTextField(const TextField& field, const Context& context);
    void drawText(const std::string& text, int size, bool bold, std::uint32_t rgb, double alpha, double x, double baseline,
        const Rectangle& box, const Context& context);
    void solidRect(const Rectangle& local, std::uint32_t rgb, double alpha, const Context& context);
    void texturedRect(const RenderTexture& texture, const Rectangle& local, const Rectangle& uv, SDL_Color color, const Context& context);
    std::optional<Rectangle> maskClip(const DisplayObject& mask, const Matrix& view) const;
    SDL_Color vertexColor(std::uint32_t rgb, double alpha, const Context& context) const;

    void add(const RenderTexture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount);
    // Whether a box of the context's local space lies wholly outside the clip (never under
    // a rotation about the vertical axis, whose mapping is not a matrix).
    bool outsideClip(const Rectangle& local, const Context& c) const;
    bool clipEmpty() const { return !m_clips.empty() && (m_clips.back().w <= 0 || m_clips.back().h <= 0); }
    void applyClip();

    struct CachedBitmap {
        std::weak_ptr<const DisplayObject> owner;
        std::uint64_t signature { 0 };       // what it draws, its place aside
        std::uint64_t placedSignature { 0 }; // and its place
        Point origin;                        // the translation it was drawn at
        bool movable { false };
        SDL_Rect area {};
        RenderTexture texture;
        bool empty { false }; // nothing of it on the output
        // What the last frames showed of it: how often in a row it changed, or stayed.
        bool seen { false };
        std::uint64_t seenFrame { 0 };
        std::uint64_t seenSignature { 0 };
        std::uint64_t seenPlaced { 0 };
        int busy { 0 };
        int calm { 0 };
        std::uint64_t lastUsed { 0 };
    };

    RenderBackend& m_backend;
    RenderCache m_cache;
    bool m_separateDraws;
    std::unordered_map<const DisplayObject*, CachedBitmap> m_bitmaps;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    RenderTexture m_batchTexture;
    bool m_batchTextured { false };
    std::vector<SDL_Rect> m_clips;
    std::vector<SDL_Vertex> m_scratch;
    std::vector<int> m_scratchIndices;
    int m_outputWidth { 0 };
    int m_outputHeight { 0 };
    // While set, what is drawn lies under this opaque cover of the output and is skipped
    // (its ancestors are gone through to reach it).
    const DisplayObject* m_cover { nullptr };
    std::vector<const DisplayObject*> m_coverAncestors;
    Stats m_stats;
    Stats m_lastStats;
};

}
