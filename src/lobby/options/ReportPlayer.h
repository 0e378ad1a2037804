#pragma once
#include "lobby/options/SupportForm.h"

namespace pelorax {

class PlayerObject;
class PlayerImages;

// The report about another player: the reporter's e-mail, a category and a comment, under
// the reported player's avatar and name, which follow that player's profile while the
// form is on the stage.
class ReportPlayer : public SupportForm {
public:
    static constexpr double listStartPos = 57;
    static constexpr double listEndPos = 212;
    static constexpr std::string_view kNoComment = "Please enter a description of the report";

    explicit ReportPlayer(std::string playerId);
    ~ReportPlayer() override;

    // Makes a report form about that player and puts it on top of the stage (what the
    // mini profile card's report button does).
    static std::shared_ptr<ReportPlayer> open(const std::string& playerId);

    static std::optional<std::string> check(std::string_view email, std::string_view category, std::string_view notes);

    const std::string& getPlayerId() const { return playerId; }
    const std::shared_ptr<PlayerObject>& getPlayer() const { return player; }

protected:
    std::optional<std::string> firstProblem() const override;
    std::shared_ptr<platform::DisplayObject> makePopUp() override;

private:
    void showName();

    const std::string playerId;
    std::shared_ptr<PlayerObject> player;
    platform::Subscription m_profile;
    platform::Subscription m_removed;
};

}
