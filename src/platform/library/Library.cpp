/*
 * Turns JSON layouts into display objects. create tries a registered factory first, then a
 * timeline from load, which it wraps in a MovieClip. load takes its text from define or from a
 * file, and build turns that into a Timeline whose children each hold a closure over makeChild, so
 * loading makes no display objects. makeChild calls create again for nested symbols. Timelines,
 * and failures as null, stay cached by symbol until define, setDirectory or clear drops them.
 */
#include "platform/library/Library.h"

#include "platform/device/AssetsDir.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {

using nlohmann::json;

namespace {

// Reads a whole number or six hex digits with an optional '#': "#ff8000" gives 0xFF8000. Numbers
// are cut to their low 24 bits, so 0x1FF0000 gives 0xFF0000. Other forms, such as "#fff" or null,
// give the fallback.
std::uint32_t colorOf(const json& v, std::uint32_t fallback = 0)
{
    if (v.is_number_unsigned() || v.is_number_integer())
        return static_cast<std::uint32_t>(v.get<long long>()) & 0xFFFFFF;
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '#')
            s.erase(0, 1);
        // Checking the digits first keeps stoul from throwing or stopping partway.
        if (s.size() == 6 && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
            return static_cast<std::uint32_t>(std::stoul(s, nullptr, 16));
    }
    return fallback;
}

// A missing or non-numeric operand gives the fallback, which lets commands leave out trailing
// operands.
double num(const json& a, std::size_t i, double fallback = 0)
{
    return i < a.size() && a[i].is_number() ? a[i].get<double>() : fallback;
}

// Each command is an array with its operation name first, such as ["fill", "#ff0000", 0.5].
// Malformed entries and unknown names are skipped, and the rest are still drawn in order.
void draw(Graphics& g, const json& commands)
{
    if (!commands.is_array())
        return;
    for (auto& c : commands) {
        if (!c.is_array() || c.empty() || !c[0].is_string())
            continue;
        auto op = c[0].get<std::string>();
        if (op == "fill")
            g.beginFill(colorOf(c.size() > 1 ? c[1] : json()), num(c, 2, 1));
        else if (op == "gradient" && c.size() >= 6) {
            // Operand 1 is the kind, 2 to 4 are the lists of colours, alphas and ratios, 5 is the
            // box and 6 the angle.
            std::vector<std::uint32_t> colors;
            std::vector<double> alphas, ratios;
            for (auto& v : c[2])
                colors.push_back(colorOf(v));
            for (auto& v : c[3])
                alphas.push_back(v.is_number() ? v.get<double>() : 1.0);
            for (auto& v : c[4])
                ratios.push_back(v.is_number() ? v.get<double>() : 0.0);
            auto& box = c[5];
            // The angle is given in degrees and passed in radians: 90 becomes about 1.571, and a
            // missing one is 0.
            g.beginGradientFill(c[1] == "radial", colors, alphas, ratios, { num(box, 0), num(box, 1), num(box, 2), num(box, 3) },
                num(c, 6) * M_PI / 180.0);
        } else if (op == "endFill")
            g.endFill();
        else if (op == "line")
            g.lineStyle(num(c, 1, 1), colorOf(c.size() > 2 ? c[2] : json()), num(c, 3, 1));
        else if (op == "noLine")
            g.lineStyle();
        else if (op == "rect")
            g.drawRect(num(c, 1), num(c, 2), num(c, 3), num(c, 4));
        else if (op == "roundRect")
            g.drawRoundRect(num(c, 1), num(c, 2), num(c, 3), num(c, 4), num(c, 5) * 2, c.size() > 6 ? num(c, 6) * 2 : num(c, 5) * 2);
        else if (op == "circle")
            g.drawCircle(num(c, 1), num(c, 2), num(c, 3));
        else if (op == "ellipse")
            g.drawEllipse(num(c, 1), num(c, 2), num(c, 3), num(c, 4));
        else if (op == "moveTo")
            g.moveTo(num(c, 1), num(c, 2));
        else if (op == "lineTo")
            g.lineTo(num(c, 1), num(c, 2));
        else if (op == "curveTo")
            g.curveTo(num(c, 1), num(c, 2), num(c, 3), num(c, 4));
        else if (op == "poly" && c.size() > 1 && c[1].is_array()) {
            // The points come as one flat list of x and y. An odd last number is dropped: [0, 0,
            // 10, 0, 10] gives two points.
            std::vector<Point> pts;
            for (std::size_t i = 0; i + 1 < c[1].size(); i += 2)
                pts.push_back({ num(c[1], i), num(c[1], i + 1) });
            g.drawPolygon(pts);
        }
    }
}

