#include "localserver/http/HttpReply.h"

#include <charconv>
#include <limits>

namespace localserver {

void HttpReply::json(httplib::Response& res, const nlohmann::json& body, int status)
{
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

nlohmann::json HttpReply::failure(int code, const std::string& error)
{
    return { { "code", code }, { "error", error } };
}

void HttpReply::fail(httplib::Response& res, int code, const std::string& error)
{
    json(res, failure(code, error), code >= 400 && code < 600 ? code : 400);
}

void HttpReply::answer(httplib::Response& res, const nlohmann::json& body)
{
    auto code = body.is_object() ? body.find("code") : body.end();
    int status = code != body.end() && code->is_number_integer() ? code->get<int>() : 200;
    json(res, body, status >= 400 && status < 600 ? status : 200);
}

std::optional<std::int64_t> HttpReply::amount(const std::string& text)
{
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> HttpReply::amount(const nlohmann::json& value)
{
    if (value.is_string())
        return amount(value.get<std::string>());
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / 2))
        return value.get<std::int64_t>();
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0)
        return value.get<std::int64_t>();
    return std::nullopt;
}

void HttpReply::guard(httplib::Server& server)
{
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        fail(res, 500, "The server could not handle this request");
    });
    server.set_payload_max_length(1 << 20);
}

}
