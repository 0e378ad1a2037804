#include "app/LibraryClasses.h"

#include "app/Pelorax.h"
#include "core/Game.h"
#include "core/NotificationHandler.h"
#include "core/Scenes.h"
#include "core/billing/TheButton.h"
#include "core/server/Server.h"
#include "core/ui/Header.h"
#include "core/ui/OnOff.h"
#include "core/ui/PlayerImages.h"
#include "core/ui/TickBox.h"
#include "core/ui/sliderHandle.h"
#include "lobby/bonus/LevelUp.h"
#include "lobby/bonus/TodaysBonus.h"
#include "lobby/bonus/TodaysBonusFamily.h"
#include "lobby/bonus/TodaysBonusInfo.h"
#include "lobby/bonus/TodaysBonusInfoFamily.h"
#include "lobby/home/TickerMsgBoard.h"
#include "lobby/home/UserArea.h"
#include "lobby/options/OptionsAvatar.h"
#include "lobby/options/OptionsHelp.h"
#include "lobby/options/OptionsSound.h"
#include "lobby/options/PrivacyTerms.h"
#include "lobby/options/ReportPlayer.h"
#include "lobby/profile/AchievementMsgs.h"
#include "lobby/profile/Achievements.h"
#include "lobby/profile/PlayerProfileMini.h"
#include "lobby/profile/ProfileStates.h"
#include "lobby/profile/WealthKinds.h"
#include "lobby/profile/userProfile.h"
#include "lobby/profile/userWealth.h"
#include "lobby/social/BuddiesAccepted.h"
#include "lobby/social/BuddiesDecline.h"
#include "lobby/social/BuddiesRequest.h"
#include "lobby/social/BuddiesSent.h"
#include "lobby/social/FriendsOnline.h"
#include "lobby/social/MessageBox.h"
#include "lobby/social/MessagesMenuObjects.h"
#include "lobby/tables/PrivateRoomMC.h"
#include "platform/display/Stage.h"
#include "platform/library/Library.h"
#include "roulette/Controls.h"
#include "roulette/Roulette37Field.h"
#include "roulette/Roulette37Rotator.h"
#include "roulette/RouletteGameUI.h"
#include "roulette/RouletteHistory.h"
#include "roulette/RouletteMiniDisplay.h"
#include "roulette/spinStar_1659.h"
#include "table/DealerChip.h"
#include "table/DropdownMenu.h"
#include "table/GameUI.h"
#include "table/HighRollers.h"
#include "table/HighRollersSlide.h"
#include "table/RotatingClub.h"
#include "table/Seat.h"
#include "table/Spinner.h"
#include "table/Star.h"
#include "table/actions/CheckBox.h"
#include "table/actions/InPlayButtons.h"
#include "table/adSeatAni.h"
#include "table/cards/CardLocation.h"
#include "table/cards/CommunityCards.h"
#include "table/chips/ChipStack.h"
#include "table/chips/Chips.h"
#include "table/flash.h"
#include "table/gifts/GiftTableItems.h"
#include "table/gifts/ShopMain.h"
#include "table/messaging/DealerArea.h"
#include "table/messaging/GameDetails.h"
#include "table/messaging/MessageArea.h"
#include "table/timerBar.h"

