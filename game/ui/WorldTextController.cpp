/*
 * Lends pooled text popups to combat code and takes them back. A Show call activates a popup from
 * its pool, Place prepares it, and the popup's SetText starts its life on screen; when its fade
 * ends, the popup hands itself back through a Remove method. Either pool may be absent, in which
 * case no popup of that style is shown.
 */
#include "game/ui/WorldTextController.h"

#include "engine/scene/SceneObject.h"
#include "game/behaviours/GameContext.h"
#include "game/util/WorldTextPlacement.h"

namespace floorbound {

void WorldTextController::OnInitialize() {
    if (!targetCanvas) {
        targetCanvas = CanvasRectAbove(Object());
    }
    if (gameContext) {
        if (basicTextPool) {
            basicTextPool->Initialize(*gameContext);
        }
        if (criticalTextPool) {
            criticalTextPool->Initialize(*gameContext);
        }
    }
    // Drops the listener of the previous initialisation, from the loop it was added to, so that
    // one run end does not call Restart twice.
    if (listenedGameloop) {
        listenedGameloop->OnRunEnd.RemoveListener(runEndListener);
    }
    listenedGameloop = links.gameloopController;
    if (listenedGameloop) {
        runEndListener = listenedGameloop->OnRunEnd.AddListener(*this, [this](bool) { Restart(); });
    }
}

WorldTextPopup* WorldTextController::GetBasicTextPopup() {
    WorldTextPopup* popup = basicTextPool ? basicTextPool->Activate() : nullptr;
    if (popup) {
        Place(*popup);
    }
    return popup;
}

WorldCriticalTextPopup* WorldTextController::GetCriticalTextPopup() {
    WorldCriticalTextPopup* popup = criticalTextPool ? criticalTextPool->Activate() : nullptr;
    if (popup) {
        Place(*popup);
    }
    return popup;
}

void WorldTextController::Place(WorldTextPopup& popup) {
    // Pooled popups come round again, so only one that has no context yet is initialised.
    if (gameContext && !popup.gameContext) {
        popup.Initialize(*gameContext);
    }
    popup.SetCanvas(targetCanvas);
    popup.Object().SetActive(true);
    Transform& transform = popup.GetTransform();
    transform.SetParent(&GetTransform(), false);
    // Scale, rotation and position are reset because a reused popup may still carry those of its
    // last showing.
    transform.SetLocalScale(glm::vec3(1));
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform.SetLocalPosition(glm::vec3(0));
}

void WorldTextController::RemoveDamagePopup(WorldTextPopup& popup) {
    if (basicTextPool) {
        basicTextPool->Deactivate(popup, true);
    } else {
        popup.Object().SetActive(false);
    }
}

void WorldTextController::RemoveCriticalDamagePopup(WorldCriticalTextPopup& popup) {
    if (criticalTextPool) {
        criticalTextPool->Deactivate(popup, true);
    } else {
        popup.Object().SetActive(false);
    }
}

void WorldTextController::Restart() {
    if (basicTextPool) {
        for (const Ref<WorldTextPopup>& popup : basicTextPool->active) {
            // The fade runs on another component, so returning the popup would not by itself end
            // it. Left running, it could later return a popup that has already been handed out
            // again.
            if (popup) {
                popup->StopFade();
            }
        }
        basicTextPool->ClearActive();
    }
}

void WorldTextController::ShowBasicText(std::string text, glm::vec4 color, Ref<SceneObject> target) {
    if (WorldTextPopup* popup = GetBasicTextPopup()) {
        popup->SetText(text, color, Ref<WorldTextController>(this), target);
    }
}

void WorldTextController::ShowCriticalText(std::string text, Ref<SceneObject> target) {
    if (WorldCriticalTextPopup* popup = GetCriticalTextPopup()) {
        popup->SetText(text, Ref<WorldTextController>(this), target);
    }
}

} // namespace floorbound
