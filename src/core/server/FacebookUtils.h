#pragma once
#include "platform/events/Liveness.h"
#include "platform/events/Subscription.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Facebook;
}

namespace pelorax {

// The client's only door to the Facebook platform (through the platform's Facebook
// extension). It starts the extension, signs the player in with read permissions, hands
// the login the Facebook user id and token, signs out, manages the friends permission,
// sends the player's Facebook friends to the server and opens the invitation and share
// dialogs. The document class makes one at start-up and calls initFacebok at once.
class FacebookUtils {
public:
    // What the wrapper asks of the document class.
    class Owner {
    public:
        virtual ~Owner() = default;
        virtual void loadLoginPage() = 0;
        virtual void removeLoginPage() = 0;
        virtual void hookUpLobby() = 0;
        virtual void removeWaitScreenForLogin() = 0;
    };

    static constexpr const char* kGraphPermissions = "/v2.12/me/permissions";
    static constexpr const char* kGraphFriends = "/v2.12/me/friends";

    // Registers itself with the registry's server link, whose 401 replies log out here.
    FacebookUtils(std::string applicationId, Owner& owner);
    ~FacebookUtils();
    FacebookUtils(const FacebookUtils&) = delete;
    FacebookUtils& operator=(const FacebookUtils&) = delete;

    // Starts the extension. Once it is ready the login page comes up, and goes again at
    // once when a saved sign-in is still valid.
    void initFacebok();
    void loginFacebook();
    void logoutFacebook();

    const std::string& getFacebookUserID() const { return m_userId; }
    // The current access token's text, empty when there is none.
    std::string getFacebookToken() const;

    void checkFriendsPermission();
    void askForFriendPermission();
    bool getFriendPermissionFlag() const { return m_isFriendPermissionGranted; }
    void getFriendsFacebook();

    void sendRequest(const std::string& title, const std::string& message);
    void postFeedFacebook(const std::string& caption, const std::string& message, const std::string& picture,
        std::function<void(bool shared)> callback = {});

    // The extension itself.
    platform::Facebook& extension() { return *m_facebook; }

private:
    void onInitialized();
    // Keeps the signed-in user and lets the player through to the lobby.
    void signedIn(const std::string& userId);
    void onFriendsPermission(bool granted);
    void diagnostic(const std::string& step) const;

    std::string m_applicationId;
    Owner& m_owner;
    std::unique_ptr<platform::Facebook> m_facebook;
    std::string m_userId;
    bool m_isFriendPermissionGranted { false };
    bool m_requestFriendsFlag { true };
    std::vector<platform::Subscription> m_subscriptions;
    // Native alerts outlive nobody: their answers check this first.
    platform::Liveness m_alive;
};

}
