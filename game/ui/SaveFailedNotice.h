#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <string>

namespace floorbound {

class SceneObject;

// Tells the player that the game could not be saved (a full disk, a damaged save that could not be
// kept): after each failed save it shows `notice` for `showSeconds` of real time, over everything else.
class SaveFailedNotice : public Component {
public:
    // Authored.
    Ref<SceneObject> notice;
    float showSeconds = 5;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("notice", notice);
        visit("showSeconds", showSeconds);
    }

    // Adds whether the notice is shown to the state dump.
    void Awake() override;
    // Hides the notice and listens to the game controller's failed saves.
    void Start() override;

    void Show();
    bool IsShown() const;

private:
    // Real time: a failed save while the game is paused is shown all the same.
    Routine HideLater();

    RoutineHandle hiding;
};

} // namespace floorbound
