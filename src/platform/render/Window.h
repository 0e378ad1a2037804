#pragma once
#include "platform/display/Stage.h"
#include "platform/events/Subscription.h"
#include "platform/render/DialogLayer.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Renderer.h"

#include <SDL2/SDL_events.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace platform {

class PartialCanvas;

// The client's window: an SDL window (or, headless, pixels in memory of the same size)
// that shows the stage letterboxed and feeds it input. Mouse and touch become the
// stage's pointer in stage units, keys become key codes (Escape is the back key, F1 the
// menu key, F3 the search key), typed text goes to the focused field, the wheel to the
// object under the pointer. Open dialogs are drawn over the stage and take input first.
// In the loop's render phase it draws a frame when anything shown changed since the
// last one (the stage, a dialog, the window's size); a still screen draws nothing.
// On a graphics card the stage is drawn with SDL's geometry; where the renderer is not
// accelerated (SDL's software renderer, OpenGL on a software rasterizer) it is drawn
// with our own rasterizer into memory, as headless, only where it changed, and shown through
// one streaming texture. The windowRenderer setting forces either way.
class Window {
public:
    struct Options {
        int width { 1136 };
        int height { 640 };
        bool headless { false };
        std::string title { "Pelorax" };
        std::uint32_t background { 0x0B5D3B };
        // The screen the stage reports (--screen); by default the output's size.
        std::optional<std::pair<int, int>> screenSize;
    };

    Window(std::shared_ptr<Stage> stage, Options options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False when neither the window nor its renderer could be made; error() says why.
    bool valid() const { return m_renderer != nullptr; }
    const std::string& error() const { return m_error; }
    bool headless() const { return m_window == nullptr; }

    // What the program hears from the window. A device key (back, menu, search) is given
    // to the stage first; the hook learns whether any listener prevented its default.
    std::function<void()> onActivate;
    std::function<void()> onDeactivate;
    std::function<void()> onClose;
    std::function<void(unsigned keyCode, bool notPrevented)> onDeviceKey;

    // The screen size the stage reports as full screen (and the main screen's resolution
    // follows the output only without one).
    void setScreenSize(std::optional<std::pair<int, int>> size);

    void handleEvent(const SDL_Event& event);
    // Reads every waiting SDL event (the loop does this each turn).
    void pumpEvents();
    // Draws a frame now and shows it.
    void render();
    // Frames drawn so far (a still screen adds none).
    std::uint64_t framesDrawn() const { return m_framesDrawn; }
    // Whether the window draws with our own rasterizer (always so headless).
    bool softwareDrawing() const { return m_partial != nullptr; }
    // Writes the last drawn frame as a PNG.
    bool saveSnapshot(const std::string& path);

    Letterbox letterbox() const { return m_box; }
    Renderer& renderer() { return *m_renderer; }
    DialogLayer& dialogs() { return m_dialogs; }
    int outputWidth() const { return m_outputWidth; }
    int outputHeight() const { return m_outputHeight; }

private:
    void onFrame();
    void draw();
    bool openSoftwareDrawing();
    void present(const std::vector<SDL_Rect>& changed);
    void updateSize();
    Point toStage(double windowX, double windowY) const;
    void pointer(int phase, Point stagePoint);

    std::shared_ptr<Stage> m_stage;
    Options m_options;
    std::string m_error;
    SDL_Window* m_window { nullptr };
    SDL_Renderer* m_sdl { nullptr };
    std::unique_ptr<PartialCanvas> m_partial;
    SDL_Texture* m_stream { nullptr };
    bool m_keepsFrame { false };         // the window keeps what was last shown
    std::uint64_t m_canvases { 0 };      // canvases made (one a size)
    std::uint64_t m_presentedCanvas { 0 }; // the one whose frame the window shows
    Renderer* m_renderer { nullptr };
    std::unique_ptr<RenderBackend> m_backend;
    std::unique_ptr<Renderer> m_ownRenderer;
    DialogLayer m_dialogs;
    Letterbox m_box;
    int m_outputWidth { 0 };
    int m_outputHeight { 0 };
    std::optional<std::pair<int, int>> m_screenSize;
    std::optional<SDL_FingerID> m_finger;
    Point m_lastPointer;
    bool m_videoInitialised { false };
    // What the last frame drawn showed.
    std::uint64_t m_framesDrawn { 0 };
    std::uint64_t m_drawnRevision { 0 };
    std::uint64_t m_drawnDialogs { 0 };
    Letterbox m_drawnBox;
    int m_drawnWidth { 0 };
    int m_drawnHeight { 0 };
    bool m_exposed { false };
    Subscription m_poller;
    Subscription m_frame;
};

}
