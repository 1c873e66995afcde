/*
 * Turns each reported coin amount into a short count on the label. A change reaches CheckUpdate
 * through the listener set by Follow, and from there CountAnimation, which calls UpdateAmount for
 * each step. OnInitialize shows the starting amount directly, without a count.
 */
#include "game/ui/CoinCounterUI.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/behaviours/GameContext.h"

namespace floorbound {

void CoinCounterUI::OnInitialize() {
    CurrencyController* purse = links.currencies.Get();
    if (!purse) {
        return;
    }
    oldValue = purse->SoftCurrency().Current();
    Follow(purse->SoftCurrency().OnSoftCurrencyChanged);
    UpdateAmount(oldValue);
}

void CoinCounterUI::Follow(Event<BigValue>& changes) {
    // Without this a second initialisation would leave two listeners. The event is kept by plain
    // pointer, so it must still exist at the next call.
    if (followed) {
        followed->RemoveListener(followListener);
    }
    followed = &changes;
    followListener = changes.AddListener(*this, [this](BigValue amount) { CheckUpdate(amount); });
}

void CoinCounterUI::UpdateAmount(const BigValue& amount) {
    if (coinsAmountText) {
        coinsAmountText->text = amount.ValueStringNonTruncated(links.currencyTruncateLimit);
    }
    if (coinImage) {
        Tweens::Complete(*coinImage);
        Tweens::Restart(*coinImage, coinBumpID);
    }
}

void CoinCounterUI::CheckUpdate(const BigValue& amount) {
    UpdateAmountAnimated(oldValue, amount);
    // Takes the target before the count gets there, so a change that interrupts a count starts
    // from that count's target.
    oldValue = amount;
}

void CoinCounterUI::UpdateAmountAnimated(const BigValue& old, const BigValue& amount) {
    // The game's context is the game controller, which is always active.
    if (!gameContext) {
        UpdateAmount(amount);
        return;
    }
    // Two counts running together would write to the label in turns.
    if (countRoutine) {
        gameContext->StopRoutine(countRoutine);
    }
    countRoutine = gameContext->StartRoutine(CountAnimation(Ref<CoinCounterUI>(this), old, amount));
}

bool CoinCounterUI::IsCounting() const {
    return countRoutine && GetScene().Routines().IsRunning(countRoutine);
}

// The routine runs on the game context and can outlive the counter, so the reference is tested
// again after each wait.
Routine CoinCounterUI::CountAnimation(Ref<CoinCounterUI> counter, BigValue old, BigValue amount) {
    if (!counter) {
        co_return;
    }
    co_await Seconds(counter->tickerDelay);
    // Steps of 0.02 s; a duration of 0 or less shows the amount at once.
    const float step = counter && counter->tickerDuration > 0 ? 0.02f / counter->tickerDuration : 1.0f;
    // With a duration of 0.25 the step is 0.08: 13 passes, from 0 to 0.96. Progress 1 is not
    // reached here, so the exact amount is set after the loop.
    for (float progress = 0; progress < 1 && counter; progress += step) {
        counter->UpdateAmount(BigValue::Lerp(old, amount, progress));
        co_await Seconds(0.02f);
    }
    if (counter) {
        counter->UpdateAmount(amount);
    }
}

} // namespace floorbound
