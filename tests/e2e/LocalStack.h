#pragma once
#include "platform/net/AmqpConnection.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include <sys/types.h>

namespace e2e {

// The game's servers for one walk. By default the real `localserver` program is started
// here on a fresh state folder (a throwaway certificate and store key pair) against the
// test broker of PELORAX_TEST_BROKER_*, and stopped at the end. When PELORAX_E2E_STATE
// names the state folder of servers already running (scripts/run), those are used.
class LocalStack {
public:
    // Throws std::runtime_error saying what is missing or did not start.
    LocalStack();
    ~LocalStack();
    LocalStack(const LocalStack&) = delete;
    LocalStack& operator=(const LocalStack&) = delete;

    // localserver.json: the ports and addresses.
    const nlohmann::json& description() const { return m_description; }
    // The settings that point the client at these servers (the broker's account included).
    const nlohmann::json& clientSettings() const { return m_clientSettings; }
    const std::string& caFile() const { return m_caFile; }
    const std::string& state() const { return m_state; }
    platform::AmqpConnection::Params broker() const { return m_broker; }

    // A management API call framed as the client frames it; the reply's JSON (null when
    // the reply was not JSON or did not come).
    nlohmann::json management(const std::string& verb, const std::string& path, const std::string& authToken) const;

    // Whether the servers were started here (and so may be restarted).
    bool owned() const { return m_owned; }
    // Stops the servers started here and starts them again on the same state folder, as a
    // later scripts/run does; they listen on new ports. Throws std::runtime_error.
    void restart();

private:
    void start();
    void launch();
    void stop();
    void waitForStart();

    bool m_owned { false };
    pid_t m_child { -1 };
    std::vector<std::string> m_args, m_env;
    std::string m_billingKeyFile;
    std::string m_state;
    std::string m_caFile;
    nlohmann::json m_description;
    nlohmann::json m_clientSettings;
    platform::AmqpConnection::Params m_broker;
};

}
