#pragma once

#include "engine/scene/Component.h"

namespace floorbound {

// On the image of a focus mask's hole: touches pass through where the image is less opaque than
// AlphaThreshold, so the thing under the hole stays usable.
class TutorialFocusArea : public Component {
public:
    float AlphaThreshold = 0.1f;

    template <class Visitor> void Fields(Visitor& visit) { visit("AlphaThreshold", AlphaThreshold); }

    void Start() override;
};

} // namespace floorbound
