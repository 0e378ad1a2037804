/*
 * Builds a sprite tree for the current dialog, draws it over the stage and turns keys and clicks
 * into button presses. Everything hangs on layout(), which rebuilds the tree and the button
 * rectangles when the dialog, its generation or the visible stage area changes, and otherwise
 * returns at once. The pointer handlers go through buttonRects() first, so that hit tests match
 * the current dialog. m_hover and m_down hold button indices, -1 for none, and m_revision rises
 * with a rebuild or a hover change.
 */
#include "platform/render/DialogLayer.h"

#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"
#include "platform/text/Font.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr std::uint32_t kPanel = 0x1E2430;
constexpr std::uint32_t kGold = 0xE8B64A;
constexpr std::uint32_t kGoldHover = 0xF2C862;
constexpr std::uint32_t kSlate = 0x2F3A4C;
constexpr std::uint32_t kSlateHover = 0x3B4960;
constexpr std::uint32_t kInk = 0x1E2430;
constexpr std::uint32_t kText = 0xE4E8EF;
constexpr std::uint32_t kMuted = 0x9AA4B5;
constexpr double kPad = 28;
constexpr double kButtonHeight = 46;
constexpr double kButtonGap = 14;
// The tallest panel: the 640-unit stage less a margin above and below.
constexpr double kMaxHeight = 600;

// Makes a text box as tall as its content: the first box fixes the width that wrapping depends on,
// its height of 10 being provisional, and the second takes the height measured from the text.
std::shared_ptr<TextField> label(const std::string& text, int size, bool bold, std::uint32_t color, double width,
    TextFormat::Align align = TextFormat::Align::Left, bool wrap = false)
{
    auto f = std::make_shared<TextField>();
    TextFormat fmt;
    fmt.size = size;
    fmt.bold = bold;
    fmt.color = color;
    fmt.align = align;
    f->setDefaultTextFormat(fmt);
    f->setMultiline(wrap);
    f->setWordWrap(wrap);
    f->setBoxSize(width, 10);
    f->setText(text);
    f->setBoxSize(width, f->textHeight() + 2 * TextField::kGutter);
    f->setMouseEnabled(false);
    return f;
}

void paintButton(Sprite& s, double w, bool main, bool hover)
{
    auto& g = s.graphics();
    g.clear();
    g.beginFill(main ? (hover ? kGoldHover : kGold) : (hover ? kSlateHover : kSlate));
    g.drawRoundRect(0, 0, w, kButtonHeight, 20);
    g.endFill();
}

}

DialogLayer::DialogLayer() = default;
DialogLayer::~DialogLayer() = default;

bool DialogLayer::active() const { return Dialog::current() != nullptr; }

