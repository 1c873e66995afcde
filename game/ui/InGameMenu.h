#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/ui/InterfaceLinks.h"

namespace floorbound {

class ClickUIController;

// The score layer shown during a game: relays score events to authored listener lists and forwards
// its buttons to the interface controller.
class InGameMenu : public GameBehaviour {
public:
    // Authored. An optional tutorial overlay.
    Ref<SceneObject> tutorial;

    template <class Visitor> void Fields(Visitor& visit) { visit("tutorial", tutorial); }

    Event<int> onPoints;
    Event<int> onScore;
    Event<> onNewHighScore;
    Event<> onOpen;
    Event<> onClose;
    Event<> onTutorialStart;
    Event<> onTutorialEnds;

    // Run-time state: the interface controller that initialised this menu.
    Ref<ClickUIController> uiController;
    // Handed by the interface controller.
    InterfaceLinks links;

    void Initialize(GameBehaviour& parent) override;
    void OnInitialize() override {}
    void OnEnable() override { onOpen.Invoke(); }
    void OnDisable() override { onClose.Invoke(); }

    void Show();
    void Hide();
    bool IsShown() const;
    void PauseGame();
    void RestartGame();
    // Celebrated except in the first game ever started, where any score is a new best.
    void HandleHighScore(int score);
    void HandlePoints(int score, int points);
    void StartTutorial();
    void EndTutorial();
};

} // namespace floorbound
