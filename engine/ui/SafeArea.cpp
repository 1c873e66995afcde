#include "engine/ui/SafeArea.h"

#include "engine/scene/Scene.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace floorbound {

namespace {
// Screens up to 16:9 have no bars over the picture; taller ones are phones that usually do.
constexpr float tallestPlainAspect = 16.0f / 9.0f;
// Rounding in window sizes must not tip a 16:9 screen over.
constexpr float aspectTolerance = 1.005f;
} // namespace

ScreenInsets SafeAreaInsets(glm::vec2 screen, const ScreenInsets& platform, float minimumTopShare,
                            float minimumBottomShare) {
    if (!platform.IsEmpty()) {
        return platform;
    }
    if (screen.x <= 0 || screen.y <= screen.x * tallestPlainAspect * aspectTolerance) {
        return {};
    }
    return {0, screen.y * std::clamp(minimumBottomShare, 0.0f, 0.5f), 0,
            screen.y * std::clamp(minimumTopShare, 0.0f, 0.5f)};
}

ScreenInsets SafeArea::Insets() const {
    const auto* system = GetScene().GetSystem<InterfaceSystem>();
    if (!system) {
        return {};
    }
    return SafeAreaInsets(system->ScreenSize(), system->PlatformInsets(), minimumTopShare,
                          minimumBottomShare);
}

void SafeArea::Place(RectTransform& rect, const RectTransform& parent) const {
    rect.PlaceInsideParent(parent, Insets());
}

void SafeArea::OnEnable() {
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->MarkLayoutDirty();
    }
}

void SafeArea::OnDisable() {
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->MarkLayoutDirty();
    }
}

} // namespace floorbound