void DialogLayer::layout(const Letterbox& box)
{
    auto dialog = Dialog::current();
    // Only the visible stage area shapes the layout. A change of scale alone needs no rebuild,
    // since draw() uses the view of the box it is given.
    bool sameBox = box.visible == m_visible;
    if (dialog == m_shown && Dialog::generation() == m_generation && sameBox && (m_root || !dialog))
        return;
    // Button indices mean nothing in another dialog. The same dialog in a new generation keeps its
    // hover, and the rebuilt button is painted with it.
    if (dialog != m_shown)
        m_hover = m_down = -1;
    m_shown = dialog;
    ++m_revision;
    m_generation = Dialog::generation();
    m_visible = box.visible;
    m_box = box;
    m_root.reset();
    m_panel.reset();
    m_buttons.clear();
    m_buttonSprites.clear();
    if (!dialog)
        return;

    auto root = std::make_shared<Sprite>();
    // The stage behind is dimmed.
    root->graphics().beginFill(0x000000, 0.55);
    root->graphics().drawRect(m_visible.x, m_visible.y, m_visible.width, m_visible.height);
    root->graphics().endFill();

    // Button widths decide how wide the panel must be.
    const auto& labels = dialog->buttons();
    std::vector<double> widths;
    double row = 0;
    for (auto& l : labels) {
        // A label 100 units wide makes a button of 148; short ones stop at 132. Those two with one
        // gap give a row of 294.
        double w = std::max(132.0, Font::measure(l, 17, true) + 48.0);
        widths.push_back(w);
        row += w;
    }
    if (!widths.empty())
        row += kButtonGap * double(widths.size() - 1);
    // The panel widens, up to what the stage shows, for its buttons, its title and the
    // lines of its text, so that a title is seldom wrapped and a short last word is not
    // left on a line of its own; what is still too long wraps.
    double content = row;
    if (!dialog->title().empty())
        content = std::max(content, Font::measure(dialog->title(), 22, true) + 2 * TextField::kGutter);
    // Measures the text line by line. For two lines of two letters, from and to are 0 and 2, then
    // 3 and 5, then from is 6 and the loop ends. Taking the smaller of find() and the size keeps
    // npos out of to + 1, which would wrap to 0 and loop forever.
    for (std::size_t from = 0; from <= dialog->text().size();) {
        auto to = std::min(dialog->text().find('\n', from), dialog->text().size());
        content = std::max(content, Font::measure(dialog->text().substr(from, to - from), 16, false) + 2 * TextField::kGutter);
        from = to + 1;
    }
    // The outer max keeps the upper bound at 460 or more, as std::clamp requires. Content of 294
    // needs only 350, so the panel is 460 wide and inner is 404.
    double widest = std::max(460.0, std::min(760.0, m_visible.width - 40));
    double width = std::clamp(std::ceil(content) + 2 * kPad, 460.0, widest);
    double inner = width - 2 * kPad;

    auto panel = std::make_shared<Sprite>();
    root->addChild(panel);
    double y = kPad;
    std::vector<DisplayObjectPtr> parts;
    if (!dialog->title().empty()) {
        auto t = label(dialog->title(), 22, true, kGold, inner, TextFormat::Align::Left, true);
        t->setPosition(kPad, y);
        y += t->boxHeight() + 4;
        parts.push_back(t);
        auto rule = std::make_shared<Shape>();
        rule->graphics().beginFill(kGold, 0.6);
        rule->graphics().drawRect(kPad + TextField::kGutter, y, 56, 2);
        rule->graphics().endFill();
        parts.push_back(rule);
        y += 16;
    }
    std::shared_ptr<TextField> body;
    std::size_t bodyPart = 0;
    if (!dialog->text().empty()) {
        body = label(dialog->text(), 16, false, kText, inner, TextFormat::Align::Left, true);
        body->setPosition(kPad, y);
        y += body->boxHeight() + 10;
        bodyPart = parts.size();
        parts.push_back(body);
    }
    for (auto& [name, value] : dialog->details()) {
        auto l = label(name, 13, false, kMuted, inner);
        l->setPosition(kPad, y);
        y += l->boxHeight();
        parts.push_back(l);
        bool prominent = value.size() <= 16 && value.find(' ') == std::string::npos;
        auto v = label(value, prominent ? 26 : 16, true, prominent ? 0xFFFFFF : kText, inner, TextFormat::Align::Left, !prominent);
        v->setPosition(kPad, y);
        y += v->boxHeight() + 8;
        parts.push_back(v);
    }
    y += 12;
    // Centres the row: with inner 404 and row 294 the first button starts at 83.
    double bx = kPad + (inner - row) / 2;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        auto b = std::make_shared<Sprite>();
        bool main = i == 0;
        paintButton(*b, widths[i], main, int(i) == m_hover);
        auto t = label(labels[i], 17, true, main ? kInk : 0xFFFFFF, widths[i], TextFormat::Align::Center);
        t->setPosition(0, (kButtonHeight - t->boxHeight()) / 2);
        b->addChild(t);
        b->setPosition(bx, y);
        parts.push_back(b);
        m_buttonSprites.push_back(b);
        bx += widths[i] + kButtonGap;
    }
    double height = y + (labels.empty() ? 0 : kButtonHeight) + kPad;
    // A text too long for the stage shows the whole lines that fit: the panel, and with it
    // its buttons, stays on the stage.
    if (body && height > kMaxHeight) {
        // With a height of 700 and a body of 300, 200 remain for the body. If the gutters take 4
        // and lines are 22 high, eight lines make 180 and a ninth would make 202, so the body
        // loses 120 and the panel ends at 580.
        double room = body->boxHeight() - (height - kMaxHeight);
        double kept = 2 * TextField::kGutter;
        for (auto& line : body->lines()) {
            if (kept + line.height > room)
                break;
            kept += line.height;
        }
        double shrink = body->boxHeight() - kept;
        body->setBoxSize(inner, kept);
        // Parts after the body move up by what it lost; the title and rule above it stay. The
        // buttons are among them, so their rectangles are taken only afterwards.
        for (std::size_t i = bodyPart + 1; i < parts.size(); ++i)
            parts[i]->setY(parts[i]->y() - shrink);
        height -= shrink;
    }

    auto& g = panel->graphics();
    // Opaque, so that nothing behind shows through the text.
    g.beginFill(kPanel);
    g.drawRoundRect(0, 0, width, height, 24);
    g.endFill();
    g.lineStyle(1, kGold, 0.35);
    g.drawRoundRect(0.5, 0.5, width - 1, height - 1, 23);
    for (auto& p : parts)
        panel->addChild(p);
    double px = std::round(480 - width / 2), py = std::round(320 - height / 2);
    panel->setPosition(px, py);
    // Sprite positions are relative to the panel, but hit tests need stage units: 83 in a panel at
    // 250 becomes 333.
    for (std::size_t i = 0; i < m_buttonSprites.size(); ++i)
        m_buttons.push_back({ px + m_buttonSprites[i]->x(), py + m_buttonSprites[i]->y(), widths[i], kButtonHeight });
    // Set last: if building throws, m_root is still empty and the next layout() tries again.
    m_root = root;
    m_panel = panel;
}

