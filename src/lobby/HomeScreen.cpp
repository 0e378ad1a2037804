/*
 * Chooses between narrow and wide lottery widgets when the clip is added to the stage, and
 * publishes the choice in hourlyLotto and hourlyLottoBtn. Both are null before that, and stay null
 * where the layout has neither variant.
 */
#include "lobby/HomeScreen.h"

#include "core/Pelorax.h"
#include "platform/display/TextField.h"

namespace pelorax {

HomeScreen::HomeScreen()
    : MovieClip("HomeScreen")
{
    stop();
    m_subscriptions.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); }));
}

HomeScreen::~HomeScreen() = default;

void HomeScreen::onAddedToStage()
{
    auto* doc = Pelorax::getInstance();
    bool wide = doc && doc->isWideScreen();
    // The wide layout has its own lottery widgets; the narrow ones are hidden there.
    auto lotto = getChildByName<platform::MovieClip>("hourlyLotto");
    auto lottoWide = getChildByName<platform::MovieClip>("hourlyLottoWide");
    auto btn = getChildByName("hourlyLottoBtn");
    auto btnWide = getChildByName("hourlyLottoBtnWide");
    // A wide screen whose layout lacks the wide clip keeps the narrow one.
    if (wide && lottoWide) {
        if (lotto)
            lotto->setVisible(false);
        lotto = lottoWide;
    } else if (lottoWide) {
        lottoWide->setVisible(false);
    }
    // Chosen apart from the clip, so a wide clip can go with a narrow button.
    if (wide && btnWide) {
        if (btn)
            btn->setVisible(false);
        btn = btnWide;
    } else if (btnWide) {
        btnWide->setVisible(false);
    }
    hourlyLotto = lotto;
    hourlyLottoBtn = btn;
    if (hourlyLotto) {
        hourlyLotto->setVisible(true);
        for (auto* digit : { "a", "b", "c", "d" })
            if (auto t = hourlyLotto->getChildByName<platform::TextField>(digit))
                t->setText("");
    }
    // Whichever button was chosen starts hidden.
    if (hourlyLottoBtn)
        hourlyLottoBtn->setVisible(false);
}

}
