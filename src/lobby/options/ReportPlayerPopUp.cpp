/*
 * Gathers the report's post variables from the form, the local player and the current table, and
 * passes them to FormPostPopUp with the address and the progress texts. The texts are read once,
 * at construction, so later edits to the form do not change the post.
 */
#include "lobby/options/ReportPlayerPopUp.h"

#include "core/Constants.h"
#include "core/Game.h"
#include "core/model/Table.h"
#include "core/server/Server.h"
#include "lobby/options/ReportPlayer.h"

namespace pelorax {

ReportPlayerPopUp::ReportPlayerPopUp(const std::shared_ptr<ReportPlayer>& form)
    : FormPostPopUp(form, Constants::facebookReportLink(), fields(*form),
          { "Reporting player...", "Success", "Player succesfully reported", "Error",
              "Report submission failed, please try again" })
{
}

platform::HttpClient::Fields ReportPlayerPopUp::fields(const ReportPlayer& form)
{
    platform::HttpClient::Fields out {
        { "data[Report][reporter_id]", localPlayerId() },
        { "data[Report][reportee_id]", form.getPlayerId() },
        { "data[Report][comment]", form.text("notes") },
        { "data[Report][category]", form.text("category") },
        { "data[Report][email]", form.text("email") },
        { "data[Report][game_id]", std::to_string(Constants::adminGameId) },
    };
    auto* game = Game::getInstance();
    // The table id is appended last, so the six fixed variables keep their places with or without
    // a table.
    if (auto table = game ? game->getServer().getCurrentTable() : nullptr)
        out.emplace_back("data[Report][table_id]", table->tableId);
    return out;
}

}
