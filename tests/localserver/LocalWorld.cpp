#include "LocalWorld.h"

#include "support/HttpTestCertificate.h"

#include <filesystem>
#include <stdexcept>

namespace test {

using nlohmann::json;

namespace {

std::string freshFolder()
{
    auto dir = std::filesystem::temp_directory_path() / ("localworld-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

}

json LocalWorld::seed()
{
    return json::parse(R"({
      "rules": { "newPlayerChips": 1000, "dailyBonusChips": 100, "lotteryChips": 250, "lotteryPeriodSeconds": 3600,
                 "installRewardChips": 500, "deviceLoginDelayMillis": 2000, "loginAs": "fb-ann" },
      "players": [
        { "playerId": "p1", "facebookId": "fb-ann", "name": "Ann Example", "chips": 10000, "level": 3, "country": 59,
          "friends": ["p2"], "buddies": [], "returning": true,
          "notifications": [ { "type": 5, "message": {} } ],
          "messages": [ { "image": "hello", "title": "Hi", "msg": "Welcome", "new": true } ] },
        { "playerId": "p2", "facebookId": "fb-bob", "name": "Bob Example", "chips": 500, "level": 1, "country": 58, "online": true, "bot": true },
        { "playerId": "p3", "facebookId": "fb-cy", "name": "Cy Example", "chips": 70000, "level": 9, "country": 59 }
      ],
      "tables": [
        { "tableId": "t1", "name": "Low", "smallBlind": 50, "bigBlind": 100, "minBuyIn": 2000, "maxBuyIn": 10000 },
        { "tableId": "t2", "name": "High", "smallBlind": 1000, "bigBlind": 2000, "minBuyIn": 40000, "maxBuyIn": 200000 },
        { "tableId": "v1", "name": "VIP", "smallBlind": 500, "vip": true },
        { "tableId": "x1", "name": "Ann's", "smallBlind": 100, "private": true, "owner": "p1", "password": "felt" }
      ],
      "chipPackages": [
        { "code": "chips_small", "caption": "1K|Chips|Starter", "chips": 1000, "price": 1.99, "currency": "USD", "title": "1K Chips" }
      ],
      "gifts": [ { "giftID": 1, "name": "Coffee", "default_price": "50", "price": "50" } ],
      "items": [ { "itemID": 1, "name": "watch", "price": 300, "unlockLevel": 1 }, { "itemID": 2, "name": "yacht", "price": 100, "unlockLevel": 5 } ],
      "achievements": [ { "achievementID": 0, "name": "First Hand", "description": "Play a hand." } ]
    })");
}

LocalWorld::LocalWorld(const json& seed)
    : m_dir(freshFolder())
    , m_keys(BillingTestKeys::make(m_dir))
    , m_world(std::make_unique<localserver::World>(seed))
{
    m_world->with([this](localserver::WorldState& s) {
        s.now = [this] { return now.load(); };
        s.drawRouletteNumber = [this] { return lucky.load(); };
    });
    localserver::LocalServers::Options options;
    auto& certificate = HttpTestCertificate::shared();
    options.certFile = certificate.certFile();
    options.keyFile = certificate.keyFile();
    options.storePublicKey = m_keys.publicKeyBase64;
    m_servers = std::make_unique<localserver::LocalServers>(*m_world, options);
}

LocalWorld::~LocalWorld()
{
    m_servers.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

std::unique_ptr<httplib::Client> LocalWorld::client(Host host)
{
    std::string base;
    switch (host) {
    case Host::Management:
        base = m_servers->managementUrl();
        base.pop_back();
        break;
    case Host::Table:
        base = "https://127.0.0.1:" + std::to_string(m_servers->tableHttpsPort());
        break;
    case Host::TablePlain:
        base = "http://127.0.0.1:" + std::to_string(m_servers->tableHttpPort());
        break;
    case Host::Graph:
        base = m_servers->graphUrl();
        break;
    case Host::Content:
        base = m_servers->contentUrl();
        break;
    case Host::Support:
        base = m_servers->supportUrl();
        break;
    }
    auto c = std::make_unique<httplib::Client>(base);
    c->enable_server_certificate_verification(false);
    c->set_read_timeout(10, 0);
    return c;
}

namespace {

LocalWorld::Reply toReply(const httplib::Result& result)
{
    if (!result)
        throw std::runtime_error("no reply: " + httplib::to_string(result.error()));
    LocalWorld::Reply reply { result->status, json::parse(result->body, nullptr, false), result->body };
    return reply;
}

}

LocalWorld::Reply LocalWorld::call(const std::string& verb, const std::string& path, const std::string& token, const std::string& body,
    const std::map<std::string, std::string>& extra)
{
    httplib::Headers headers { { "X-HTTP-Method-Override", verb } };
    for (auto& [k, v] : extra)
        headers.emplace(k, v);
    if (!token.empty())
        headers.emplace("X-Auth-Token", token);
    return toReply(client(Host::Management)->Post("/management/" + path, headers, body, "application/json"));
}

LocalWorld::Reply LocalWorld::post(Host host, const std::string& path, const std::string& body, const std::string& contentType,
    const std::map<std::string, std::string>& headers)
{
    httplib::Headers h(headers.begin(), headers.end());
    return toReply(client(host)->Post(path, h, body, contentType.c_str()));
}

LocalWorld::Reply LocalWorld::get(Host host, const std::string& path)
{
    return toReply(client(host)->Get(path));
}

std::string LocalWorld::login(const std::string& facebookId)
{
    auto graphToken = "graph-" + facebookId;
    m_world->with([&](localserver::WorldState& s) { s.issueFacebookToken(graphToken, { facebookId, { "public_profile" } }); });
    auto reply = call("GET", "mobile/login?fbUsername=" + facebookId + "&fbToken=" + graphToken, {}, "");
    if (!reply.body.is_object() || !reply.body.contains("authToken"))
        throw std::runtime_error("login failed: " + reply.raw);
    return reply.body["authToken"].get<std::string>();
}

std::int64_t LocalWorld::chips(const std::string& playerId)
{
    return m_world->player(playerId).value().chips;
}

}
