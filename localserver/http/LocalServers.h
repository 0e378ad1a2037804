#pragma once
#include "localserver/http/ContentHost.h"
#include "localserver/http/GraphApi.h"
#include "localserver/http/ManagementApi.h"
#include "localserver/http/SupportHost.h"
#include "localserver/http/TableHostApi.h"
#include "localserver/world/World.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace localserver {

// Every HTTP host of the stand-ins on 127.0.0.1, each served from a thread of its own:
// the management API, the table host (HTTPS and plain HTTP), Graph and support over
// HTTPS with one certificate, the content host over plain HTTP.
class LocalServers {
public:
    struct Options {
        std::string certFile, keyFile;
        std::string storePublicKey; // Base64 DER
        std::string supportRecordFile;
        bool logRequests { false }; // one line per request on stdout, without queries
        // 0 picks a free port.
        int managementPort { 0 }, tablePort { 0 }, tablePlainPort { 0 }, graphPort { 0 }, contentPort { 0 }, supportPort { 0 };
    };

    // Binds every port; throws std::runtime_error naming the one that could not be bound.
    LocalServers(World& world, Options options);
    ~LocalServers();
    LocalServers(const LocalServers&) = delete;
    LocalServers& operator=(const LocalServers&) = delete;

    void stop();

    std::string managementUrl() const;  // ".../" : the management paths follow
    std::string tableHost() const { return "127.0.0.1"; }
    int tableHttpsPort() const { return m_ports[1]; }
    int tableHttpPort() const { return m_ports[2]; }
    std::string graphUrl() const;       // no trailing "/"
    std::string contentHost() const;    // "127.0.0.1:PORT": the content host over plain HTTP
    std::string contentUrl() const;     // no trailing "/"
    std::string imageRoot() const { return contentUrl() + "/images/pelorax/"; }
    std::string supportUrl() const;     // no trailing "/"

    // The addresses and ports, and the client's settings that point at them.
    nlohmann::json describe() const;

private:
    httplib::Server& add(bool tls, int port, int index);

    Options m_options;
    std::vector<std::unique_ptr<httplib::Server>> m_servers;
    std::vector<std::thread> m_threads;
    int m_ports[6] {};
    std::unique_ptr<ManagementApi> m_management;
    std::unique_ptr<TableHostApi> m_table;
    std::unique_ptr<GraphApi> m_graph;
    std::unique_ptr<ContentHost> m_content;
    std::unique_ptr<SupportHost> m_support;
};

}
