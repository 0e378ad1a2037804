#include "localserver/http/ContentHost.h"

#include "localserver/http/HttpReply.h"
#include "localserver/http/PngPicture.h"

namespace localserver {

using nlohmann::json;

ContentHost::ContentHost(World& world)
    : m_world(world)
{
}

void ContentHost::install(httplib::Server& server)
{
    HttpReply::guard(server);
    server.Get("/JSON/achievText.json", [this](const httplib::Request&, httplib::Response& res) {
        auto texts = m_world.with([](WorldState& s) {
            // By decimal key, or (as the rules choose) as lists by position, with empty
            // texts for ids the catalogue skips.
            bool asList = s.rules.achievementTextsAsList;
            json title = asList ? json::array() : json::object(), achiev = title;
            for (auto& a : s.achievements) {
                auto id = a["achievementID"].get<int>();
                if (asList) {
                    while (title.size() <= static_cast<std::size_t>(id)) {
                        title.push_back("");
                        achiev.push_back("");
                    }
                    title[static_cast<std::size_t>(id)] = a["name"];
                    achiev[static_cast<std::size_t>(id)] = a["description"];
                } else {
                    title[std::to_string(id)] = a["name"];
                    achiev[std::to_string(id)] = a["description"];
                }
            }
            return json { { "title", title }, { "achiev", achiev } };
        });
        HttpReply::json(res, texts);
    });
    server.Get(R"(/images/pelorax/flags/([0-9]{1,4})\.png)", [](const httplib::Request& req, httplib::Response& res) {
        auto code = req.matches[1].str();
        PngPicture flag(30, 20);
        for (int stripe = 0; stripe < 3; ++stripe)
            flag.rect(0, stripe * 7, 30, 7, PngPicture::colourOf(code, stripe));
        flag.disc(15, 10, 4, { 250, 250, 250, 255 });
        res.set_content(flag.png(), "image/png");
    });
    server.Get(R"(/images/pelorax/(wealth|inbox)/([A-Za-z0-9_-]{1,64})\.png)", [](const httplib::Request& req, httplib::Response& res) {
        auto name = req.matches[2].str();
        bool wealth = req.matches[1] == "wealth";
        int size = wealth ? 96 : 64;
        PngPicture picture(size, size, wealth ? PngPicture::Colour { 0, 0, 0, 0 } : PngPicture::colourOf(name, 3));
        picture.disc(size / 2.0, size / 2.0, size * 0.4, PngPicture::colourOf(name));
        picture.disc(size / 2.0, size / 2.0, size * 0.2, PngPicture::colourOf(name, 2));
        res.set_content(picture.png(), "image/png");
    });
    server.Get("/images/pelorax/banner.png", [](const httplib::Request&, httplib::Response& res) {
        PngPicture banner(400, 80, { 20, 90, 40, 255 });
        for (int i = 0; i < 8; ++i)
            banner.disc(40 + i * 46, 40, 18, { 230, 190, 40, 255 });
        res.set_content(banner.png(), "image/png");
    });
}

}
