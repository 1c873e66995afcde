#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/scene/Routine.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/UIGameBehaviour.h"
#include "game/ui/FloorIconType.h"
#include "game/ui/FloorProgressBarItem.h"
#include "game/ui/InterfaceLinks.h"
#include "game/upgrades/UpgradeSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace floorbound {

class SceneObject;
struct WorldData;

// The strip of the next floors at the top of the screen, each marked with an icon for the player,
// boss, treasure and upgrade floors. Each time a level is left the strip slides on by one floor.
class FloorProgressBar : public UIGameBehaviour {
public:
    // Authored.
    int floorsShown = 6;
    Ref<HorizontalLayoutGroup> horizontalLayoutGroup;
    TemplateRef floorProgressBarItem;
    TemplateRef floorProgressBarDivider;
    // Seconds of real time before the slide (the run is paused during the fade), and of game time it takes.
    float moveDelay = 1;
    float moveTime = 1;
    // Width factor over progress 0..1 of a leaving floor (an arriving one runs it backwards).
    Curve moveCurve;
    std::string iconHideID = "FPBPlayer_Show";
    // Which floors offer an upgrade once cleared.
    SettingsRef<UpgradeSettings> upgradeSettings;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("floorsShown", floorsShown);
        visit("horizontalLayoutGroup", horizontalLayoutGroup);
        visit("floorProgressBarItem", floorProgressBarItem);
        visit("floorProgressBarDivider", floorProgressBarDivider);
        visit("moveDelay", moveDelay);
        visit("moveTime", moveTime);
        visit("moveCurve", moveCurve);
        visit("iconHideID", iconHideID);
        visit("upgradeSettings", upgradeSettings);
    }

    // Run-time state.
    Ref<RectTransform> layoutRect;
    // Handed by the component that initialises this one.
    InterfaceLinks links;
    // From the level controller at initialisation.
    const WorldData* worldData = nullptr;
    // Left to right.
    std::vector<Ref<FloorProgressBarItem>> progressBarItems;
    std::vector<Ref<SceneObject>> dividers;

    void SelfAssign(UIController&) override {}
    // Builds the strip and follows the run loop; safe to run again on a restart.
    // Adds the strip (floor numbers and icons, left to right) to the state dump.
    void Awake() override;
    void OnInitialize() override;
    void OnEnable() override;
    // Floors 1 to floorsShown, the player on floor 1.
    void Setup();
    void ResetProgress() { Setup(); }
    // A level was left: the strip slides on by one floor (skipped while it is hidden).
    void OnLevelExit();

    // The icon a floor other than the player's gets: boss, treasure, upgrade or none.
    std::optional<FloorIconType> IconForFloor(int floor) const;

private:
    Routine Slide();
    Routine Shrink(Ref<SceneObject> item);
    Routine Grow(Ref<SceneObject> item);
    FloorProgressBarItem* CreateItem(int floor);
    SceneObject* CreateDivider();
    SceneObject* Instantiate(const TemplateRef& objectTemplate, std::string_view field);
    float CurveAt(float progress) const;
    void ClearStrip();
    void RebuildLayout();

    // Items sliding out, no longer in progressBarItems but still in the layout.
    std::vector<Ref<SceneObject>> leavingItems;
    bool listening = false;
    // A slide was skipped while the strip was hidden.
    bool rebuildWhenShown = false;
};

} // namespace floorbound
