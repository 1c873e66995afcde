#pragma once

#include "game/tutorial/TutorialFocus.h"

namespace floorbound {

// A focus mask with a round hole `radius` canvas units across.
class TutorialFocusCircle : public TutorialFocus {
public:
    float radius = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        TutorialFocus::Fields(visit);
        visit("radius", radius);
    }

    void SetSize(float value) { radius = value; }

protected:
    void ApplySize() override;
};

} // namespace floorbound
