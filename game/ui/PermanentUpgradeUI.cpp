/*
 * Keeps an upgrade tile in step with the upgrade controller's reports. OnInitialize subscribes
 * once, and each report of the tile's own kind goes to Setup, which writes the level immediately
 * and leaves the value to the CountValue routine. The count steps on until it reaches the new
 * value, or until the next Setup replaces it.
 */
#include "game/ui/PermanentUpgradeUI.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/economy/PermanentUpgradeController.h"
#include "game/ui/SetTextCore.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace floorbound {

void PermanentUpgradeUI::OnInitialize() {
    if (following || !links.permanentUpgradeController) {
        return;
    }
    links.permanentUpgradeController->OnUpgrade.AddListener(
        *this, [this](PermanentUpgradeType kind, int level, int value) {
            if (kind == upgradeType) {
                Setup(level, value);
            }
        });
    following = true;
}

void PermanentUpgradeUI::Setup(int level, int value) {
    if (levelText) {
        levelText->text = SetTextCore::Format(levelFormat, std::to_string(level));
    }
    StopRoutine(countRoutine);
    countRoutine = {};
    const int from = oldValue;
    // Stored before the count ends, so an interrupting call starts from the previous target, not
    // from the number on screen: 10 to 20 interrupted at 14 by 30 continues from 20.
    oldValue = value;
    if (Object().ActiveInHierarchy()) {
        countRoutine =
            StartRoutine(CountValue(Ref<PermanentUpgradeUI>(*this), from, value, CounterAnimationTime()));
    } else {
        // A hidden tile runs no routine; it shows the value when it is next seen.
        ShowValue(value);
    }
}

float PermanentUpgradeUI::CounterAnimationTime() const {
    if (links.permanentUpgradeController) {
        return links.permanentUpgradeController->Settings().counterAnimationTime;
    }
    return PermanentUpgradeSettings{}.counterAnimationTime;
}

Routine PermanentUpgradeUI::CountValue(Ref<PermanentUpgradeUI> tile, int from, int to, float duration) {
    constexpr float step = 0.02f;
    // A duration of zero or less shows the new value at once.
    const float increment = duration > 0 ? step / duration : 1.0f;
    for (float progress = 0; progress < 1; progress += increment) {
        // The tile can be destroyed during a wait, so the reference is tested after each one.
        if (!tile) {
            co_return;
        }
        const float clamped = std::clamp(progress, 0.0f, 1.0f);
        // From 10 to 20, a progress of 0.25 gives 12.5 and shows 12.
        tile->ShowValue(static_cast<int>(
            std::floor(static_cast<double>(from) + (to - from) * static_cast<double>(clamped))));
        co_await Seconds(step);
    }
    // The loop ends without showing progress 1, so the exact target is written here.
    if (tile) {
        tile->ShowValue(to);
    }
}

void PermanentUpgradeUI::ShowValue(int value) {
    if (valueText) {
        valueText->text = SetTextCore::Format(valueFormat, std::to_string(value));
    }
}

} // namespace floorbound
