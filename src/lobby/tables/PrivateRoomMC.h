#pragma once
#include "platform/display/MovieClip.h"

#include <memory>
#include <vector>

namespace pelorax {

class GradientBG;

// The rows of the private-table store's list, 41 units apart, rebuilt from the store
// when the list is added to the stage and on every announcement of the store until the
// list is removed. Filling sends no request. After each rebuild the holding page updates
// its scroll bar.
class PrivateRoomMC : public platform::MovieClip {
public:
    static constexpr double kRowSpacing = 41;

    PrivateRoomMC();
    ~PrivateRoomMC() override;

    const std::vector<std::shared_ptr<GradientBG>>& getRows() const { return privateTables; }

private:
    void fill();

    std::vector<std::shared_ptr<GradientBG>> privateTables;
    platform::Subscription m_store;
    std::vector<platform::Subscription> m_lifecycle;
};

}
