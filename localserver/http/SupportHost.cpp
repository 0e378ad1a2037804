#include "localserver/http/SupportHost.h"

#include "localserver/http/HttpReply.h"

#include <fstream>

namespace localserver {

using nlohmann::json;

SupportHost::SupportHost(World& world, std::string recordFile)
    : m_world(world)
    , m_recordFile(std::move(recordFile))
{
}

void SupportHost::install(httplib::Server& server)
{
    HttpReply::guard(server);
    server.Post("/tickets/add/", [this](const httplib::Request& req, httplib::Response& res) { record("Ticket", req, res); });
    server.Post("/reports/add/", [this](const httplib::Request& req, httplib::Response& res) { record("Report", req, res); });
}

void SupportHost::record(const char* kind, const httplib::Request& req, httplib::Response& res)
{
    bool ticket = std::string(kind) == "Ticket";
    const std::vector<std::string> required = ticket
        ? std::vector<std::string> { "department", "subject", "from", "message", "playerId", "game_id" }
        : std::vector<std::string> { "reporter_id", "reportee_id", "comment", "category", "email", "game_id" };
    json entry = json::object();
    const std::string prefix = std::string("data[") + kind + "][";
    for (auto& [key, value] : req.params) {
        if (key.rfind(prefix, 0) != 0 || key.back() != ']' || value.size() > 10000)
            continue;
        entry[key.substr(prefix.size(), key.size() - prefix.size() - 1)] = value;
    }
    for (auto& field : required)
        if (!entry.contains(field) || entry[field].get<std::string>().empty())
            return HttpReply::fail(res, 400, "The form lacks data[" + std::string(kind) + "][" + field + "]");
    auto id = m_world.with([&](WorldState& s) {
        auto& list = ticket ? s.tickets : s.reports;
        entry["id"] = list.size() + 1;
        list.push_back(entry);
        return list.size();
    });
    if (!m_recordFile.empty()) {
        std::ofstream out(m_recordFile, std::ios::app);
        out << json { { "kind", kind }, { "form", entry } }.dump() << '\n';
    }
    HttpReply::json(res, { { "success", true }, { "id", id } });
}

}
