#pragma once
#include <memory>
#include <utility>

namespace platform {

// Tells a callback that may run after its owner is gone whether it still may. The owner
// keeps a Liveness as a member and hands out watches (or guarded callbacks); a watch reads
// false once the Liveness is destroyed, or renewed, which lets an owner drop the answers
// to what it asked before (an older probe, a join that another answer ended). A copy of
// the owner is another owner: a copied Liveness watches for itself.
class Liveness {
public:
    class Watch {
    public:
        Watch() = default;
        bool alive() const { return !m_token.expired(); }
        explicit operator bool() const { return alive(); }

    private:
        friend class Liveness;
        explicit Watch(std::weak_ptr<const char> token)
            : m_token(std::move(token))
        {
        }
        std::weak_ptr<const char> m_token;
    };

    Liveness() = default;
    Liveness(const Liveness&)
        : Liveness()
    {
    }
    Liveness& operator=(const Liveness&) { return *this; }

    Watch watch() const { return Watch(m_token); }
    // Every watch taken so far reads false from now on.
    void renew() { m_token = std::make_shared<const char>(0); }

    // fn, run only while this Liveness (as it is now) holds; its result is dropped.
    template<typename F>
    auto guard(F fn) const
    {
        return [alive = watch(), fn = std::move(fn)](auto&&... args) mutable {
            if (alive)
                fn(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<const char> m_token { std::make_shared<const char>(0) };
};

}
