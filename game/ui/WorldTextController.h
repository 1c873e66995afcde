#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/UIGameBehaviour.h"
#include "game/enemies/CombatText.h"
#include "game/ui/InterfaceLinks.h"
#include "game/ui/WorldCriticalTextPool.h"
#include "game/ui/WorldTextPool.h"

#include <glm/glm.hpp>

#include <string>

namespace floorbound {

class SceneObject;

// Hands out the floating combat text popups from two pools, ordinary and critical, and takes them back.
// At the end of a run the ordinary popups still on screen are taken back at once; critical ones finish
// on their own.
class WorldTextController : public UIGameBehaviour, public CombatText {
public:
    // Authored.
    Ref<WorldTextPool> basicTextPool;
    Ref<WorldCriticalTextPool> criticalTextPool;
    // The canvas rectangle the popups are placed on; the one of the canvas the controller sits on when
    // left empty.
    Ref<RectTransform> targetCanvas;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("basicTextPool", basicTextPool);
        visit("criticalTextPool", criticalTextPool);
        visit("targetCanvas", targetCanvas);
    }

    // Handed by the component that initialises this one.
    InterfaceLinks links;

    // Initialises both pools and listens to the run's end; safe to run again.
    void OnInitialize() override;
    void SelfAssign(UIController&) override {}

    // A shown popup under the controller, ready for its SetText; null when the pool cannot build one.
    WorldTextPopup* GetBasicTextPopup();
    WorldCriticalTextPopup* GetCriticalTextPopup();
    // Hides the popup and returns it to its pool.
    void RemoveDamagePopup(WorldTextPopup& popup);
    void RemoveCriticalDamagePopup(WorldCriticalTextPopup& popup);
    // Returns every ordinary popup on screen to its pool.
    void Restart();

    // A popup of `text` in `color` over `target`, in one call.
    void ShowBasicText(std::string text, glm::vec4 color, Ref<SceneObject> target) override;
    // A critical popup of `text` over `target`, in the critical style.
    void ShowCriticalText(std::string text, Ref<SceneObject> target) override;

private:
    // Puts a handed-out popup under the controller, on the canvas, and shows it.
    void Place(WorldTextPopup& popup);

    Ref<GameloopController> listenedGameloop;
    ListenerId runEndListener = 0;
};

} // namespace floorbound
