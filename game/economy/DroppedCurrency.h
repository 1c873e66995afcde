#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/economy/PickupLevel.h"
#include "game/economy/RewardArtSettings.h"
#include "game/numbers/BigValue.h"

#include <cstdint>

namespace floorbound {

class ParticleAttractorMove;

// A coin drop: a burst of coin particles that rest on the floor until the room is cleared (or the
// character walks into them), then fly to the character. Each coin collected credits its share to the
// run; the last one credits what is left, so the run receives exactly the drop's whole-coin worth.
class DroppedCurrency : public GameBehaviour {
public:
    // Authored on the template.
    Ref<ParticleAttractorMove> particleAttractor;

    template <class Visitor> void Fields(Visitor& visit) { visit("particleAttractor", particleAttractor); }

    // Run-time state.
    // The level that dropped it; handed at initialisation.
    Ref<PickupLevel> level;
    // The drop's total worth.
    BigValue currencyGained;
    // Coins per particle.
    std::int32_t particleValue = 1;
    // Coins credited so far (large enough for any drop the numbers allow).
    BigValue gained;
    DroppedCurrencyRewardSetting settings;

    // Stores the level, the settings and the worth, then initialises with `parent` (which runs
    // OnInitialize).
    void Initialize(GameBehaviour& parent, Ref<PickupLevel> droppedIn,
                    const DroppedCurrencyRewardSetting& rewardSettings, const BigValue& worth);
    void OnInitialize() override;

    void HitPlayer();
    void CalculateMissedCurrency();
    void ActivateParticleAttractor(bool enemiesCleared);
    // Stops crediting and removes the drop; what it had not credited is left to the caller (the room's
    // payout at the exit).
    void Dispose();

    // Coins not yet credited: the whole-coin worth less what was gained; 0 once the drop is done.
    BigValue Uncollected() const;
    bool IsDone() const { return done; }

private:
    bool CharacterIsAlive() const;
    void CreditRemainder();
    void Credit(const BigValue& amount);
    void PlayPickupEffect();

    bool done = false;
    BigValue wholeWorth;
    ListenerId reachedListener = 0;
    ListenerId finishedListener = 0;
    ListenerId levelClearListener = 0;
};

} // namespace floorbound
