#pragma once
#include "lobby/widgets/LobbyPage.h"

#include <array>
#include <memory>

namespace pelorax {

class OptionsAvatar;
class OptionsHelp;
class OptionsSound;

// The options page, opened by the lobby's Settings button over the hidden lobby: three
// tabs (settings, images, help), of which the selected one takes no input and shows its
// page; only that page exists. The close button (and the settings page's log-out) close
// it and show the lobby again. Its inbox button opens the inbox above it.
class OptionsMenu : public LobbyPage {
public:
    static constexpr int SETTINGS_TAB = 0;
    static constexpr int IMAGES_TAB = 1;
    static constexpr int HELP_TAB = 2;
    // The frames of a tab.
    static constexpr int kTabNormal = 1;
    static constexpr int kTabOver = 2;
    static constexpr int kTabPressed = 3;
    static constexpr int kTabSelected = 4;

    OptionsMenu();
    ~OptionsMenu() override;

    // Takes the page off its parent and shows the lobby.
    void closeOptions();

    int getTabSelected() const { return tabSelected; }
    const std::array<std::shared_ptr<platform::MovieClip>, 3>& getTabs() const { return tabs; }
    const std::shared_ptr<OptionsSound>& getOptionsSettings() const { return optionsSettings; }
    const std::shared_ptr<OptionsAvatar>& getOptionsAvatar() const { return optionsAvatar; }
    const std::shared_ptr<OptionsHelp>& getOptionsHelp() const { return optionsHelp; }

private:
    void wireTab(int index);
    void onTab(int index);
    void showSelectedPage();
    void onInbox();

    std::array<std::shared_ptr<platform::MovieClip>, 3> tabs;
    int tabSelected { SETTINGS_TAB };
    std::shared_ptr<OptionsSound> optionsSettings;
    std::shared_ptr<OptionsAvatar> optionsAvatar;
    std::shared_ptr<OptionsHelp> optionsHelp;
    std::vector<platform::Subscription> m_subscriptions;
};

}
