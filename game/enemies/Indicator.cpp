/*
 * Places, scales and fades a floor marker by changing its transform and its material's alpha. Both
 * ShowIndicator overloads go through SetActive, which ends a running fade, so a marker can be
 * shown again at any time.
 */
#include "game/enemies/Indicator.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <nlohmann/json.hpp>

namespace floorbound {

void Indicator::Awake() {
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        // Indexing creates the key as null if no other listener has, so the order of the listeners
        // does not matter.
        nlohmann::json& markers = dump["landingMarkers"];
        if (!markers.is_array()) {
            markers = nlohmann::json::array();
        }
        if (Object().ActiveInHierarchy()) {
            const glm::vec3 at = GetTransform().Position();
            markers.push_back({at.x, at.y, at.z});
        }
    });
}

void Indicator::ShowIndicator(glm::vec3 position, float alpha, float radius) {
    position.y = 0;
    GetTransform().SetPosition(position);
    SetAlpha(alpha);
    // A diameter: radius 5 gives scale 10, which suits a mesh one unit across.
    GetTransform().SetLocalScale(glm::vec3(2 * radius));
    SetActive(true);
}

void Indicator::ShowIndicator(glm::vec3 position, float initialAlpha, float endAlpha, float duration,
                              float radius) {
    // Must come before the fade starts, because its SetActive call stops whatever fadeRoutine
    // holds.
    ShowIndicator(position, initialAlpha, radius);
    fadeRoutine = StartRoutine(FadeAlpha(initialAlpha, endAlpha, duration));
}

void Indicator::SetActive(bool state) {
    if (fadeRoutine) {
        StopRoutine(fadeRoutine);
        fadeRoutine = {};
    }
    Object().SetActive(state);
}

bool Indicator::IsActive() const {
    return Object().ActiveSelf();
}

Routine Indicator::FadeAlpha(float from, float to, float duration) {
    // A duration of 0 skips the loop, and with it the division, and goes straight to the end
    // alpha.
    for (float elapsed = 0; elapsed < duration; elapsed += GetTime().DeltaTime()) {
        SetAlpha(from + (to - from) * Evaluate(fadeEase, elapsed / duration));
        co_await NextFrame();
    }
    SetAlpha(to);
}

void Indicator::SetAlpha(float alpha) {
    if (landingSprite) {
        landingSprite->material.baseColour.a = alpha;
    }
}

} // namespace floorbound
