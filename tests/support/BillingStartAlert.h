#pragma once
#include "platform/device/NativeAlert.h"

namespace test {

// Where billing is not set up, the document's billing check at start-up leaves its
// "Purchase Alert" up; fixtures about other things close it.
inline void closeBillingStartAlert()
{
    for (auto& alert : platform::NativeAlert::openAlerts())
        if (alert->title() == "Purchase Alert")
            alert->close();
}

}