// Sets only what the item gives with the expected type, so an absent key leaves the object as its
// maker set it up.
void applyCommon(DisplayObject& o, const json& item)
{
    // Each name serves both as the JSON key and as the property name for setProperty.
    static const char* props[] = { "x", "y", "scaleX", "scaleY", "rotation", "rotationY", "alpha" };
    for (auto* p : props)
        if (auto it = item.find(p); it != item.end() && it->is_number())
            o.setProperty(p, it->get<double>());
    // Runs after the loop, so with scaleX or scaleY also given, this call comes later.
    if (auto it = item.find("scale"); it != item.end() && it->is_number())
        o.setScale(it->get<double>());
    if (auto it = item.find("visible"); it != item.end() && it->is_boolean())
        o.setVisible(it->get<bool>());
    if (auto it = item.find("mouseEnabled"); it != item.end() && it->is_boolean())
        o.setMouseEnabled(it->get<bool>());
    if (auto it = item.find("buttonMode"); it != item.end() && it->is_boolean())
        o.setButtonMode(it->get<bool>());
    if (auto it = item.find("cacheAsBitmap"); it != item.end() && it->is_boolean())
        o.setCacheAsBitmap(it->get<bool>());
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
        if (auto it = item.find("mouseChildren"); it != item.end() && it->is_boolean())
            c->setMouseChildren(it->get<bool>());
}

// Builds the field from the item, with the text set last, once the format, box and flags are in
// place.
std::shared_ptr<TextField> makeText(const json& item)
{
    auto t = std::make_shared<TextField>();
    TextFormat f;
    f.size = item.value("size", 12);
    f.color = colorOf(item.value("color", json()), 0);
    f.bold = item.value("bold", false);
    auto align = item.value("align", std::string("left"));
    f.align = align == "center" ? TextFormat::Align::Center : align == "right" ? TextFormat::Align::Right : TextFormat::Align::Left;
    f.leading = item.value("leading", 0);
    t->setDefaultTextFormat(f);
    // The default height follows the font size: size 12 gives 12 * 1.4 + 4 = 20.8.
    t->setBoxSize(item.value("width", 100.0), item.value("height", f.size * 1.4 + 4));
    t->setMultiline(item.value("multiline", false));
    t->setWordWrap(item.value("wordWrap", false));
    // Input fields start with the mouse enabled; others are neither selectable nor mouse-enabled
    // unless the item says so. makeChild runs applyCommon afterwards, so a boolean mouseEnabled in
    // the item overrides this for input fields too.
    if (item.value("input", false)) {
        t->setType(TextField::Type::Input);
        t->setMouseEnabled(true);
    } else {
        t->setSelectable(item.value("selectable", false));
        t->setMouseEnabled(item.value("mouseEnabled", false));
    }
    t->setDisplayAsPassword(item.value("password", false));
    t->setMaxChars(item.value("maxChars", 0));
    t->setPlaceholder(item.value("placeholder", std::string()));
    // The presence of the key turns the background on; a value colorOf cannot read gives white.
    // The border below works alike, with black.
    if (item.contains("background")) {
        t->setBackground(true);
        t->setBackgroundColor(colorOf(item["background"], 0xFFFFFF));
    }
    if (item.contains("border")) {
        t->setBorder(true);
        t->setBorderColor(colorOf(item["border"], 0));
    }
    // A string under "html" wins, and "text" is then ignored.
    if (auto it = item.find("html"); it != item.end() && it->is_string())
        t->setHtmlText(it->get<std::string>());
    else
        t->setText(item.value("text", std::string()));
    return t;
}

// Returns one shared BitmapData per path, so bitmaps of the same picture use the same pixels.
// Failures are cached as null too, so a bad path is tried and logged once. setDirectory and clear
// do not touch this cache.
BitmapDataPtr loadImage(const std::string& path)
{
    static std::map<std::string, BitmapDataPtr> cache;
    if (auto it = cache.find(path); it != cache.end())
        return it->second;
    BitmapDataPtr result;
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
        // On a little-endian machine this format lays the bytes out as R, G, B, A.
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0)) {
            auto data = std::make_shared<BitmapData>(rgba->w, rgba->h);
            // Copied row by row because a surface's pitch may exceed width * 4, while the target
            // rows are packed.
            for (int y = 0; y < rgba->h; ++y)
                std::memcpy(data->pixels.data() + std::size_t(y) * rgba->w * 4, static_cast<std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch, std::size_t(rgba->w) * 4);
            result = data;
            SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(s);
    } else {
        Log::warning("library: cannot load picture " + path);
    }
    cache.emplace(path, result);
    return result;
}

}

