#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// How a Facebook login or dialog ended: success (with the dialog's result data),
// cancelled by the player, or an error with its message.
struct FacebookResult {
    enum class Status { Success, Cancelled, Error };
    Status status { Status::Error };
    std::string message;
    nlohmann::json data;

    bool succeeded() const { return status == Status::Success; }
    bool cancelled() const { return status == Status::Cancelled; }
    static FacebookResult success(nlohmann::json data = nullptr) { return { Status::Success, {}, std::move(data) }; }
    static FacebookResult cancel() { return { Status::Cancelled, {}, nullptr }; }
    static FacebookResult error(std::string message) { return { Status::Error, std::move(message), nullptr }; }
};

}
