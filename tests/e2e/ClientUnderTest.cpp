#include "e2e/ClientUnderTest.h"

#include "core/Pelorax.h"
#include "core/server/TableChannel.h"
#include "platform/net/AmqpChannel.h"
#include "platform/net/AmqpConnection.h"
#include "platform/device/Dialog.h"
#include "platform/device/Settings.h"
#include "platform/display/TextField.h"
#include "platform/net/HttpClient.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace e2e {

namespace {

bool isShown(const platform::DisplayObject& object)
{
    if (!object.stage())
        return false;
    for (const platform::DisplayObject* o = &object; o; o = o->parent())
        if (!o->visible() || o->alpha() <= 0)
            return false;
    return true;
}

platform::DisplayObjectPtr findShown(const platform::DisplayObjectContainer& parent, std::string_view name)
{
    for (int i = parent.numChildren() - 1; i >= 0; --i) {
        auto child = parent.getChildAt(i);
        if (!child->visible())
            continue;
        if (child->name() == name && isShown(*child))
            return child;
        if (auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child))
            if (auto found = findShown(*container, name))
                return found;
    }
    return nullptr;
}

}

ClientUnderTest::ClientUnderTest(const LocalStack& servers, std::string snapshots, bool windowed)
    : m_snapshots(std::move(snapshots))
{
    // No sound card is needed to walk the client.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto& settings = platform::Settings::instance();
    for (auto& [name, value] : servers.clientSettings().items())
        settings.setOverride(name, value.is_string() ? value.get<std::string>() : value.dump());
    if (!servers.caFile().empty())
        platform::HttpClient::shared().setCaFile(servers.caFile());
    if (!m_snapshots.empty())
        std::filesystem::create_directories(m_snapshots);

    m_stage = platform::Stage::create();
    platform::Window::Options options;
    options.headless = !windowed;
    m_window = std::make_unique<platform::Window>(m_stage, options);
    m_application.activate();
    m_document = std::make_shared<pelorax::Pelorax>();
    m_stage->addChild(m_document);
    m_application.invoke({});
}

ClientUnderTest::~ClientUnderTest()
{
    platform::Dialog::closeAll();
    m_stage->removeChildren();
    m_document.reset();
    // Let the closing table link and requests wind down on the loop.
    run(0.3);
}

bool ClientUnderTest::waitFor(const std::string& what, const std::function<bool()>& done, double seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            snapshot("timeout-" + what);
            return false;
        }
        m_loop.runOnce();
    }
    return true;
}

void ClientUnderTest::run(double seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline)
        m_loop.runOnce();
}

platform::DisplayObjectPtr ClientUnderTest::shown(std::string_view name) const { return findShown(*m_stage, name); }

bool ClientUnderTest::tap(std::string_view name) { return tap(shown(name)); }

bool ClientUnderTest::tap(const platform::DisplayObjectPtr& target)
{
    if (!target || !isShown(*target))
        return false;
    auto box = target->getBounds(nullptr);
    double x = box.x + box.width / 2, y = box.y + box.height / 2;
    // Only what a finger would reach there: the target itself or something inside it.
    auto* under = m_stage->objectUnder(x, y);
    while (under && under != target.get())
        under = under->parent();
    if (!under)
        return false;
    m_stage->pointerMove(x, y);
    m_stage->pointerDown(x, y);
    m_stage->pointerUp(x, y);
    return true;
}

std::string ClientUnderTest::text(std::string_view name) const
{
    auto field = std::dynamic_pointer_cast<platform::TextField>(shown(name));
    return field ? field->text() : std::string();
}

void ClientUnderTest::dismissLobbyOffers()
{
    double quiet = 0;
    for (int round = 0; round < 60 && quiet < 1.0; ++round) {
        bool closed = false;
        for (auto& dialog : platform::Dialog::openDialogs()) {
            dialog->press(dialog->buttons().size() - 1);
            closed = true;
        }
        for (auto name : { "skipBtn", "okBtn", "closeBtn", "cancelBtn" })
            if (tap(name))
                closed = true;
        run(0.25);
        quiet = closed ? 0 : quiet + 0.25;
    }
}

bool ClientUnderTest::publishToClients(const std::string& routingKey, const std::vector<std::string>& bodies)
{
    auto& settings = platform::Settings::instance();
    platform::AmqpConnection::Params params { settings.get("TABLE_HOST_OVERRIDE"), std::atoi(settings.get("tablePort").c_str()),
        settings.get("TABLE_VHOST_OVERRIDE"), settings.get("TABLE_USER"), settings.get("TABLE_PASS") };
    auto connection = platform::AmqpConnection::create(params, m_loop);
    auto channel = connection->openChannel();
    connection->connect();
    if (!waitFor("broker", [&] { return channel->isOpen() || channel->isClosed(); }, 10) || !channel->isOpen())
        return false;
    for (auto& body : bodies)
        if (!channel->publish(std::string(pelorax::TableChannel::kClientExchange), routingKey, {}, body))
            return false;
    run(0.3);
    connection->close();
    return true;
}

void ClientUnderTest::snapshot(const std::string& step)
{
    if (m_snapshots.empty())
        return;
    m_window->render();
    ++m_step;
    auto number = (m_step < 10 ? "0" : "") + std::to_string(m_step);
    m_window->saveSnapshot(m_snapshots + "/" + number + "-" + step + ".png");
}

}
