/*
 * Runs one SDL window, or a canvas in memory when headless, that shows a stage and turns SDL
 * events into stage or dialog input. The constructor settles how to draw: through SdlBackend
 * straight onto the SDL renderer, or into a PartialCanvas whose changed rectangles go to a
 * streaming texture. From then on m_renderer points at whichever Renderer is in use, and null
 * means nothing can be drawn. Each frame goes from onFrame() through updateSize() and draw() to
 * the screen, with present() as the last step when there is a canvas. The m_drawn fields record
 * what the last frame showed, so that an unchanged one is skipped.
 */
#include "platform/render/Window.h"

#include "platform/device/Screen.h"
#include "platform/device/Settings.h"
#include "platform/display/MouseEvent.h"
#include "platform/log/Log.h"
#include "platform/render/PartialCanvas.h"
#include "platform/render/SdlBackend.h"
#include "platform/time/Loop.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

const std::string& kWindowRenderer = Settings::define("windowRenderer", "auto",
    "how the window draws: auto (our own rasterizer where the window's renderer is not accelerated), software, or gpu");

// OpenGL drivers that draw on the processor.
bool softwareRasterizer(std::string name)
{
    // The name is a copy, so it can be lowered in place. The lambda takes unsigned char because
    // std::tolower is undefined for negative values, which a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // Matched anywhere in the name, since drivers add details around it: "llvmpipe (LLVM, 256
    // bits)" counts as software.
    for (const char* known : { "llvmpipe", "softpipe", "software rasterizer", "swrast", "swr", "gdi generic", "lavapipe" })
        if (name.find(known) != std::string::npos)
            return true;
    return false;
}

// Whether the renderer draws on a graphics card, and what it is (for the log).
bool accelerated(SDL_Renderer* sdl, std::string& about)
{
    // On failure about stays as the caller gave it, and the renderer counts as not accelerated.
    SDL_RendererInfo info {};
    if (SDL_GetRendererInfo(sdl, &info) != 0)
        return false;
    about = info.name ? info.name : "?";
    if ((info.flags & SDL_RENDERER_SOFTWARE) || about == "software")
        return false;
    // The prefix test takes in "opengl" as well as "opengles2". SDL reports both as accelerated
    // even when the driver behind them runs on the processor, so the driver itself is asked for
    // its name.
    if (about.rfind("opengl", 0) == 0 && SDL_GL_GetCurrentContext()) {
        // The renderer's context is current once it is made.
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (auto* name = getString(kGlRenderer)) {
                about += std::string(" on ") + reinterpret_cast<const char*>(name);
                return !softwareRasterizer(reinterpret_cast<const char*>(name));
            }
    }
    // Reached by renderers other than OpenGL, and by OpenGL when the driver's name cannot be read:
    // both are taken at SDL's word.
    return true;
}

bool savePixels(const PixelImage& image, const std::string& path)
{
    // The surface borrows the image's pixels instead of copying them, so the image has to outlive
    // it; SDL only takes a non-const pointer, hence the cast. The row length is in bytes, four to
    // a pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.argb.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok)
        Log::error("render: cannot write " + path + ": " + IMG_GetError());
    if (surface)
        SDL_FreeSurface(surface);
    return ok;
}

// Passed to pointer() as a plain int, because the header declares that parameter without knowing
// this enum.
enum Phase { Down, Move, Up };

// Maps an SDL key to the stage's key code; 0 means the key has none, and handleEvent() then drops
// the event. Letters give their capital whatever the shift state: SDLK_c is 'A' + 2, or 67.
unsigned keyCodeOf(SDL_Keycode sym)
{
    if (sym >= SDLK_a && sym <= SDLK_z)
        return unsigned('A' + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return unsigned(sym);
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Keyboard::ENTER;
    case SDLK_BACKSPACE: return Keyboard::BACKSPACE;
    case SDLK_TAB: return Keyboard::TAB;
    case SDLK_SPACE: return Keyboard::SPACE;
    case SDLK_LEFT: return Keyboard::LEFT;
    case SDLK_RIGHT: return Keyboard::RIGHT;
    case SDLK_UP: return Keyboard::UP;
    case SDLK_DOWN: return Keyboard::DOWN;
    case SDLK_DELETE: return Keyboard::DELETE;
    case SDLK_HOME: return Keyboard::HOME;
    case SDLK_END: return Keyboard::END;
    case SDLK_ESCAPE: return Keyboard::BACK; // the device's back key
    case SDLK_F1: return Keyboard::MENU;
    case SDLK_F3: return Keyboard::SEARCH;
    default: break;
    }
    // Remaining printable ASCII keys, such as punctuation, keep their own character value as the
    // code.
    if (sym > 32 && sym < 127)
        return unsigned(sym);
    return 0;
}

