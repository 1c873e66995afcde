#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Label.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/numbers/BigValue.h"
#include "game/ui/InterfaceLinks.h"

#include <string>

namespace floorbound {

class SceneObject;

// A coin counter that counts up (or down) to each new amount, bumping the coin on every step. This
// one shows the purse; the count runs on the game controller, so it goes on while the counter is hidden.
class CoinCounterUI : public GameBehaviour {
public:
    // Authored.
    Ref<Label> coinsAmountText;
    Ref<SceneObject> coinImage;
    std::string coinBumpID = "Coin_Bump";
    // Seconds of game time a count takes, and waits before it starts.
    float tickerDuration = 0.25f;
    float tickerDelay = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("coinsAmountText", coinsAmountText);
        visit("coinImage", coinImage);
        visit("coinBumpID", coinBumpID);
        visit("tickerDuration", tickerDuration);
        visit("tickerDelay", tickerDelay);
    }

    // Run-time state: the amount shown last.
    BigValue oldValue;
    // Handed by the component that initialises this one.
    InterfaceLinks links;

    // Shows the purse and follows its changes; safe to run again on a restart.
    void OnInitialize() override;
    // Shows `amount` at once and bumps the coin.
    void UpdateAmount(const BigValue& amount);
    // Counts from `old` to `amount`, replacing a count that is still running.
    void UpdateAmountAnimated(const BigValue& old, const BigValue& amount);
    void CheckUpdate(const BigValue& amount);
    // Whether a count is still running.
    bool IsCounting() const;

protected:
    // Follows `changes` with CheckUpdate, dropping the list followed before (restarts).
    void Follow(Event<BigValue>& changes);

private:
    static Routine CountAnimation(Ref<CoinCounterUI> counter, BigValue old, BigValue amount);

    Event<BigValue>* followed = nullptr;
    ListenerId followListener = 0;
    RoutineHandle countRoutine;
};

} // namespace floorbound
