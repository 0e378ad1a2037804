/*
 * Answers the client's HTTP requests by running a lambda on the shared world state through
 * m_world.with and sending the JSON that it returns. A refusal travels the same way as a result:
 * the lambda returns a failure reply and HttpReply::answer sends whichever came out. Checks run
 * before changes, so a refused request leaves chips and marks as they were. The roulette's own
 * arithmetic is left to m_roulette, while the chips stay in the player's profile.
 */
#include "localserver/http/TableHostApi.h"

#include "localserver/http/HttpReply.h"

namespace localserver {

using nlohmann::json;

namespace {

json rouletteClosed() { return HttpReply::failure(503, "The roulette is closed for now"); }

}

TableHostApi::TableHostApi(World& world)
    : m_world(world)
{
}

void TableHostApi::installSecure(httplib::Server& server)
{
    HttpReply::guard(server);
    // The bracketed part of the path reaches the handler as req.matches[1]; it takes one path
    // segment, as a slash ends it.
    server.Post(R"(/api/pelorax/mobilestore/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) { mobileStore(req, res); });
    server.Post("/games", [this](const httplib::Request& req, httplib::Response& res) {
        HttpReply::answer(res, m_world.with([&](WorldState& s) -> json {
            if (!s.playerOfSession(req.get_header_value("X-Auth-Token")))
                return HttpReply::sessionEnded();
            return { { "games", s.games } };
        }));
    });
    server.Post("/roulette/enter", [this](const httplib::Request& req, httplib::Response& res) {
        // A null from the lambda means that nothing stands in the way, so enterReply is asked for
        // only then.
        auto refusal = m_world.with([&](WorldState& s) -> json {
            if (!s.playerOfSession(req.get_header_value("X-Auth-Token")))
                return HttpReply::sessionEnded();
            if (s.rules.rouletteClosed)
                return rouletteClosed();
            return nullptr;
        });
        HttpReply::answer(res, refusal.is_null() ? m_roulette.enterReply() : refusal);
    });
    server.Post("/roulette/spin", [this](const httplib::Request& req, httplib::Response& res) { spin(req, res); });
}

void TableHostApi::installPlain(httplib::Server& server)
{
    HttpReply::guard(server);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { installReward(req, res); };
    server.Post(R"(/pelorax/playerbonus/([^/]+))", handler);
    server.Get(R"(/pelorax/playerbonus/([^/]+))", handler);
}

// The session is checked before the platform, so a request without one gets the session reply even
// for an unknown platform. "android" is the only platform with a list.
void TableHostApi::mobileStore(const httplib::Request& req, httplib::Response& res)
{
    auto reply = m_world.with([&](WorldState& s) -> json {
        if (!s.playerOfSession(req.get_header_value("X-Auth-Token")))
            return HttpReply::sessionEnded();
        if (req.matches[1] != "android")
            return HttpReply::failure(404, "There is no store for that platform");
        json list = json::array();
        // The world's constructor has made sure that each package has these keys, so the lookups
        // need no check here.
        for (auto& p : s.chipPackages)
            list.push_back({ { "code", p["code"] }, { "caption", p["caption"] }, { "chips", p["chips"] } });
        return { { "list", list } };
    });
    HttpReply::answer(res, reply);
}

void TableHostApi::spin(const httplib::Request& req, httplib::Response& res)
{
    // With exceptions turned off, a body that is not JSON becomes a discarded value, which goes to
    // readBets like any other. Bets are read before the session is looked up, so a fault in them
    // is answered with 400 first.
    auto body = json::parse(req.body, nullptr, false);
    std::vector<std::pair<int, std::int64_t>> bets;
    if (auto fault = m_roulette.readBets(body, bets); !fault.empty())
        return HttpReply::fail(res, 400, fault);
    auto reply = m_world.with([&](WorldState& s) -> json {
        auto* p = s.playerOfSession(req.get_header_value("X-Auth-Token"));
        if (!p)
            return HttpReply::sessionEnded();
        if (s.rules.rouletteClosed)
            return rouletteClosed();
        std::int64_t stake = 0;
        for (auto& [id, amount] : bets)
            stake += amount;
        // The whole stake must be covered before a number is drawn; a stake equal to the balance
        // is still allowed.
        if (stake > p->profile.chips)
            return HttpReply::failure(402, "You do not have enough chips for these bets");
        int lucky = s.drawRouletteNumber();
        auto outcome = m_roulette.settle(bets, lucky);
        // Only the difference is booked: with 1000 chips, a stake of 100 and a win of 360, the
        // balance becomes 1260.
        p->profile.chips += outcome.win - outcome.stake;
        // "k" is the win divided by the stake, 3.6 for 360 on 100; a stake of 0 gives 0.0 and
        // avoids the division.
        return { { "lucky", lucky }, { "k", outcome.stake ? double(outcome.win) / double(outcome.stake) : 0.0 }, { "occupation", 37 },
            { "stake", HttpReply::decimal(outcome.stake) }, { "win", HttpReply::decimal(outcome.win) }, { "played", outcome.played },
            { "player", { { "playerId", p->profile.playerId }, { "balance", HttpReply::decimal(p->profile.chips) } } } };
    });
    HttpReply::answer(res, reply);
}

void TableHostApi::installReward(const httplib::Request& req, httplib::Response& res)
{
    auto facebookId = req.matches[1].str();
    auto reply = m_world.with([&](WorldState& s) -> json {
        // The client keeps its session token off this plain-HTTP call, so the player is
        // the one of that Facebook id, and only while he has a session. A token, when one
        // is sent, must be his.
        WorldState::PlayerRecord* p = nullptr;
        auto token = req.get_header_value("X-Auth-Token");
        if (!token.empty()) {
            p = s.playerOfSession(token);
            if (!p)
                return HttpReply::sessionEnded();
            if (p->profile.facebookId != facebookId)
                return HttpReply::failure(403, "This reward is another player's");
        } else {
            // Sessions are searched rather than players, so that a player without a session is not
            // found. Several sessions of one player lead to the same record.
            for (auto& [session, playerId] : s.sessions)
                if (auto it = s.players.find(playerId); it != s.players.end() && it->second.profile.facebookId == facebookId)
                    p = &it->second;
            if (!p)
                return HttpReply::failure(403, "The install reward needs the player to be logged in");
        }
        // The mark on the record makes the reward a single one: a repeated request still succeeds
        // but says false and "0" chips.
        if (p->installRewarded)
            return { { "reward", false }, { "chips", "0" } };
        p->installRewarded = true;
        p->profile.chips += s.rules.installRewardChips;
        return { { "reward", true }, { "chips", HttpReply::decimal(s.rules.installRewardChips) } };
    });
    HttpReply::answer(res, reply);
}

}
