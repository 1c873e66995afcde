#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/content/FieldRules.h"
#include "engine/core/Ref.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/effects/PizzazzOnEvent.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace floorbound {

class Enemy;
class Rigidbody;

// A grenade thrown by an enemy: it flies a ballistic arc onto its target spot and explodes when its
// trigger meets a wall or a grenade surface, hurting the character within explosionRadius (never
// enemies). Any enemy may throw one: the thrower hands it the spot, the damage, the radius and what to
// do when it explodes (hide the landing marker). Its body must not use the engine's gravity: the
// grenade applies the gravity its arc was computed for.
class EnemyGrenade : public GameBehaviour {
public:
    // Layers that set it off: level walls and obstacles, and grenade surfaces (the floor).
    static constexpr int wallLayer = 10;
    static constexpr int grenadeSurfaceLayer = 17;
    static constexpr int characterLayer = 11;

    // Authored.
    Ref<Rigidbody> body;
    // Seconds of flight to the target spot.
    float timeToTarget = 1;
    // World height of the arc at half the flight time.
    float maxThrowHeigth = 3;
    // The visible model, spun during the flight; optional.
    Ref<SceneObject> meshToRotate;
    // Bound of the random spin, degrees per physics step about each axis.
    float randomAngularVelocity = 25;
    PizzazzOnEvent explosionEffects;
    PizzazzOnEvent spawnEffects;
    // Both replaced by the thrower at launch.
    float explosionRadius = 5;
    int explosionDamage = 10;
    // Below this world height the grenade has fallen out of the room: it is removed without exploding.
    float lostBelowHeight = -20;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("body", body);
        visit("timeToTarget", timeToTarget, Above(0));
        visit("maxThrowHeigth", maxThrowHeigth);
        visit("meshToRotate", meshToRotate);
        visit("randomAngularVelocity", randomAngularVelocity, AtLeast(0));
        visit("explosionEffects", explosionEffects);
        visit("spawnEffects", spawnEffects);
        visit("explosionRadius", explosionRadius, AtLeast(0));
        visit("explosionDamage", explosionDamage);
        visit("lostBelowHeight", lostBelowHeight);
    }

    using GameBehaviour::Initialize;

    // Run-time state.
    // Downward acceleration of this throw; 0 while the throw has no arc.
    float gravity = 0;
    bool _isActive = false;
    std::function<void()> _storedCallback;
    glm::vec3 randomCalculatedRotation{0};
    std::string ownerName;
    // The owner's, which plays the grenade's effects; may be missing.
    Ref<ParticleController> particleController;

    // Launches the grenade from where it is onto `target`: the owner's controller and name, the damage and
    // radius of its explosion, and `callback` (may be empty) to run when it explodes or is lost. A spot
    // straight above or below has no arc: the grenade then drops under the engine's gravity.
    void Initialize(Enemy& owner, glm::vec3 target, int grenadeDamage, float grenadeArea,
                    std::function<void()> callback);
    void OnInitialize() override {}
    // Plays the spawn effects where the grenade is (a thrower that shows it before the throw).
    void OnSpawnGrenade();

    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    void Explode();

private:
    // Runs the stored callback once and removes the grenade.
    void Finish();
    void PlayEffects(const PizzazzOnEvent& effects);
};

} // namespace floorbound
