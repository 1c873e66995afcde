#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace floorbound {

class RectTransform;

// Screen pixels kept clear along each edge of the screen.
struct ScreenInsets {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool IsEmpty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    bool operator==(const ScreenInsets&) const = default;
};

// The insets a safe area keeps on `screen` (pixels): the platform's where it reports any, otherwise,
// on screens taller than 16:9 (phones with a status bar, a camera cut-out or a gesture bar), the
// given shares of the screen's height at the top and bottom, and nothing on other screens.
ScreenInsets SafeAreaInsets(glm::vec2 screen, const ScreenInsets& platform, float minimumTopShare,
                            float minimumBottomShare);

// Makes its element's rectangle cover its parent's rectangle minus the screen's safe-area insets,
// whatever its anchors and size say, so that controls anchored inside it stay clear of the status
// bar, the camera cut-out and the gesture bar. Put it on a container directly below a rectangle that
// covers the screen (the canvas or a full-screen panel); the insets are screen pixels turned into
// that parent's units.
class SafeArea : public Component {
public:
    float minimumTopShare = 0.045f;
    float minimumBottomShare = 0.025f;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("minimumTopShare", minimumTopShare);
        visit("minimumBottomShare", minimumBottomShare);
    }

    // The insets in screen pixels for the present screen and platform.
    ScreenInsets Insets() const;
    // Places `rect` (this component's element) in `parent` as the layout does.
    void Place(RectTransform& rect, const RectTransform& parent) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace floorbound
