#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace floorbound {

class CheckForGDPR;
class GameloopController;
class SceneObject;

// The request for consent to analytics, shown on start where it applies until the player accepts. It
// belongs to the menus: a run hides it and the end of a run brings it back while consent is missing.
class ConsentDialog : public Component {
public:
    // Authored.
    Ref<SceneObject> panel;

    template <class Visitor> void Fields(Visitor& visit) { visit("panel", panel); }

    // Handed by the game controller; without them Accept only hides the panel.
    Ref<CheckForGDPR> consent;
    Ref<GameloopController> gameloopController;

    // Adds whether the request is shown to the state dump.
    void Awake() override;
    // Hidden until asked for.
    void Start() override;
    // Follows the run loop: hidden during a run, back after it while consent is still missing.
    void Follow(GameloopController& run);

    void Show();
    void Hide();
    // Bound to the accept button: records consent and closes.
    void Accept();
    bool IsShown() const;

private:
    bool asked = false;
    bool following = false;
};

} // namespace floorbound