Library& Library::instance()
{
    static Library library;
    return library;
}

Library::Library()
    : m_dir(assetsDir() + "/library")
{
}

// Cached timelines may come from the old folder, so they go. Factories and defined texts stay.
void Library::setDirectory(std::string dir)
{
    m_dir = std::move(dir);
    m_timelines.clear();
}

void Library::registerClass(std::string symbol, Factory factory)
{
    m_classes[std::move(symbol)] = std::move(factory);
}

// A cached null means an earlier load failed. For a symbol not loaded yet, this tests only that
// its file opens, not that the JSON parses.
bool Library::has(std::string_view symbol) const
{
    if (m_classes.count(symbol) || m_defined.count(symbol))
        return true;
    auto it = m_timelines.find(symbol);
    if (it != m_timelines.end())
        return it->second != nullptr;
    std::ifstream f(m_dir + "/" + std::string(symbol) + ".json");
    return f.good();
}

// Defined text takes precedence over a file of the same name. The cached timeline, or cached
// failure, is erased so that the next load parses the new text; the erase comes first because the
// next statement moves symbol.
void Library::define(std::string symbol, const std::string& text)
{
    m_timelines.erase(symbol);
    m_defined[std::move(symbol)] = text;
}

// Registered factories survive unless classes is true.
void Library::clear(bool classes)
{
    m_timelines.clear();
    m_defined.clear();
    if (classes)
        m_classes.clear();
}

// Returns null when the symbol is unknown, its layout fails to load or the nesting is too deep, so
// callers must test the result.
DisplayObjectPtr Library::create(std::string_view symbol)
{
    // A layout that contains itself would never end.
    if (m_depth > 32) {
        Log::error("library: symbols nest too deep at " + std::string(symbol));
        return nullptr;
    }
    // Counts the create calls now on the stack: 33 nested calls pass the check above and the 34th
    // is refused.
    ++m_depth;
    DisplayObjectPtr out;
    if (auto it = m_classes.find(symbol); it != m_classes.end()) {
        out = it->second();
    } else if (auto tl = load(std::string(symbol))) {
        out = std::make_shared<MovieClip>(tl);
    } else {
        Log::warning("library: no symbol " + std::string(symbol));
    }
    --m_depth;
    return out;
}

// Unlike create, gives an empty Timeline instead of null when the symbol cannot be loaded.
std::shared_ptr<const Timeline> Library::timeline(std::string_view symbol)
{
    if (auto tl = load(std::string(symbol)))
        return tl;
    return std::make_shared<Timeline>();
}

std::shared_ptr<const Timeline> Library::load(const std::string& symbol)
{
    // The hit may be null, which is a remembered failure; the file is not tried again.
    if (auto it = m_timelines.find(symbol); it != m_timelines.end())
        return it->second;
    std::string text;
    if (auto d = m_defined.find(symbol); d != m_defined.end()) {
        text = d->second;
    } else {
        // Symbol names come from code; refuse anything that could leave the folder.
        if (symbol.empty() || symbol.find('/') != std::string::npos || symbol.find("..") != std::string::npos) {
            m_timelines[symbol] = nullptr;
            return nullptr;
        }
        std::ifstream f(m_dir + "/" + symbol + ".json");
        if (!f) {
            m_timelines[symbol] = nullptr;
            return nullptr;
        }
        std::stringstream ss;
        ss << f.rdbuf();
        text = ss.str();
    }
    // The false turns off parse exceptions: bad text gives a discarded value, tested next.
    auto layout = json::parse(text, nullptr, false);
    if (layout.is_discarded() || !layout.is_object()) {
        Log::error("library: layout of " + symbol + " is not valid JSON");
        m_timelines[symbol] = nullptr;
        return nullptr;
    }
    auto tl = build(symbol, layout);
    m_timelines[symbol] = tl;
    return tl;
}

