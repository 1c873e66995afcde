#pragma once

#include "engine/content/FieldRules.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/combat/EffectHook.h"
#include "game/numbers/MinMaxFloat.h"
#include "game/util/LayerSelector.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace floorbound {

class Enemy;
class ProjectileController;

// Opens where a doomed enemy stood: for a random time it pulls the bodies around it in, stops the
// enemies it caught from walking and damages them in ticks; then it lets go with an outward push and
// plays its disappear tween, at whose end it removes itself.
class BlackHole : public Component {
public:
    // Authored.
    std::vector<LayerSelector> pullableLayers;
    // Radius of the pull and of the final push.
    float pullRadius = 5;
    // Pull speed by distance, the distance given as a fraction of half the pull radius (0..1).
    Curve pullForceOverDistance;
    // Seconds of pull, drawn for each black hole.
    MinMaxFloat pullTime{1, 3};
    // x: damage per tick as a multiple of the black hole's damage; y: tick period in seconds.
    glm::vec2 damageMultiplierPerTime{0.5f, 0.5f};
    std::vector<LayerSelector> implosionLayers;
    // Strength of the final push, as a change of velocity.
    float implodeForce = 1;
    // Id of the authored tween played when the pull ends.
    std::string disappearAnimation = "Disappear";
    EffectHook appearEffects;
    EffectHook disappearEffects;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("pullableLayers", pullableLayers);
        visit("pullRadius", pullRadius, AtLeast(0));
        visit("pullForceOverDistance", pullForceOverDistance);
        visit("pullTime", pullTime);
        visit("damageMultiplierPerTime", damageMultiplierPerTime);
        visit("implosionLayers", implosionLayers);
        visit("implodeForce", implodeForce);
        visit("disappearAnimation", disappearAnimation);
        visit("appearEffects", appearEffects);
        visit("disappearEffects", disappearEffects);
    }

    // Run-time state.
    // Every enemy the pull has caught so far; they stay here to the end even if they left the radius.
    std::vector<Ref<Enemy>> enemiesInRange;
    // Seconds of pull left.
    float timeLeft = 0;
    // Damage ticks dealt so far.
    int ticks = 0;
    bool pulling = false;
    // Plays the effects; set by the modifier that made the black hole, may be missing.
    Ref<ProjectileController> weapon;

    // The pull routine, started once right after the black hole is made.
    Routine BlackholeEffect(int damage);
    // Starts the pull routine.
    void OpenBlackHole(int damage);
    // Removes the black hole's object.
    void Destroy();

    static void RegisterOperations();

private:
    void Pull(std::int32_t pullMask, int damage);
    void Release();
    void PlayEffects(const EffectHook& effects);
};

} // namespace floorbound
