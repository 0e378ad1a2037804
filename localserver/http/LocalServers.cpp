#include "localserver/http/LocalServers.h"

#include <atomic>
#include <cstdio>
#include <stdexcept>

namespace localserver {

namespace {

const char* const kNames[6] = { "management", "table host", "table host (plain HTTP)", "Graph", "content", "support" };

std::string https(int port) { return "https://127.0.0.1:" + std::to_string(port); }

}

LocalServers::LocalServers(World& world, Options options)
    : m_options(std::move(options))
{
    int wanted[6] = { m_options.managementPort, m_options.tablePort, m_options.tablePlainPort, m_options.graphPort,
        m_options.contentPort, m_options.supportPort };
    bool tls[6] = { true, true, false, true, false, true };
    try {
        for (int i = 0; i < 6; ++i)
            add(tls[i], wanted[i], i);
    } catch (...) {
        stop();
        throw;
    }
    m_management = std::make_unique<ManagementApi>(world, ManagementApi::Options { imageRoot(), m_options.storePublicKey });
    m_table = std::make_unique<TableHostApi>(world);
    m_graph = std::make_unique<GraphApi>(world, graphUrl());
    m_content = std::make_unique<ContentHost>(world);
    m_support = std::make_unique<SupportHost>(world, m_options.supportRecordFile);
    m_management->install(*m_servers[0]);
    m_table->installSecure(*m_servers[1]);
    m_table->installPlain(*m_servers[2]);
    m_graph->install(*m_servers[3]);
    m_content->install(*m_servers[4]);
    m_support->install(*m_servers[5]);
    // A server stopped before its thread has begun to listen would listen on for ever, so
    // the servers are running before anyone can stop them.
    std::vector<std::shared_ptr<std::atomic<bool>>> ended;
    for (auto& server : m_servers) {
        auto& done = ended.emplace_back(std::make_shared<std::atomic<bool>>(false));
        m_threads.emplace_back([s = server.get(), done] {
            s->listen_after_bind();
            *done = true;
        });
    }
    for (std::size_t i = 0; i < m_servers.size(); ++i)
        while (!m_servers[i]->is_running() && !*ended[i])
            std::this_thread::yield();
}

LocalServers::~LocalServers() { stop(); }

httplib::Server& LocalServers::add(bool tls, int port, int index)
{
    std::unique_ptr<httplib::Server> server;
    if (tls) {
        auto secure = std::make_unique<httplib::SSLServer>(m_options.certFile.c_str(), m_options.keyFile.c_str());
        if (!secure->is_valid())
            throw std::runtime_error("the certificate " + m_options.certFile + " or its key " + m_options.keyFile + " cannot be used");
        server = std::move(secure);
    } else {
        server = std::make_unique<httplib::Server>();
    }
    if (m_options.logRequests)
        server->set_logger([name = kNames[index]](const httplib::Request& req, const httplib::Response& res) {
            // The path only: queries and headers carry tokens.
            std::printf("localserver: %s %s %s (%s) -> %d\n", name, req.method.c_str(), req.path.c_str(),
                req.get_header_value("X-HTTP-Method-Override").c_str(), res.status);
            std::fflush(stdout);
        });
    server->set_keep_alive_max_count(100);
    server->set_read_timeout(10, 0);
    int bound = port ? (server->bind_to_port("127.0.0.1", port) ? port : -1) : server->bind_to_any_port("127.0.0.1");
    if (bound <= 0)
        throw std::runtime_error(std::string("the ") + kNames[index] + " server cannot listen on port " + std::to_string(port));
    m_ports[index] = bound;
    m_servers.push_back(std::move(server));
    return *m_servers.back();
}

void LocalServers::stop()
{
    for (auto& server : m_servers)
        server->stop();
    for (auto& thread : m_threads)
        if (thread.joinable())
            thread.join();
    m_threads.clear();
}

std::string LocalServers::managementUrl() const { return https(m_ports[0]) + "/"; }
std::string LocalServers::graphUrl() const { return https(m_ports[3]); }
std::string LocalServers::contentHost() const { return "127.0.0.1:" + std::to_string(m_ports[4]); }
std::string LocalServers::contentUrl() const { return "http://" + contentHost(); }
std::string LocalServers::supportUrl() const { return https(m_ports[5]); }

nlohmann::json LocalServers::describe() const
{
    nlohmann::json ports = nlohmann::json::object();
    const char* keys[6] = { "management", "tableHttps", "tableHttp", "graph", "content", "support" };
    for (int i = 0; i < 6; ++i)
        ports[keys[i]] = m_ports[i];
    return { { "ports", ports }, { "managementUrl", managementUrl() }, { "tableHost", tableHost() }, { "graphUrl", graphUrl() },
        { "contentUrl", contentUrl() }, { "supportUrl", supportUrl() },
        { "settings",
            { { "ADMIN_HOST_OVERRIDE", managementUrl() }, { "TABLE_HOST_OVERRIDE", tableHost() },
                { "tableHttpsPort", std::to_string(tableHttpsPort()) }, { "tableHttpPort", std::to_string(tableHttpPort()) },
                { "graphHost", graphUrl() }, { "facebookImageRoot", imageRoot() }, { "achievementTextsHost", contentHost() },
                { "facebookTicketLink", supportUrl() + "/tickets/add/" }, { "facebookReportLink", supportUrl() + "/reports/add/" },
                { "PUBLIC_KEY", m_options.storePublicKey } } } };
}

}