// Makes one object from its item and applies the common properties last, whatever its type. An
// unknown type, a symbol that create cannot make or an image path containing ".." gives null.
DisplayObjectPtr Library::makeChild(const json& item)
{
    auto type = item.value("type", std::string("shape"));
    DisplayObjectPtr o;
    if (type == "shape") {
        auto s = std::make_shared<Shape>();
        draw(s->graphics(), item.value("draw", json::array()));
        o = s;
    } else if (type == "text") {
        o = makeText(item);
    } else if (type == "symbol") {
        // Goes back through create, so its depth count also covers symbols nested in layouts.
        o = create(item.value("symbol", std::string()));
    } else if (type == "bitmap") {
        // The path is relative to the parent of the library folder. A picture that fails to load
        // still gives a Bitmap, made with a null pointer.
        auto image = item.value("image", std::string());
        if (image.find("..") == std::string::npos)
            o = std::make_shared<Bitmap>(loadImage(m_dir + "/../" + image));
    } else if (type == "sprite") {
        // Unlike the children of a timeline, these are made at once by recursion, and those that
        // come back null are left out.
        auto clip = std::make_shared<MovieClip>();
        draw(clip->graphics(), item.value("draw", json::array()));
        for (auto& c : item.value("children", json::array()))
            if (c.is_object())
                if (auto child = makeChild(c)) {
                    child->setName(c.value("name", std::string()));
                    clip->addChild(child);
                }
        o = clip;
    }
    if (o)
        applyCommon(*o, item);
    return o;
}

// Frames count from 1, and a layout has at least one. Frame ranges and labels are clamped to
// 1..totalFrames; key frames are taken as given.
std::shared_ptr<const Timeline> Library::build(const std::string& symbol, const json& layout)
{
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = std::max(1, layout.value("frames", 1));
    if (auto it = layout.find("labels"); it != layout.end()) {
        if (it->is_object())
            for (auto& [name, frame] : it->items())
                if (frame.is_number_integer())
                    tl->labels.emplace_back(name, std::clamp(frame.get<int>(), 1, tl->totalFrames));
        // Sorted by frame because labelSpan takes the next entry as the end of a label.
        std::sort(tl->labels.begin(), tl->labels.end(), [](auto& a, auto& b) { return a.second < b.second; });
    }
    // A label lasts until the frame before the next one. With labels at 1 and 10 in 20 frames, the
    // spans are 1 to 9 and 10 to 20.
    auto labelSpan = [&](const std::string& label) -> std::pair<int, int> {
        for (std::size_t i = 0; i < tl->labels.size(); ++i)
            if (tl->labels[i].first == label) {
                int end = i + 1 < tl->labels.size() ? tl->labels[i + 1].second - 1 : tl->totalFrames;
                // Two labels on frame 5 would end the first at 4; the max makes it 5 to 5.
                return { tl->labels[i].second, std::max(end, tl->labels[i].second) };
            }
        Log::warning("library: " + symbol + " has no label " + label);
        // Frame 0 is not a real frame, so it tells the loop below to leave the child out.
        return { 0, -1 };
    };

    for (auto& item : layout.value("children", json::array())) {
        if (!item.is_object())
            continue;
        Timeline::Child child;
        child.name = item.value("name", std::string());
        child.firstFrame = 1;
        child.lastFrame = tl->totalFrames;
        if (auto it = item.find("frames"); it != item.end() && it->is_array() && it->size() == 2) {
            child.firstFrame = std::clamp((*it)[0].get<int>(), 1, tl->totalFrames);
            // The lower limit is the first frame, so a reversed pair such as [8, 3] becomes 8 to
            // 8.
            child.lastFrame = std::clamp((*it)[1].get<int>(), child.firstFrame, tl->totalFrames);
        } else if (auto lab = item.find("label"); lab != item.end() && lab->is_string()) {
            std::tie(child.firstFrame, child.lastFrame) = labelSpan(lab->get<std::string>());
            if (child.firstFrame == 0)
                continue;
        }
        // Besides frame and tween, each numeric member is a property value: {"frame": 5, "tween":
        // true, "x": 10} stores x = 10 for frame 5.
        for (auto& k : item.value("keys", json::array())) {
            Timeline::Key key;
            key.frame = k.value("frame", 1);
            key.tween = k.value("tween", false);
            for (auto& [prop, v] : k.items())
                if (prop != "frame" && prop != "tween" && v.is_number())
                    key.values[prop] = v.get<double>();
            child.keys.push_back(std::move(key));
        }
        // The item is copied because layout is gone once load returns. The library is held by
        // plain pointer, so it must outlive the timeline. As makeChild runs only when the closure
        // is called, a layout that names itself does not recurse while loading.
        child.create = [this, item] { return makeChild(item); };
        tl->children.push_back(std::move(child));
    }
    return tl;
}

}