// The character that goes with a key event, 0 when there is none. Shift changes letters only;
// typed text reaches the stage separately, through SDL_TEXTINPUT.
unsigned charCodeOf(SDL_Keycode sym, bool shift)
{
    if (sym >= SDLK_a && sym <= SDLK_z)
        return unsigned(shift ? 'A' + (sym - SDLK_a) : sym);
    if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)
        return 13;
    if (sym >= 32 && sym < 127)
        return unsigned(sym);
    return 0;
}

bool isDeviceKey(unsigned code) { return code == Keyboard::BACK || code == Keyboard::MENU || code == Keyboard::SEARCH; }

}

// Any early return leaves m_renderer null and m_error set, so valid() is false and nothing is
// hooked to the loop.
Window::Window(std::shared_ptr<Stage> stage, Options options)
    : m_stage(std::move(stage))
    , m_options(std::move(options))
    , m_screenSize(m_options.screenSize)
{
    // A zero or negative size becomes 1, so neither the canvas nor the window is asked for an
    // empty area.
    m_options.width = std::clamp(m_options.width, 1, 16384);
    m_options.height = std::clamp(m_options.height, 1, 16384);
    if (m_options.headless) {
        // Drawn in memory, again only where a frame changed.
        m_partial = std::make_unique<PartialCanvas>(m_options.width, m_options.height);
        ++m_canvases;
        m_renderer = &m_partial->renderer();
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            m_error = std::string("cannot open a window: ") + SDL_GetError();
            return;
        }
        // Set as soon as the subsystem is up, so the destructor shuts it down even if a later step
        // here fails.
        m_videoInitialised = true;
        // Keeps SDL from also sending a touch as mouse events; otherwise one tap could reach the
        // stage twice. handleEvent() drops events marked as coming from touch as well.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        m_window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_options.width,
            m_options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window) {
            m_error = std::string("cannot open a window: ") + SDL_GetError();
            return;
        }
        SDL_SetWindowMinimumSize(m_window, 480, 320);
        m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!m_sdl)
            m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        if (!m_sdl) {
            m_error = std::string("cannot draw in the window: ") + SDL_GetError();
            return;
        }
        std::string about;
        bool gpu = accelerated(m_sdl, about);
        auto choice = Settings::instance().get(kWindowRenderer);
        if (choice != "auto" && choice != "software" && choice != "gpu")
            Log::warning("window: windowRenderer is auto, software or gpu, not \"" + choice + "\"; choosing by the renderer");
        // With "auto", or a value not recognised, the renderer decides; "gpu" keeps SDL's drawing
        // even on a software renderer, and "software" uses our rasterizer even on a graphics card.
        bool software = choice == "software" || (choice != "gpu" && !gpu);
        // SDL's software renderer draws straight into the window's pixels, which stay
        // from one frame to the next.
        m_keepsFrame = about.rfind("software", 0) == 0;
        // Only an unaccelerated renderer that is not already SDL's software one is swapped. A real
        // graphics card stays in place under "software" and just shows the streaming texture.
        if (software && !gpu && about.rfind("software", 0) != 0) {
            // OpenGL on the processor costs more to show a frame than SDL's own copy to
            // the window does (straight to the window system, not through OpenGL again).
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            // A window can have only one renderer, so the old one has to go before another is
            // made. If the software one fails, the accelerated kind is made again.
            SDL_DestroyRenderer(m_sdl);
            m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
            if (m_sdl) {
                about = "SDL's software renderer (OpenGL was " + about + ")";
                m_keepsFrame = true;
            }
            else
                m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            if (!m_sdl) {
                m_error = std::string("cannot draw in the window: ") + SDL_GetError();
                return;
            }
        }
        // openSoftwareDrawing() sizes its texture and canvas from the output size, so that has to
        // be known first.
        updateSize();
        if (software && openSoftwareDrawing()) {
            Log::info("window: drawing with our own rasterizer, shown through " + about);
        } else {
            m_backend = std::make_unique<SdlBackend>(m_sdl);
            m_ownRenderer = std::make_unique<Renderer>(*m_backend);
            m_renderer = m_ownRenderer.get();
            Log::info("window: drawing with " + about);
        }
        SDL_StartTextInput();
    }
    updateSize();
    // Without a loop nothing runs by itself: the owner calls pumpEvents() and render(). A headless
    // window gets no event poller, only the frame callback.
    if (auto* loop = Loop::currentOrNull()) {
        if (m_window)
            m_poller = loop->addPoller([this] { pumpEvents(); });
        m_frame = loop->onFrame([this] { onFrame(); }, Loop::FramePhase::Render);
    }
}

