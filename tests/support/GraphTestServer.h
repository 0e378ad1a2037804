#pragma once
#include "support/HttpLocalServer.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace test {

// A small Graph API host on loopback for the Facebook stand-in: the device login
// (/device/login, /device/login_status) with a scripted outcome, /me with the user's id
// and permissions, and any other GET path answered with a set reply. Every request is
// recorded with its decoded parameters.
class GraphTestServer {
public:
    enum class Outcome { Approve, Expire, Fail };
    struct Seen {
        std::string method;
        std::string path;
        std::map<std::string, std::string> params;
    };

    static constexpr const char* kUserCode = "WXYZ-2468";
    static constexpr const char* kDeviceCode = "device-code-7f3a9c";
    static constexpr const char* kUserToken = "EAAGtestusertoken9f8e7d6c5b4a";

    explicit GraphTestServer(std::string clientAccessToken);

    std::string base() const { return m_http.base(); }
    // How login_status answers: `pending` times "authorization pending", then the outcome.
    void setLogin(Outcome outcome, int pending = 1);
    void setUser(std::string id, std::vector<std::string> granted, std::vector<std::string> declined = {});
    void setReply(const std::string& path, std::string body, int status = 200);
    std::vector<Seen> seen() const;

private:
    void record(const httplib::Request& request);

    std::string m_clientAccessToken;
    mutable std::mutex m_mutex;
    Outcome m_outcome { Outcome::Approve };
    int m_pending { 1 };
    std::string m_userId { "1000123" };
    std::vector<std::string> m_granted { "public_profile", "email" };
    std::vector<std::string> m_declined;
    std::map<std::string, std::pair<int, std::string>> m_replies;
    std::vector<Seen> m_seen;
    // Last, so that it stops serving before the state its handlers use goes.
    HttpLocalServer m_http;
};

}
