#pragma once
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace localserver {

// Small pieces every host shares: JSON replies, the management API's failure object, and
// reading numbers and flags from queries without trusting them.
class HttpReply {
public:
    static void json(httplib::Response& res, const nlohmann::json& body, int status = 200);
    // {code, error}, sent with the same HTTP status when it is one.
    static nlohmann::json failure(int code, const std::string& error);
    static void fail(httplib::Response& res, int code, const std::string& error);
    // A reply that may be a failure object: sent with its code as the HTTP status.
    static void answer(httplib::Response& res, const nlohmann::json& body);
    static nlohmann::json sessionEnded() { return failure(401, "Your session has ended; please log in again"); }

    // A whole number of at least 0 written in decimal, or nothing.
    static std::optional<std::int64_t> amount(const std::string& text);
    // A chip amount from JSON: a decimal text or a whole number.
    static std::optional<std::int64_t> amount(const nlohmann::json& value);
    static std::string decimal(std::int64_t value) { return std::to_string(value); }

    // Every server answers faults of its handlers with a JSON error, never by dying.
    static void guard(httplib::Server& server);
};

}
