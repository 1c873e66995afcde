#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/GameBehaviour.h"

#include <glm/glm.hpp>

#include <string>

namespace floorbound {

class Camera;
class SceneObject;
class WorldTextController;

// A floating combat number: a label on the in-game canvas that sits over a point in the world with a
// random scatter, rises along its authored curve, stays fully visible for `showTime`, fades out over
// `fadeTime` and goes back to its pool.
class WorldTextPopup : public GameBehaviour {
public:
    // Authored.
    Ref<RectTransform> recTransform;
    Ref<Label> text;
    float showTime = 0.5f;
    float fadeTime = 0.5f;
    // Canvas units of scatter on each axis.
    float randomOffset = 100;
    bool followTarget = true;
    // The rise: `animationOffset` scaled by the curve over 0..1 of `animationDuration` seconds, starting
    // `animationDelay` seconds in.
    glm::vec2 animationOffset{0, 0};
    float animationDelay = 0;
    float animationDuration = 1;
    Curve animationCurve;
    // Canvas units above the target's screen point.
    glm::vec2 positionCorrection{0, 80};

    template <class Visitor> void Fields(Visitor& visit) {
        visit("recTransform", recTransform);
        visit("text", text);
        visit("showTime", showTime);
        visit("fadeTime", fadeTime);
        visit("randomOffset", randomOffset);
        visit("followTarget", followTarget);
        visit("animationOffset", animationOffset);
        visit("animationDelay", animationDelay);
        visit("animationDuration", animationDuration);
        visit("animationCurve", animationCurve);
        visit("positionCorrection", positionCorrection);
    }

    // Run-time state.
    float animationTimer = 0;
    glm::vec2 currentAnimationOffset{0, 0};
    glm::vec4 color{1, 1, 1, 1};
    Ref<WorldTextController> controller;
    Ref<RectTransform> targetCanvas;
    Ref<SceneObject> target;
    glm::vec2 randomOffsetVector{0, 0};

    void OnInitialize() override {}
    // Starts the popup: `text` in `color` over `target`, returned to `controller` once faded.
    void SetText(const std::string& newText, glm::vec4 newColor, Ref<WorldTextController> newController,
                 Ref<SceneObject> newTarget);
    void SetCanvas(Ref<RectTransform> canvas) { targetCanvas = canvas; }
    // Places the popup over `worldPosition`, scattered and risen.
    void Reposition(glm::vec3 worldPosition);

    // Stops a fade still running, for a popup taken back before its end.
    void StopFade();

    void LateUpdate() override;

protected:
    // Rise and scatter reset for a fresh start; shared by both popup kinds.
    void StartPopup(Ref<WorldTextController> newController, Ref<SceneObject> newTarget);
    void Follow(float deltaTime);
    // The fade runs on the game controller, so that it ends (and the popup goes back to its pool)
    // whatever happens to the popup's own object; a restarted popup stops its previous fade first.
    void StartFade();
    virtual void Return();

    RoutineHandle fadeRoutine{};
    Ref<Component> fadeRunner;
    Ref<Camera> camera;

private:
    static Routine Fade(Ref<WorldTextPopup> popup);
};

} // namespace floorbound
