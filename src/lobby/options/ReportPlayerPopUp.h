#pragma once
#include "lobby/options/FormPostPopUp.h"

namespace pelorax {

class ReportPlayer;

// Sends the report form's fields to the support host's report address as it is made;
// the table id goes with them only while a table is connected.
class ReportPlayerPopUp : public FormPostPopUp {
public:
    explicit ReportPlayerPopUp(const std::shared_ptr<ReportPlayer>& form);

    static platform::HttpClient::Fields fields(const ReportPlayer& form);
};

}
