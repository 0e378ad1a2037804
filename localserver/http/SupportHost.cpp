/*
 * Takes support tickets and player reports posted as forms, keeps them in the world's state and
 * can also append them to a file. Both kinds share record(), where the kind selects the key
 * prefix, the required fields and the target list. A form lacking a required field is refused
 * before anything is stored.
 */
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
    // What has been recorded so far, oldest first, for tests and walks to read back.
    for (auto [path, ticket] : { std::pair { "/tickets/", true }, std::pair { "/reports/", false } })
        server.Get(path, [this, ticket](const httplib::Request&, httplib::Response& res) {
            auto list = m_world.with([&](WorldState& s) { return json(ticket ? s.tickets : s.reports); });
            HttpReply::json(res, { { ticket ? "tickets" : "reports", list } });
        });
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
        // Oversized values are skipped, so a required field over 10000 bytes is reported as
        // lacking.
        if (key.rfind(prefix, 0) != 0 || key.back() != ']' || value.size() > 10000)
            continue;
        // Keeps the inner name: data[Ticket][subject] becomes subject. Fields beyond the required
        // ones are kept too.
        entry[key.substr(prefix.size(), key.size() - prefix.size() - 1)] = value;
    }
    // Every field the form always sends must be there; the form itself checks which may
    // be empty (a player id is, while logged out).
    for (auto& field : required)
        if (!entry.contains(field))
            return HttpReply::fail(res, 400, "The form lacks data[" + std::string(kind) + "][" + field + "]");
    auto id = m_world.with([&](WorldState& s) {
        auto& list = ticket ? s.tickets : s.reports;
        // Numbering and appending share one with() call, so the size returned equals the id. It
        // replaces any id the form sent.
        entry["id"] = list.size() + 1;
        list.push_back(entry);
        return list.size();
    });
    // One JSON object per line, already carrying its id; an empty file name turns this off.
    if (!m_recordFile.empty()) {
        std::ofstream out(m_recordFile, std::ios::app);
        out << json { { "kind", kind }, { "form", entry } }.dump() << '\n';
    }
    HttpReply::json(res, { { "success", true }, { "id", id } });
}

}