Window::~Window()
{
    // The loop's callbacks capture this, so they go first. Then things are released before what
    // they rest on: the Renderer before its backend, the texture before the SDL renderer that owns
    // it, that renderer before the window.
    m_frame.reset();
    m_poller.reset();
    m_ownRenderer.reset();
    m_backend.reset();
    m_partial.reset();
    if (m_stream)
        SDL_DestroyTexture(m_stream);
    if (m_sdl)
        SDL_DestroyRenderer(m_sdl);
    if (m_window)
        SDL_DestroyWindow(m_window);
    if (m_videoInitialised)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::setScreenSize(std::optional<std::pair<int, int>> size)
{
    m_screenSize = size;
    updateSize();
}

// Refits the stage to the current output size, or to the size in the options when headless. It
// runs before every frame, so a change in the stage's own size is picked up too.
void Window::updateSize()
{
    int w = m_options.width, h = m_options.height;
    if (m_sdl)
        SDL_GetRendererOutputSize(m_sdl, &w, &h);
    // A scale of zero or less means the letterbox has not been fitted yet, which counts as a
    // change even if the size is the same.
    bool changed = w != m_outputWidth || h != m_outputHeight || m_box.scale <= 0;
    m_outputWidth = w;
    m_outputHeight = h;
    m_box = Letterbox::fit(w, h, m_stage->stageWidth(), m_stage->stageHeight());
    // The screen facts first: the stage's resize event has the screens read them.
    if (!m_screenSize && changed) {
        auto& screen = Screen::mainScreen();
        screen.set(w, h, screen.dpi());
    }
    if (m_screenSize)
        m_stage->setViewport(m_box.visible, m_screenSize->first, m_screenSize->second);
    else
        m_stage->setViewport(m_box.visible, w, h);
}

// Takes window points, scales them to output pixels, then lets the letterbox turn them into stage
// units. With a window 800 points wide and an output of 1600 pixels, x = 100 becomes 200 before
// the letterbox is applied.
Point Window::toStage(double x, double y) const
{
    // Window coordinates are points; the output may have more pixels (high density).
    double sx = 1, sy = 1;
    if (m_window) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m_window, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = double(m_outputWidth) / ww;
            sy = double(m_outputHeight) / wh;
        }
    }
    return m_box.toStage({ x * sx, y * sy });
}

void Window::pointer(int phase, Point p)
{
    // Kept for the wheel, whose handler passes this place on to the stage.
    m_lastPointer = p;
    if (m_dialogs.active()) {
        if (phase == Down)
            m_dialogs.pointerDown(p);
        else if (phase == Move)
            m_dialogs.pointerMove(p);
        else
            m_dialogs.pointerUp(p);
        return;
    }
    if (phase == Down)
        m_stage->pointerDown(p.x, p.y);
    else if (phase == Move)
        m_stage->pointerMove(p.x, p.y);
    else
        m_stage->pointerUp(p.x, p.y);
}

