/*
 * Keeps a ring and an arrow on the targeted enemy. SetUpTargetIndicator stores the enemy and sizes
 * the parts once, while Update moves the marker every frame and hides it when the reference is
 * empty.
 */
#include "game/combat/PlayerTargeting.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/Enemy.h"

namespace floorbound {

void PlayerTargeting::OnInitialize() {
    SetActive(false);
}

void PlayerTargeting::SetUpTargetIndicator(Enemy* enemy) {
    targetedEnemy = Ref<Enemy>(enemy);
    // For null only the reference changes here; the next Update sees it empty and hides the parts.
    if (!enemy) {
        return;
    }
    if (arrowTransform) {
        arrowTransform->GetTransform().SetLocalPosition(glm::vec3(0, 1, 0) * enemy->targetHeight);
    }
    if (ringTransform) {
        ringTransform->GetTransform().SetLocalScale(glm::vec3(2 * enemy->ringSize));
    }
    SetActive(true);
}

void PlayerTargeting::SetActive(bool state) {
    shown = state;
    for (const Ref<SceneObject>& part : {ringTransform, arrowTransform}) {
        if (part) {
            part->SetActive(state);
        }
    }
}

void PlayerTargeting::Update() {
    const Enemy* enemy = targetedEnemy.Get();
    if (!enemy) {
        // `shown` limits the hiding to the first frame without a target.
        if (shown) {
            SetActive(false);
        }
        return;
    }
    const glm::vec3 position = enemy->Position();
    // Height is dropped so the ring stays on the floor: an enemy at (3, 1.5, 4) puts the marker at
    // (3, 0, 4).
    SetPosition(glm::vec3(position.x, 0, position.z));
}

} // namespace floorbound
