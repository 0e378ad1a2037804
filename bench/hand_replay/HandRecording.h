#pragma once
#include <string>
#include <vector>

namespace bench {

// One table message of a recorded hand and when it arrived, in milliseconds from the start.
struct RecordedMessage {
    double at;
    std::string text;
};

// A nine-player hand with two side pots and a third that has no place on the table, as the
// table channel delivered it: the announcement and the seating, the blinds and the deal, four
// betting rounds with all-ins, the showdown, the payment and the end of the hand.
std::vector<RecordedMessage> nineSeatHandWithSidePots();

}