void Window::handleEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            return;
        pointer(e.type == SDL_MOUSEBUTTONDOWN ? Down : Up, toStage(e.button.x, e.button.y));
        return;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            return;
        pointer(Move, toStage(e.motion.x, e.motion.y));
        return;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID || m_dialogs.active())
            return;
        // A flipped wheel reports the opposite sign, so it is turned back to give the stage one
        // direction on every system.
        m_stage->wheel(m_lastPointer.x, m_lastPointer.y, e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // One touch point: the first finger down until it lifts.
        if (e.type == SDL_FINGERDOWN && !m_finger)
            m_finger = e.tfinger.fingerId;
        // A second finger gets no further than this while the first is down, whichever of the
        // three events it sends.
        if (!m_finger || *m_finger != e.tfinger.fingerId)
            return;
        // SDL gives finger positions as fractions of the window from 0 to 1, while toStage()
        // expects window points, so they are multiplied up first.
        int ww = m_outputWidth, wh = m_outputHeight;
        if (m_window)
            SDL_GetWindowSize(m_window, &ww, &wh);
        Point p = toStage(e.tfinger.x * ww, e.tfinger.y * wh);
        if (e.type == SDL_FINGERUP)
            m_finger.reset();
        pointer(e.type == SDL_FINGERDOWN ? Down : e.type == SDL_FINGERMOTION ? Move : Up, p);
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        unsigned code = keyCodeOf(e.key.keysym.sym);
        if (!code)
            return;
        bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0, ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
        // An open dialog takes the whole keyboard: it gets first presses only, and key releases
        // and repeats are swallowed rather than passed to the stage.
        if (m_dialogs.active()) {
            if (e.type == SDL_KEYDOWN && !e.key.repeat)
                m_dialogs.key(code);
            return;
        }
        if (e.type == SDL_KEYUP) {
            m_stage->keyUp(code, charCodeOf(e.key.keysym.sym, shift));
            return;
        }
        // A device key held down is one press: one back step, never a run of them.
        if (isDeviceKey(code) && e.key.repeat)
            return;
        // The stage's listeners run before the hook, so onDeviceKey can leave out its default
        // action when one of them prevented it.
        bool notPrevented = m_stage->keyDown(code, charCodeOf(e.key.keysym.sym, shift), shift, ctrl);
        if (isDeviceKey(code) && !e.key.repeat && onDeviceKey)
            onDeviceKey(code, notPrevented);
        return;
    }
    case SDL_TEXTINPUT:
        if (!m_dialogs.active())
            m_stage->textInput(e.text.text);
        return;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (onActivate)
                onActivate();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (onDeactivate)
                onDeactivate();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            updateSize();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            m_exposed = true; // what was shown may be gone
            break;
        case SDL_WINDOWEVENT_CLOSE:
            if (onClose)
                onClose();
            break;
        default: break;
        }
        return;
    case SDL_QUIT:
        if (onClose)
            onClose();
        return;
    default: return;
    }
}

void Window::pumpEvents()
{
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handleEvent(e);
}

// Makes the streaming texture and the canvas for the current output size, replacing earlier ones.
// On false m_renderer stays null; the constructor then falls back to SdlBackend, and draw() gives
// up the frame.
bool Window::openSoftwareDrawing()
{
    if (m_stream)
        SDL_DestroyTexture(m_stream);
    // It may point into the canvas released next, so it must not keep its old value.
    m_renderer = nullptr;
    m_partial.reset();
    m_stream = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, std::max(1, m_outputWidth), std::max(1, m_outputHeight));
    if (!m_stream) {
        Log::warning(std::string("window: no streaming texture: ") + SDL_GetError());
        return false;
    }
    // The canvas already holds the finished picture, so its pixels replace what is in the window
    // instead of being blended over it.
    SDL_SetTextureBlendMode(m_stream, SDL_BLENDMODE_NONE);
    m_partial = std::make_unique<PartialCanvas>(m_outputWidth, m_outputHeight);
    // A new count no longer equals m_presentedCanvas, which makes present() copy the whole texture
    // once.
    ++m_canvases;
    m_renderer = &m_partial->renderer();
    return true;
}

