#pragma once

#include "engine/core/Event.h"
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
    // Hides the notice.
    void Start() override;
    // Shows the notice on every raise of `failures`; following the same list again changes nothing.
    void Follow(Event<const std::string&>& failures);

    void Show();
    bool IsShown() const;

private:
    // Real time: a failed save while the game is paused is shown all the same.
    Routine HideLater();

    RoutineHandle hiding;
    Event<const std::string&>* followed = nullptr;
};

} // namespace floorbound
