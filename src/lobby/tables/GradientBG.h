#pragma once
#include "core/model/ChipAmount.h"
#include "platform/display/MovieClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

class Table;

// One row of a table list: the table's name, blinds, seats taken out of nine, buy-in range
// and a lock for a table that needs a password. A tap anywhere on it hands the table to
// the page that holds the list: the preview for a public or VIP table, the private-table
// details for a private one.
class GradientBG : public platform::MovieClip {
public:
    explicit GradientBG(std::shared_ptr<Table> table);
    ~GradientBG() override;

    const std::shared_ptr<Table>& table() const { return m_table; }
    bool isPublic() const { return m_isPublic; }

    // Two amounts as short money texts joined by `joiner` ("$500/$1K").
    static std::string moneyPair(const ChipAmount& first, const ChipAmount& second, std::string_view joiner = "/");

private:
    void onGotoRoom();

    std::shared_ptr<Table> m_table;
    bool m_isPublic;
    std::vector<platform::Subscription> m_subscriptions;
};

}
