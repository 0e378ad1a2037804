#include "localserver/dealer/Dealer.h"

namespace localserver {

class Dealer::Impl {
public:
    bool ready { false };
};

Dealer::Dealer(platform::Loop& /*loop*/, Bank& /*bank*/, Options /*options*/)
    : m_impl(std::make_unique<Impl>())
{
}

Dealer::~Dealer() = default;

void Dealer::start() { }

void Dealer::stop() { }

bool Dealer::ready() const { return m_impl->ready; }

}