std::uint64_t DialogLayer::revision(const Letterbox& box)
{
    layout(box);
    return m_revision;
}

const std::vector<Rectangle>& DialogLayer::buttonRects()
{
    // Before the first draw the layer lays the dialog out for the default window.
    layout(m_box.visible.width > 0 ? m_box : Letterbox::fit(1136, 640));
    return m_buttons;
}

std::shared_ptr<const Sprite> DialogLayer::panel()
{
    buttonRects();
    return m_panel;
}

int DialogLayer::buttonAt(Point p) const
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].contains(p.x, p.y))
            return int(i);
    return -1;
}

void DialogLayer::draw(Renderer& renderer, const Letterbox& box)
{
    layout(box);
    if (!m_root)
        return;
    renderer.pushClip(box.device);
    renderer.draw(*m_root, box.view);
    renderer.popClip();
}

bool DialogLayer::key(unsigned keyCode)
{
    auto dialog = Dialog::current();
    if (!dialog)
        return false;
    auto n = dialog->buttons().size();
    // With a single button both branches press the same one. Other keys do nothing here but still
    // count as taken.
    if (n > 0 && keyCode == Keyboard::ENTER)
        dialog->press(std::size_t(0));
    else if (n > 0 && (keyCode == Keyboard::ESCAPE || keyCode == Keyboard::BACK))
        dialog->press(n - 1);
    return true;
}

bool DialogLayer::pointerDown(Point p)
{
    if (!active())
        return false;
    buttonRects();
    // A press outside the buttons stores -1, so a release over one later does nothing.
    m_down = buttonAt(p);
    return true;
}

bool DialogLayer::pointerMove(Point p)
{
    if (!active())
        return false;
    buttonRects();
    int hover = buttonAt(p);
    if (hover != m_hover) {
        m_hover = hover;
        ++m_revision;
        for (std::size_t i = 0; i < m_buttonSprites.size(); ++i) {
            auto& b = *m_buttonSprites[i];
            paintButton(b, m_buttons[i].width, i == 0, int(i) == m_hover);
        }
    }
    return true;
}

bool DialogLayer::pointerUp(Point p)
{
    auto dialog = Dialog::current();
    if (!dialog)
        return false;
    // Must run before m_down is read: if another dialog has opened since the press, layout()
    // resets m_down and the release cannot answer the new one.
    buttonRects();
    int at = buttonAt(p);
    int down = m_down;
    m_down = -1;
    if (at >= 0 && at == down)
        dialog->press(std::size_t(at));
    return true;
}

}
