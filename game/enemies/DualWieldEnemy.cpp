/*
 * Fires one projectile from each of two sockets per shot, scattering each around the target
 * independently. Missing sockets are reported once at initialisation and then checked again on
 * each shot.
 */
#include "game/enemies/DualWieldEnemy.h"

#include "engine/core/DevLog.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/run/LevelCharacter.h"

namespace floorbound {

void DualWieldEnemy::OnInitialize() {
    ShootingEnemy::OnInitialize();
    if (projectileSockets.size() < 2 || !projectileSockets[0] || !projectileSockets[1]) {
        DevLog::LogError("DualWieldEnemy {0}: projectileSockets needs two sockets; it will not shoot",
                         Object().Path());
    }
}

void DualWieldEnemy::Shoot() {
    if (!alive || !target || projectileSockets.size() < 2 || !projectileSockets[0] || !projectileSockets[1]) {
        return;
    }
    Random* random = GetScene().Services().random;
    for (std::size_t index = 0; index < 2; ++index) {
        glm::vec3 aim = target->Position();
        if (random) {
            // The scatter lies on the ground plane, so the circle's y goes to z. A point (0.5, 0)
            // in the unit circle and a drawn radius of 2 move the aim 1 unit along x; without a
            // random source both shots go straight at the target.
            const glm::vec2 offset = random->InsideUnitCircle() * minMaxOffset.GetRandom(*random);
            aim.x += offset.x;
            aim.z += offset.y;
        }
        FireProjectile(projectileSockets[index]->GetTransform().Position(), aim);
    }
}

} // namespace floorbound
