/*
 * Sets overrides in the process-wide settings and the CA file of the shared HTTP client; they
 * outlast this call, so the caller has to put them back.
 */
#include "support/LocalServerSettings.h"

#include "platform/device/Settings.h"
#include "platform/net/HttpClient.h"

namespace test {

void pointAtLocalServers(const std::string& adminBase, int tableHttpsPort, int tableHttpPort, const std::string& caFile)
{
    auto& settings = platform::Settings::instance();
    settings.setOverride("ADMIN_HOST_OVERRIDE", adminBase + "/");
    settings.setOverride("TABLE_HOST_OVERRIDE", "127.0.0.1");
    settings.setOverride("tableHttpsPort", std::to_string(tableHttpsPort));
    settings.setOverride("tableHttpPort", std::to_string(tableHttpPort));
    platform::HttpClient::shared().setCaFile(caFile);
}

}
