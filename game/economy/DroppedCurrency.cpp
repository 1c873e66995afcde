/*
 * Splits a drop's worth into coin particles and credits it to the level as they are collected.
 * OnInitialize works out the coins per particle, emits the burst and subscribes to the attractor
 * and to the level's cleared event; from then on those events drive the drop. Each credit is
 * summed in gained, and Uncollected derives the rest from it, so rounding and particle limits lose
 * no whole coins. The done flag ends crediting.
 */
#include "game/economy/DroppedCurrency.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/ParticleAttractorMove.h"
#include "game/run/LevelCharacter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace floorbound {

void DroppedCurrency::Initialize(GameBehaviour& parent, Ref<PickupLevel> droppedIn,
                                 const DroppedCurrencyRewardSetting& rewardSettings, const BigValue& worth) {
    level = std::move(droppedIn);
    settings = rewardSettings;
    currencyGained = worth;
    GameBehaviour::Initialize(parent);
}

void DroppedCurrency::OnInitialize() {
    LevelCharacter* character = level ? level->Character() : nullptr;
    ParticleAttractorMove* attractor = particleAttractor.Get();
    if (!character || !attractor) {
        if (!attractor) {
            DevLog::LogError("DroppedCurrency on {0}: no particleAttractor", Object().Path());
        }
        return;
    }
    // Subscriptions from an earlier initialisation go first; otherwise one collected coin would
    // call HitPlayer twice.
    attractor->onTargetReached.RemoveListener(reachedListener);
    attractor->onParticlesFinished.RemoveListener(finishedListener);
    reachedListener = attractor->onTargetReached.AddListener(*this, [this] { HitPlayer(); });
    finishedListener =
        attractor->onParticlesFinished.AddListener(*this, [this] { CalculateMissedCurrency(); });
    level->LevelCleared().RemoveListener(levelClearListener);
    levelClearListener = level->LevelCleared().AddListener(
        *this, [this](bool enemiesCleared) { ActivateParticleAttractor(enemiesCleared); });
    attractor->target = Ref<SceneObject>(&character->Object());

    // Fractions of a coin are dropped here: a worth of 10.7 pays 10, and 0.7 becomes 0 and ends
    // below.
    wholeWorth = currencyGained.Floored();
    const double worthValue = wholeWorth.ToDouble();
    // Less than one coin makes no particle (and no coin per particle to divide by): it credits nothing.
    if (!(worthValue >= 1)) {
        // The negated test also brings a NaN here. The cleared listener is already registered, and
        // done keeps it from activating the attractor.
        done = true;
        GetScene().Destroy(Object());
        return;
    }
    // The square root balances coin count against coin value: 10 gives 3 coins per particle,
    // 1,000,000 gives 1,000. The cap comes before the cast because converting a double beyond the
    // 32-bit range is undefined.
    const double perParticle = std::min(std::floor(std::sqrt(worthValue)),
                                        static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    particleValue = static_cast<std::int32_t>(perParticle);
    // The emitter holds a limited number of particles; the last one collected brings what they leave.
    const double burst =
        std::min(std::floor(worthValue / perParticle), static_cast<double>(attractor->MaxParticles()));
    // A worth of 10 at 3 per particle emits 3 particles. With 1,000,000 and a limit of 100, 99
    // particles bring 1,000 each and the last brings 901,000.
    attractor->EmitBurst(Position(), static_cast<int>(burst));

    // With no active enemies the coins fly at once instead of waiting for the cleared event.
    if (level->ActiveEnemyCount() == 0) {
        attractor->Activate();
    }
}

void DroppedCurrency::HitPlayer() {
    // The run's coins are settled when the character dies (the game-over screen shows them): coins that
    // reach its body afterwards credit nothing, and the drop stays until the room goes.
    if (done || !CharacterIsAlive()) {
        return;
    }
    PlayPickupEffect();
    const BigValue share(static_cast<double>(particleValue));
    // The count leaves out the particle being reported, so zero means this is the last one.
    if (particleAttractor && particleAttractor->HeldParticleCount() > 0) {
        Credit(share);
        return;
    }
    // The last coin brings what the split left over, in one credit (10 is 3 + 3 + 4).
    Credit(Uncollected());
    Dispose();
}

// Covers particles that ran out without the last one being credited. The attractor reports this on
// each active frame without particles, and done stops the repeats.
void DroppedCurrency::CalculateMissedCurrency() {
    if (!done && CharacterIsAlive()) {
        CreditRemainder();
    }
}

void DroppedCurrency::ActivateParticleAttractor(bool /*enemiesCleared*/) {
    if (!done && particleAttractor) {
        particleAttractor->Activate();
    }
}

void DroppedCurrency::Dispose() {
    if (done) {
        return;
    }
    // Uncollected returns 0 from here on, so a caller that wants the remainder must read it before
    // disposing.
    done = true;
    GetScene().Destroy(Object());
}

BigValue DroppedCurrency::Uncollected() const {
    if (done) {
        return BigValue();
    }
    BigValue remainder = wholeWorth;
    remainder.SubtractValue(gained);
    // Never below zero, even if the credits add up to more than the whole worth.
    return remainder > BigValue() ? remainder : BigValue();
}

bool DroppedCurrency::CharacterIsAlive() const {
    const LevelCharacter* character = level ? level->Character() : nullptr;
    return character && character->IsAlive();
}

void DroppedCurrency::CreditRemainder() {
    // Taken before Dispose, which would turn it into 0.
    const BigValue remainder = Uncollected();
    if (remainder > BigValue()) {
        Credit(remainder);
    }
    Dispose();
}

void DroppedCurrency::Credit(const BigValue& amount) {
    // Counted before the level is told, so a call to Uncollected from within CurrencyEarned
    // already has this amount deducted.
    gained.AddValue(amount);
    if (level) {
        level->CurrencyEarned(amount);
    }
}

void DroppedCurrency::PlayPickupEffect() {
    if (LevelCharacter* character = level ? level->Character() : nullptr) {
        settings.pickupEffects.DoPizzazz(level->Effects(), character->Object().GetTransform(), -1);
    }
}

} // namespace floorbound
