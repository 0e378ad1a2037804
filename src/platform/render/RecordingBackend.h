#pragma once
#include "platform/render/LayerPixels.h"
#include "platform/render/SoftwareBackend.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Records what a frame draws on the output instead of drawing it, compares it with what
// the last frame drew, and draws on the software target only where the two differ: the
// pixels elsewhere are the last frame's and stay. Each recorded drawing is known by a
// hash of everything it draws with (vertices, texture, clip); a drawing found in both
// frames, in the same order among the others found in both, draws the same pixels, so
// only the places of the others are drawn again, with every drawing that touches them.
// Layers (subtrees drawn on their own for masks and filters) go to the target at once:
// the frame needs their pixels to be made.
class RecordingBackend : public RenderBackend {
public:
    explicit RecordingBackend(SoftwareBackend& target);

    void targetSize(int& width, int& height) override;
    void clear(std::uint32_t argb) override;
    void fillRect(const SDL_FRect& rect, SDL_Color color) override;
    void setClip(const SDL_Rect* rect) override;
    void drawTriangles(const RenderTexture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount) override;
    bool beginLayer(int width, int height) override;
    void endLayer(LayerPixels& out) override;
    void drawPixels(const LayerPixels& pixels, int x, int y) override;
    RenderTexture createTexture(int width, int height, const std::uint32_t* argb) override;
    void destroyTexture(RenderTexture& texture) override;
    void setSmooth(const RenderTexture& texture, bool smooth) override;
    // Every text, picture and drawing is a drawing of its own, so that a change to one
    // redraws only its place.
    bool separateDraws() const override { return true; }

    // Starts recording a frame.
    void beginFrame();
    // Draws the recorded frame where it differs from the last (all of it when `whole`,
    // or when there is no last frame) and returns the rectangles of output pixels drawn
    // again: disjoint, empty when the frame is the last one's.
    const std::vector<SDL_Rect>& endFrame(bool whole = false);

private:
    enum class Kind : std::uint8_t { Clear, Fill, Triangles, Pixels };
    struct Command {
        Kind kind { Kind::Fill };
        bool smooth { false };
        SDL_Rect clip {};
        SDL_Rect bounds {}; // the output pixels it may touch
        std::uint64_t hash { 0 };
        std::uint32_t argb { 0 };
        SDL_FRect rect {};
        SDL_Color color {};
        std::shared_ptr<SoftwareTexture> texture;
        std::size_t firstVertex { 0 }, vertexCount { 0 }, firstIndex { 0 }, indexCount { 0 };
        int x { 0 }, y { 0 };
        std::size_t layer { 0 };
    };
    struct Mark {
        std::uint64_t hash;
        SDL_Rect bounds;
    };

    void record(Command command);
    void damage(const SDL_Rect& r);
    void collectDamage();
    void tileRects();
    void replay(const Command& command, const SDL_Rect& limit);

    SoftwareBackend& m_target;
    int m_depth { 0 }; // layers open
    int m_width { 0 };
    int m_height { 0 };
    SDL_Rect m_clip {};
    std::vector<Command> m_commands;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<LayerPixels> m_layers;
    std::vector<Mark> m_last;
    bool m_haveLast { false };
    int m_lastWidth { 0 };
    int m_lastHeight { 0 };
    // Damage in tiles of kTile x kTile pixels, then as disjoint rectangles.
    std::vector<std::uint8_t> m_tiles;
    int m_tilesX { 0 };
    int m_tilesY { 0 };
    std::vector<SDL_Rect> m_rects;
};

}
