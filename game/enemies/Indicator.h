#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Easing.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <glm/glm.hpp>

namespace floorbound {

// A flat marker on the floor showing where something will land (an enemy grenade, a jumping enemy).
class Indicator : public Component {
public:
    // Authored: the marker's shape, whose colour alpha is faded.
    Ref<MeshRenderer> landingSprite;
    Ease fadeEase = Ease::Linear;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("landingSprite", landingSprite);
        visit("fadeEase", fadeEase);
    }

    // Lists the marker's position in the state dump while it is shown.
    void Awake() override;
    // Puts the marker on the floor under `position`, `radius` world units in radius, at `alpha`.
    void ShowIndicator(glm::vec3 position, float alpha, float radius);
    // The same, then fades from `initialAlpha` to `endAlpha` over `duration` seconds of game time.
    void ShowIndicator(glm::vec3 position, float initialAlpha, float endAlpha, float duration,
                       float radius);
    // Stops a fade, then shows or hides the marker.
    void SetActive(bool state);
    bool IsActive() const;

private:
    Routine FadeAlpha(float from, float to, float duration);
    void SetAlpha(float alpha);

    RoutineHandle fadeRoutine;
};

} // namespace floorbound