namespace pelorax {

void registerLibraryClasses()
{
    // The screens that one floor opens of another: a touch on another player's seat at the
    // table opens the lobby's full profile of him.
    if (!GameUI::popUps().userProfile)
        GameUI::popUps().userProfile = [](const std::string& playerId) { return std::make_shared<userProfile>(playerId); };
    // The mini profile card over the table, and what the card opens: a full profile of no
    // owner, the player's wealth items, a gift to the player from the table's gift shop and
    // the report form about him.
    if (!GameUI::popUps().playerProfileMini)
        GameUI::popUps().playerProfileMini = [](const std::string& playerId) { return std::make_shared<PlayerProfileMini>(playerId, true); };
    auto& mini = PlayerProfileMini::makers();
    if (!mini.userProfile)
        mini.userProfile = [](const std::string& playerId) { return std::make_shared<userProfile>(playerId); };
    if (!mini.userWealth)
        mini.userWealth = [](const std::string& playerId) { return std::make_shared<userWealth>(playerId); };
    if (!mini.shopMain)
        mini.shopMain = [](const std::string& playerId) { return std::make_shared<ShopMain>(playerId); };
    // The card's report form about its player; the card puts it on the top of its stage
    // itself, so the maker only makes it.
    if (!mini.reportPlayer)
        mini.reportPlayer = [](const std::string& playerId) { return std::make_shared<ReportPlayer>(playerId); };
    // The roulette keeps the hidden player strip's balance up to date.
    if (!RouletteGameUI::hooks().updateChipsValue)
        RouletteGameUI::hooks().updateChipsValue = [] {
            if (auto* doc = Pelorax::getInstance())
                if (auto* strip = doc->getUserArea())
                    strip->updateChipsValue();
        };
    // A profile of a seated player opens the table's gift shop on the tab for gifts to him.
    if (!userProfile::subScreens().giftShop)
        userProfile::subScreens().giftShop = [](const std::string& playerId, std::weak_ptr<ProfileScreen> opener) {
            return std::make_shared<ShopMain>(playerId, std::move(opener));
        };
    // The profile's achievements and friends panel go back to the profile that opened them.
    if (!userProfile::subScreens().achievements)
        userProfile::subScreens().achievements = [](const std::string& playerId, std::weak_ptr<ProfileScreen> opener) {
            return std::make_shared<Achievements>(playerId, [opener] { return ProfileScreen::returnTo(opener); });
        };
    if (!userProfile::subScreens().friendsOnline)
        userProfile::subScreens().friendsOnline = [](const std::string& playerId, std::weak_ptr<ProfileScreen> opener) {
            return std::make_shared<FriendsOnline>(playerId, [opener] { return ProfileScreen::returnTo(opener); });
        };
    static bool done = false;
    if (done)
        return;
    done = true;
    auto& library = platform::Library::instance();
    library.registerClass<Header>("Header");
    // Buttons, switches and the avatar.
    library.registerClass<OnOff>("OnOff");
    library.registerClass<TickBox>("TickBox");
    library.registerClass<sliderHandle>("sliderHandle");
    library.registerClass<PlayerImages>("PlayerImages");
    // The chip store's buy button.
    library.registerClass<TheButton>("TheButton");
    // The table's widgets and small animations.
    library.registerClass<Seat>("Seat");
    library.registerClass<DealerChip>("DealerChip");
    library.registerClass<DropdownMenu>("DropdownMenu");
    library.registerClass<HighRollersSlide>("HighRollersSlide");
    library.registerClass<HighRollers>("HighRollers");
    library.registerClass<RotatingClub>("RotatingClub");
    library.registerClass<Spinner>("Spinner");
    library.registerClass<flash>("flash");
    library.registerClass<Star>("Star");
    library.registerClass<adSeatAni>("adSeatAni");
    // The gift slots beside the seats.
    library.registerClass<GiftTableItems>("GiftTableItems");
    // The chip layer and its stacks.
    library.registerClass<ChipStack>("ChipStack");
    library.registerClass<Chips>("Chips");
    // The card layer and its board places.
    library.registerClass<CardLocation>("CardLocation");
    library.registerClass<CommunityCards>("CommunityCards");
    // The action bar with its pre-bet ticks, the turn timer, the dealer log and the chat.
    library.registerClass<InPlayButtons>("InPlayButtons");
    library.registerClass<CheckBox>("CheckBox");
    library.registerClass<timerBar>("timerBar");
    library.registerClass<DealerArea>("DealerArea");
    library.registerClass<MessageArea>("MessageArea");
    library.registerClass<GameDetails>("GameDetails");
    // The lobby's news ticker and the private-table list.
    library.registerClass<TickerMsgBoard>("TickerMsgBoard");
    library.registerClass<PrivateRoomMC>("PrivateRoomMC");
    // The roulette's betting field.
    library.registerClass<Roulette37Field>("Roulette37Field");
    // The roulette's wheel, its history board and close-up, and their glint.
    library.registerClass<Roulette37Rotator>("Roulette37Rotator");
    library.registerClass<RouletteHistory>("RouletteHistory");
    library.registerClass<RouletteMiniDisplay>("RouletteMiniDisplay");
    library.registerClass<spinStar_1659>("spinStar_1659");
    // The roulette's chip panel.
    library.registerClass<Controls>("Controls");
    // The daily bonus panels and their streak tables.
    library.registerClass<TodaysBonus>("TodaysBonus");
    library.registerClass<TodaysBonusFamily>("TodaysBonusFamily");
    library.registerClass<TodaysBonusInfo>("TodaysBonusInfo");
    library.registerClass<TodaysBonusInfoFamily>("TodaysBonusInfoFamily");
    library.registerClass<LevelUp>("LevelUp");
    // The options' pages and the inbox's rows.
    library.registerClass<OptionsSound>("OptionsSound");
    library.registerClass<OptionsAvatar>("OptionsAvatar");
    library.registerClass<OptionsHelp>("OptionsHelp");
    library.registerClass<PrivacyTerms>("PrivacyTerms");
    library.registerClass<MessagesMenuObjects>("MessagesMenuObjects");
    library.registerClass<MessageBox>("MessageBox");
    // The wealth item tiles of the first page, one symbol a kind.
    for (const auto& kind : kWealthKinds) {
        auto symbol = std::string(kind.name) + "0";
        library.registerClass(symbol, [symbol] { return std::make_shared<ProfileStates>(symbol); });
    }
}

void hookUpLibraryPopUps(Game& game)
{
    auto& popUps = game.getNotificationHandler().popUps();
    popUps.buddiesRequest = [](const nlohmann::json& n) { return std::make_shared<BuddiesRequest>(n); };
    popUps.buddiesAccepted = [](const nlohmann::json& n) { return std::make_shared<BuddiesAccepted>(n); };
    popUps.buddiesDecline = [](const nlohmann::json& n) { return std::make_shared<BuddiesDecline>(n); };
    popUps.achievementMsgs = [](const nlohmann::json& n) { return std::make_shared<AchievementMsgs>(n); };
    game.getServer().hooks().showBuddiesSent = [](const nlohmann::json& data) {
        auto* scenes = Scenes::current();
        if (auto* stage = scenes ? scenes->getStage() : nullptr)
            stage->addChild(std::make_shared<BuddiesSent>(data));
    };
}

}
