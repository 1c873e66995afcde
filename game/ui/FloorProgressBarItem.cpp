/*
 * Turns the authored icon list into a lookup by type, then uses it to switch a floor's icon and
 * number. ShowIcon changes icons by starting the old one's hide tween before activating the new
 * one, and ShownIcon reports the last type it accepted.
 */
#include "game/ui/FloorProgressBarItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"

#include <string>

namespace floorbound {

void FloorProgressBarItem::Awake() {
    BuildIconObjects();
}

void FloorProgressBarItem::BuildIconObjects() {
    floorIconObjects.clear();
    for (const ProgressBarIcon& entry : progressBarIcons) {
        floorIconObjects.try_emplace(entry.type, entry.icon);
    }
}

void FloorProgressBarItem::ShowIcon(FloorIconType type) {
    // Items made under a hidden strip have not woken yet.
    if (floorIconObjects.empty()) {
        BuildIconObjects();
    }
    const auto found = floorIconObjects.find(type);
    // Returning before the hide step means an item without an icon of this type keeps the one it
    // already shows.
    if (found == floorIconObjects.end() || !found->second) {
        return;
    }
    if (iconActive) {
        HideCurrentIcon();
    }
    found->second->SetActive(true);
    // Only a change to the player icon starts show tweens; an icon of another type is just made
    // active.
    if (type == FloorIconType::Player) {
        for (const auto& [iconType, icon] : floorIconObjects) {
            if (icon && icon->ActiveSelf()) {
                Tweens::Restart(*icon, playerIconShowID);
            }
        }
    }
    currentIcon = type;
    iconActive = true;
}

void FloorProgressBarItem::HideCurrentIcon() {
    if (!iconActive) {
        return;
    }
    const auto found = floorIconObjects.find(currentIcon);
    if (found != floorIconObjects.end() && found->second) {
        Tweens::Restart(*found->second, playerIconHideID);
    }
}

void FloorProgressBarItem::SetLevel(int value) {
    level = value;
    if (levelText) {
        levelText->text = std::to_string(value);
    }
}

std::optional<FloorIconType> FloorProgressBarItem::ShownIcon() const {
    if (!iconActive) {
        return std::nullopt;
    }
    return currentIcon;
}

} // namespace floorbound
