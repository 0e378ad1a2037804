#pragma once
#include "app/Pelorax.h"
#include "platform/device/NativeAlert.h"
#include "support/DeviceAlertRecorder.h"
#include "support/DeviceSandbox.h"
#include "support/GraphTestServer.h"
#include "support/RegistryHarness.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class TextField;
}

// The document class on a headless stage, its server link on local scripted servers and
// its Facebook stand-in on a local Graph host, with a private folder for the saved
// sign-in. With a saved sign-in the login goes out on the first turn of the loop.
struct LoginApp {
    test::DeviceSandbox sandbox;
    test::DeviceAlertRecorder alerts;
    test::RegistryHarness h { false };
    test::GraphTestServer graph { "123456789012|0123456789abcdef0123456789abcdef" };
    std::shared_ptr<pelorax::Pelorax> doc;

    static constexpr const char* kUserId = "1000777";

    // The login reply is scripted before the document starts; invoke, when not empty, is
    // the launch argument handed over before the Facebook extension is ready.
    explicit LoginApp(bool savedSignIn = true, const nlohmann::json& loginReply = {}, const std::string& invoke = {});
    ~LoginApp();

    // The stage's children of a class, bottom first.
    template<typename T>
    std::vector<std::shared_ptr<T>> onStage() const
    {
        std::vector<std::shared_ptr<T>> out;
        for (int i = 0; i < h.stage->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<T>(h.stage->getChildAt(i)))
                out.push_back(c);
        return out;
    }
    // A text field of the stage, by instance name, below a parent (the first found).
    static std::string text(const platform::DisplayObjectContainer& parent, const std::string& name);
};
