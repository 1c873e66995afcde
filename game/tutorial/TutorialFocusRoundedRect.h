#pragma once

#include "game/tutorial/TutorialFocus.h"

namespace floorbound {

// A focus mask with a rectangular hole of `size` canvas units.
class TutorialFocusRoundedRect : public TutorialFocus {
public:
    glm::vec2 size{0, 0};

    template <class Visitor> void Fields(Visitor& visit) {
        TutorialFocus::Fields(visit);
        visit("size", size);
    }

    void SetSize(glm::vec2 value) { size = value; }
    void SetSize(float width, float height) { size = {width, height}; }
    // A square.
    void SetSize(float side) { size = {side, side}; }
    void SetWidth(float width) { size.x = width; }
    void SetHeight(float height) { size.y = height; }
    // Shows with the hole of `holeSize` over `followed`, following it.
    void Show(RectTransform& followed, glm::vec2 holeSize);
    using TutorialFocus::Show;

protected:
    void ApplySize() override;
};

} // namespace floorbound
