#pragma once

#include "game/debug/ButtonAction.h"

#include <string>

namespace floorbound {

class SceneObject;

// Restarts, with its delay, the tween with `tweenId` on `target` (this object when not authored) each
// time the button is clicked.
class RestartTweenOnClick : public ButtonAction {
public:
    Ref<SceneObject> target;
    std::string tweenId;

    template <class Visitor> void Fields(Visitor& visit) {
        ButtonAction::Fields(visit);
        visit("target", target);
        visit("tweenId", tweenId);
    }

    // Tweens reached by the clicks so far, summed over the clicks.
    int restarts = 0;

protected:
    void OnClick() override;
    // gallery.tweens.<tweenId>: {"restarts", "playing"}.
    void AddToStateDump(nlohmann::json& gallery) const override;

private:
    SceneObject& Target() const;
};

} // namespace floorbound
