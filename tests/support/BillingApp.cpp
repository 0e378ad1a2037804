#include "support/BillingApp.h"
#include "support/LocalServerSettings.h"

#include "core/Game.h"
#include "core/billing/BillingGlue.h"
#include "core/server/Server.h"
#include "platform/device/Dialog.h"
#include "platform/device/NativeAlert.h"
#include "platform/device/Settings.h"
#include "platform/net/HttpClient.h"

#include <poll.h>

namespace test {

using namespace pelorax;

std::vector<BillingApp::Product> BillingApp::fiveProducts()
{
    return {
        { "chips_3", "30,000 chips", 9.99 },
        { "chips_1", "5,000 chips", 1.99 },
        { "chips_5", "200,000 chips", 49.99 },
        { "chips_2", "12,000 chips", 4.99 },
        { "chips_4", "75,000 chips", 19.99 },
    };
}

BillingApp::BillingApp(bool supported, std::vector<Product> catalogue)
    : cert(HttpTestCertificate::shared())
    , tableHttps(cert.certFile(), cert.keyFile())
    , keys(BillingTestKeys::make(sandbox.path()))
{
    pointAtLocalServers(admin.base(), tableHttps.port(), tableHttp.port(), cert.certFile());
    auto& settings = platform::Settings::instance();
    // The public key is set even when billing is unsupported; in that case just the catalogue and
    // the private key file are left out.
    settings.setOverride("PUBLIC_KEY", keys.publicKeyBase64);
    if (supported) {
        nlohmann::json products = nlohmann::json::array();
        for (const auto& p : catalogue)
            products.push_back({ { "id", p.id }, { "title", p.title }, { "price", p.price }, { "currency", "EUR" } });
        settings.setOverride("billingCatalogue", sandbox.write("catalogue.json", nlohmann::json { { "products", products } }.dump()));
        settings.setOverride("billingKeyFile", keys.privateKeyFile);
    }
}

BillingApp::~BillingApp()
{
    // The document goes first, so requests that stop() still waits for finish before the CA file
    // is cleared.
    stop();
    platform::HttpClient::shared().setCaFile({});
}

void BillingApp::start()
{
    doc = std::make_shared<Pelorax>();
    stage->addChild(doc);
    // A bare document: the login page that the Facebook extension brings up goes.
    settle();
    doc->removeLoginPage();
    // Loops over a copy, because removeChild() changes the list being walked.
    for (auto& child : std::vector<platform::DisplayObjectPtr>(stage->children()))
        if (child != doc)
            stage->removeChild(child);
}

void BillingApp::stop()
{
    if (!doc)
        return;
    // Lets outstanding answers arrive while the document still exists to receive them.
    settle();
    stage->removeChildren();
    doc.reset();
}

void BillingApp::restart()
{
    stop();
    sandbox.restart();
    start();
}

void BillingApp::logIn()
{
    // The reply must be in place before login() sends its request.
    admin.reply("/management/mobile/login", nlohmann::json { { "authToken", "auth-token-0001" }, { "playerId", "p1" } }.dump());
    server().login("fb-user", "fb-token-0001");
    settle();
}

bool BillingApp::settle()
{
    // Waits about 5 s at most in 1 ms steps, without moving the test clock. Once nothing is
    // pending, one more turn runs what the last answer left due; false means requests were still
    // open.
    for (int i = 0; i < 5000; ++i) {
        loop.advance(0);
        if (platform::HttpClient::shared().pending() == 0) {
            loop.advance(0);
            return true;
        }
        ::poll(nullptr, 0, 1); // the stand-ins answer on their own threads
    }
    return false;
}

void BillingApp::tap(const platform::DisplayObject& object)
{
    // Clicks the middle of the bounds: x 100 and width 40 give 120.
    auto box = object.getBounds(nullptr);
    clickAt(box.x + box.width / 2, box.y + box.height / 2);
}

Server& BillingApp::server() { return doc->getGame()->getServer(); }

ChipPackages& BillingApp::packages() { return doc->getGame()->getChipPackages(); }

BillingGlue& BillingApp::glue() { return doc->getBillingGlue(); }

bool BillingApp::confirm(const std::string& button)
{
    auto dialog = DeviceAlertRecorder::dialog(platform::Dialog::Kind::Purchase);
    if (!dialog)
        return false;
    dialog->press(button);
    loop.advance(0);
    return true;
}

std::vector<std::string> BillingApp::dismissAlerts()
{
    // The texts are taken before the presses, which would otherwise leave nothing open to report.
    auto shown = alerts.open();
    for (auto& alert : platform::NativeAlert::openAlerts())
        alert->press(0);
    loop.advance(0);
    return shown;
}

std::vector<ManagementServer::Request> BillingApp::validations() const
{
    std::vector<ManagementServer::Request> out;
    for (auto& r : admin.requests())
        if (r.path == kValidationPath)
            out.push_back(r);
    return out;
}

}
