#pragma once
#include "app/Pelorax.h"
#include "support/BillingTestKeys.h"
#include "support/DeviceAlertRecorder.h"
#include "support/DeviceSandbox.h"
#include "support/HeadlessStage.h"
#include "support/HttpTestCertificate.h"
#include "support/ManagementServer.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace pelorax {
class BillingGlue;
class ChipPackages;
class Server;
}

namespace test {

// The document class on a headless stage and the manual clock, its server link on local
// stand-ins of the management API and the table host, and the billing stand-in set up
// with a catalogue and a store key of the test's own. start() builds the document (the
// billing check runs then); restart() builds a new one as a later run of the program would,
// keeping the local objects (and so the purchases not consumed).
struct BillingApp : HeadlessStage {
    struct Product {
        std::string id;
        std::string title;
        double price;
    };
    // Five products, listed out of price order.
    static std::vector<Product> fiveProducts();

    // supported: whether the billing stand-in has its catalogue and key.
    explicit BillingApp(bool supported = true, std::vector<Product> catalogue = fiveProducts());
    ~BillingApp();

    void start();
    void restart();
    // A successful login of player p1, every request it leads to answered.
    void logIn();
    bool settle();
    void tap(const platform::DisplayObject& object);

    pelorax::Server& server();
    pelorax::ChipPackages& packages();
    pelorax::BillingGlue& glue();
    // Answers the billing stand-in's purchase dialog ("Buy" or "Cancel"); false when
    // none is open.
    bool confirm(const std::string& button);
    // Presses OK on every open alert; returns their "Title / Text [Buttons]" lines.
    std::vector<std::string> dismissAlerts();
    // The validation requests the management stand-in received.
    std::vector<ManagementServer::Request> validations() const;
    static constexpr const char* kValidationPath = "/management/profile/p1/androidInAppPurchaseNew";

    DeviceSandbox sandbox;
    DeviceAlertRecorder alerts;
    HttpTestCertificate& cert;
    ManagementServer admin;
    ManagementServer tableHttps;
    ManagementServer tableHttp;
    BillingTestKeys keys;
    std::shared_ptr<pelorax::Pelorax> doc;

private:
    void stop();
};

}
