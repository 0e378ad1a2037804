#include "app/LibraryClasses.h"

#include "core/NotificationHandler.h"
#include "core/billing/TheButton.h"
#include "core/ui/Header.h"
#include "core/ui/OnOff.h"
#include "core/ui/PlayerImages.h"
#include "core/ui/TickBox.h"
#include "core/ui/sliderHandle.h"
#include "lobby/AchievementMsgs.h"
#include "lobby/userProfile.h"
#include "platform/library/Library.h"
#include "roulette/Roulette37Field.h"
#include "roulette/Roulette37Rotator.h"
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
#include "table/messaging/DealerArea.h"
#include "table/messaging/GameDetails.h"
#include "table/messaging/MessageArea.h"
#include "table/timerBar.h"

namespace pelorax {

void setNotificationPopUps(NotificationHandler& handler)
{
    handler.popUps().achievementMsgs = [](const nlohmann::json& notification) { return std::make_shared<AchievementMsgs>(notification); };
}

void registerLibraryClasses()
{
    // The screens that one floor opens of another: a touch on another player's seat at the
    // table opens the lobby's full profile of him.
    if (!GameUI::popUps().userProfile)
        GameUI::popUps().userProfile = [](const std::string& playerId) { return std::make_shared<userProfile>(playerId); };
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
    // The roulette's betting field.
    library.registerClass<Roulette37Field>("Roulette37Field");
    // The roulette's wheel, its history board and close-up, and their glint.
    library.registerClass<Roulette37Rotator>("Roulette37Rotator");
    library.registerClass<RouletteHistory>("RouletteHistory");
    library.registerClass<RouletteMiniDisplay>("RouletteMiniDisplay");
    library.registerClass<spinStar_1659>("spinStar_1659");
}

}
