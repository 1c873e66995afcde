#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Fadeable.h"

namespace floorbound {

class SceneObject;

// Controls a whole subtree of the interface at once: its alpha multiplies every graphic below it (for
// fading a panel), `interactable` false disables every control below it, and `blocksRaycasts` false
// lets the pointer through every graphic below it. Groups nest: alphas multiply and either flag
// switched off anywhere above wins. A disabled group has no effect.
class CanvasGroup : public Component, public Fadeable {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("alpha", alpha);
        visit("interactable", interactable);
        visit("blocksRaycasts", blocksRaycasts);
    }

    float Alpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }

    // Whether the groups on `object` and above let its controls be used.
    static bool AllowsInteraction(const SceneObject& object);
};

} // namespace floorbound
