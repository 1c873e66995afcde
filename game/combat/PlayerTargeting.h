#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/behaviours/GameBehaviour.h"

namespace floorbound {

class Enemy;

// The marker under the enemy the character aims at: a ring sized to the enemy and an arrow over its
// head. It follows the enemy on the floor every frame and hides while there is none.
class PlayerTargeting : public GameBehaviour {
public:
    // Authored.
    Ref<SceneObject> ringTransform;
    Ref<SceneObject> arrowTransform;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("ringTransform", ringTransform);
        visit("arrowTransform", arrowTransform);
    }

    // Run-time state.
    Ref<Enemy> targetedEnemy;

    // Starts hidden.
    void OnInitialize() override;
    // Marks `enemy`, sized to it; null hides the marker.
    void SetUpTargetIndicator(Enemy* enemy);
    // Shows or hides the ring and the arrow.
    void SetActive(bool state);
    bool IsShown() const { return shown; }
    void Update() override;

private:
    bool shown = true;
};

} // namespace floorbound