void Window::onFrame()
{
    if (!m_renderer)
        return;
    updateSize();
    // The revisions catch changes in content, the sizes and the letterbox changes in layout. Until
    // a first frame is drawn, nothing counts as the same.
    bool same = m_framesDrawn > 0 && m_stage->revision() == m_drawnRevision && m_dialogs.revision(m_box) == m_drawnDialogs
        && m_outputWidth == m_drawnWidth && m_outputHeight == m_drawnHeight && m_box.device == m_drawnBox.device;
    if (!same)
        draw();
    else if (m_exposed && m_partial)
        present({});
    else if (m_exposed)
        draw();
}

void Window::render()
{
    if (!m_renderer)
        return;
    updateSize();
    draw();
}

void Window::draw()
{
    // After a resize the canvas no longer fits, so it and the texture are made again. Headless has
    // no SDL renderer and keeps its first canvas.
    if (m_partial && m_sdl && (m_partial->width() != m_outputWidth || m_partial->height() != m_outputHeight) && !openSoftwareDrawing())
        return;
    // What this frame shows, taken before it is drawn: a change while drawing shows next.
    m_drawnRevision = m_stage->revision();
    m_drawnDialogs = m_dialogs.revision(m_box);
    m_drawnBox = m_box;
    m_drawnWidth = m_outputWidth;
    m_drawnHeight = m_outputHeight;
    ++m_framesDrawn;
    if (m_partial)
        m_partial->beginFrame();
    m_renderer->drawStage(*m_stage, m_box, m_options.background);
    m_dialogs.draw(*m_renderer, m_box);
    m_renderer->endFrame();
    if (m_partial) {
        present(m_partial->endFrame());
        return;
    }
    m_exposed = false;
    if (m_sdl)
        SDL_RenderPresent(m_sdl);
}

// Uploads the changed rectangles to the texture and shows the result. An empty list with m_exposed
// set means showing the last frame again.
void Window::present(const std::vector<SDL_Rect>& changed)
{
    if (!m_sdl)
        return; // headless: nothing to show
    int pitch = m_partial->width();
    // The source pointer is the rectangle's first pixel: at x = 10, y = 3 on a canvas 100 wide,
    // pixel 310. The row step stays the full canvas width, in bytes.
    for (auto& r : changed)
        SDL_UpdateTexture(m_stream, &r, m_partial->pixels() + std::size_t(r.y) * std::size_t(pitch) + std::size_t(r.x), pitch * 4);
    if (changed.empty() && !m_exposed)
        return;
    // Where the last frame stays in the window, only what changed is copied to it.
    bool whole = m_exposed || !m_keepsFrame || m_presentedCanvas != m_canvases;
    // Both fields feed the test above, so they are updated only after it.
    m_exposed = false;
    m_presentedCanvas = m_canvases;
    if (whole)
        SDL_RenderCopy(m_sdl, m_stream, nullptr, nullptr);
    else
        for (auto& r : changed)
            SDL_RenderCopy(m_sdl, m_stream, &r, &r);
    // With m_keepsFrame the parts not copied still show the previous frame; otherwise SDL leaves
    // the back buffer undefined after a present, which is why the whole texture is copied then.
    SDL_RenderPresent(m_sdl);
}

// Draws the current state afresh and writes it as a PNG; false when there is no renderer or the
// picture could not be read or written.
bool Window::saveSnapshot(const std::string& path)
{
    if (!m_renderer)
        return false;
    if (m_partial) {
        render();
        return savePixels(m_partial->image(), path);
    }
    // A window's back buffer is read before it is shown.
    updateSize();
    // Drawn here rather than through draw(), which would present the frame before it could be
    // read. The frame count and the m_drawn fields stay untouched.
    m_renderer->drawStage(*m_stage, m_box, m_options.background);
    m_dialogs.draw(*m_renderer, m_box);
    m_renderer->endFrame();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, m_outputWidth, m_outputHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot && SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (ok && IMG_SavePNG(shot, path.c_str()) != 0) {
        Log::error("render: cannot write " + path + ": " + IMG_GetError());
        ok = false;
    }
    if (shot)
        SDL_FreeSurface(shot);
    // Shown even if reading or saving failed, since the frame is already drawn.
    SDL_RenderPresent(m_sdl);
    return ok;
}

}
