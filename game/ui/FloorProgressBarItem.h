#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Label.h"
#include "game/ui/FloorIconType.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace floorbound {

class SceneObject;

// One icon an item of the floor strip can show.
struct ProgressBarIcon {
    FloorIconType type = FloorIconType::Player;
    Ref<SceneObject> icon;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("type", type);
        visit("icon", icon);
    }
};

// One floor of the floor progress strip: its number and at most one icon.
class FloorProgressBarItem : public Component {
public:
    // Authored.
    std::vector<ProgressBarIcon> progressBarIcons;
    Ref<Label> levelText;
    Ref<TweenAnimation> showAnimation;
    Ref<TweenAnimation> hideAnimation;
    std::string playerIconShowID = "FPBPlayer_Show";
    std::string playerIconHideID = "FPBPlayer_Hide";

    template <class Visitor> void Fields(Visitor& visit) {
        visit("progressBarIcons", progressBarIcons);
        visit("levelText", levelText);
        visit("showAnimation", showAnimation);
        visit("hideAnimation", hideAnimation);
        visit("playerIconShowID", playerIconShowID);
        visit("playerIconHideID", playerIconHideID);
    }

    // Run-time state.
    // Built from progressBarIcons, the first icon of each type winning.
    std::map<FloorIconType, Ref<SceneObject>> floorIconObjects;
    bool iconActive = false;
    FloorIconType currentIcon = FloorIconType::Player;

    void Awake() override;
    // Nothing when the item has no icon of that type.
    void ShowIcon(FloorIconType type);
    // Plays the hide tween of the icon shown; the icon object stays active.
    void HideCurrentIcon();

    void SetLevel(int level);
    // The number shown (0 before SetLevel).
    int Level() const { return level; }
    // The icon shown, if any.
    std::optional<FloorIconType> ShownIcon() const;

private:
    void BuildIconObjects();
    int level = 0;
};

} // namespace floorbound
