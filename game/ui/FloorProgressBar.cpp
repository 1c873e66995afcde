/*
 * Builds the strip from templates under the layout group and moves it on by one floor per level
 * exit. Setup clears and rebuilds everything, while OnLevelExit starts Slide, which replaces the
 * first floor with a new last one and leaves the width changes to Shrink and Grow. Floors still
 * shrinking have moved from progressBarItems to leavingItems, so clearing the strip has to cover
 * both lists and the dividers. While the strip is hidden, a level exit only notes that a Setup is
 * due.
 */
#include "game/ui/FloorProgressBar.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

namespace floorbound {

void FloorProgressBar::Awake() {
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        dump["floorStripShown"] = Object().ActiveInHierarchy();
        nlohmann::json& strip = dump["floorStrip"] = nlohmann::json::array();
        for (const Ref<FloorProgressBarItem>& item : progressBarItems) {
            if (item) {
                // A floor without an icon gets a null entry, so both keys are present for each
                // floor.
                const std::optional<FloorIconType> icon = item->ShownIcon();
                strip.push_back(
                    {{"floor", item->Level()},
                     {"icon", icon ? nlohmann::json(std::string(EnumName(*icon))) : nlohmann::json()}});
            }
        }
    });
}

void FloorProgressBar::OnInitialize() {
    // Has to come before Setup: IconForFloor reads worldData and finds no boss or treasure floors
    // without it.
    if (links.levelController) {
        worldData = links.levelController->worldData.Get();
    }
    Setup();
    GameloopController* gameloop = links.gameloopController.Get();
    // Setup runs on each initialisation, but the listeners are added once; doubled, they would
    // slide the strip twice per level exit.
    if (gameloop && !listening) {
        gameloop->OnLevelExit.AddListener(*this, [this] { OnLevelExit(); });
        gameloop->OnRunEnd.AddListener(*this, [this](bool) { Setup(); });
        listening = true;
    }
}

void FloorProgressBar::OnEnable() {
    if (rebuildWhenShown) {
        rebuildWhenShown = false;
        Setup();
    }
}

void FloorProgressBar::ClearStrip() {
    for (const Ref<FloorProgressBarItem>& item : progressBarItems) {
        if (item) {
            GetScene().Destroy(item->Object());
        }
    }
    for (const Ref<SceneObject>& divider : dividers) {
        if (divider) {
            GetScene().Destroy(*divider);
        }
    }
    // Items still shrinking away are children of the layout too.
    for (const Ref<SceneObject>& leaving : leavingItems) {
        if (leaving) {
            GetScene().Destroy(*leaving);
        }
    }
    progressBarItems.clear();
    dividers.clear();
    leavingItems.clear();
}

void FloorProgressBar::Setup() {
    // Stopped before the clearing, or a waiting Slide or Shrink would resume on the new strip and
    // take away its first floor or divider.
    StopAllRoutines();
    ClearStrip();
    if (!horizontalLayoutGroup) {
        DevLog::LogError("FloorProgressBar: no horizontalLayoutGroup; the floor strip stays empty");
        return;
    }
    layoutRect = Ref<RectTransform>(horizontalLayoutGroup->Object().GetComponent<RectTransform>());
    for (int floor = 1; floor <= floorsShown; ++floor) {
        FloorProgressBarItem* item = CreateItem(floor);
        if (item) {
            // Floor 1 shows the player even if IconForFloor would give it another icon.
            if (floor == 1) {
                item->ShowIcon(FloorIconType::Player);
            } else if (const std::optional<FloorIconType> icon = IconForFloor(floor)) {
                item->ShowIcon(*icon);
            }
        }
        // Dividers stand only between floors: 6 floors get 5.
        if (floor < floorsShown) {
            CreateDivider();
        }
    }
    RebuildLayout();
}

std::optional<FloorIconType> FloorProgressBar::IconForFloor(int floor) const {
    // The order of the tests is the priority: a boss floor that also offers an upgrade shows the
    // boss. Without worldData only the upgrade icon is possible.
    if (worldData && worldData->IsBossLevel(floor)) {
        return FloorIconType::Boss;
    }
    if (worldData && worldData->IsTreasureLevel(floor)) {
        return FloorIconType::Treasure;
    }
    if (upgradeSettings && upgradeSettings->upgradeTriggerSettings.ShouldTriggerOnLevelClear(floor)) {
        return FloorIconType::Upgrade;
    }
    return std::nullopt;
}

FloorProgressBarItem* FloorProgressBar::CreateItem(int floor) {
    SceneObject* created = Instantiate(floorProgressBarItem, "floorProgressBarItem");
    FloorProgressBarItem* item = created ? created->GetComponent<FloorProgressBarItem>() : nullptr;
    if (created && !item) {
        DevLog::LogError("FloorProgressBar: floorProgressBarItem has no FloorProgressBarItem");
        // Left alive, the object would stay in the layout without being in any list that
        // ClearStrip goes through.
        GetScene().Destroy(*created);
        return nullptr;
    }
    if (item) {
        item->SetLevel(floor);
        // Appending keeps the list in floor order, which Slide needs: the front is the floor being
        // left, the next one the player's new floor.
        progressBarItems.emplace_back(item);
    }
    return item;
}

SceneObject* FloorProgressBar::CreateDivider() {
    SceneObject* created = Instantiate(floorProgressBarDivider, "floorProgressBarDivider");
    if (created) {
        dividers.emplace_back(created);
    }
    return created;
}

SceneObject* FloorProgressBar::Instantiate(const TemplateRef& objectTemplate, std::string_view field) {
    ContentLibrary* content = GetScene().Services().content;
    if (!objectTemplate || !content || !horizontalLayoutGroup) {
        DevLog::LogError("FloorProgressBar: {0} is not set", field);
        return nullptr;
    }
    SceneObject& parent = horizontalLayoutGroup->Object();
    SceneObject* created =
        content->Instantiate(GetScene(), *objectTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0), &parent);
    if (created) {
        // Interface elements are placed by their rectangles; the transform only adds offsets.
        created->GetTransform().SetLocalPosition(glm::vec3(0));
    }
    return created;
}

void FloorProgressBar::OnLevelExit() {
    if (!Object().ActiveInHierarchy()) {
        rebuildWhenShown = true;
        return;
    }
    StartRoutine(Slide());
}

Routine FloorProgressBar::Slide() {
    co_await RealSeconds(moveDelay);
    // Setup may have built no items, and front() below needs one.
    if (progressBarItems.empty()) {
        co_return;
    }
    // Without a level controller the new level is taken as the one after the leaving floor, so
    // this has to be read before that floor is erased.
    const int currentLevel =
        links.levelController ? links.levelController->currentLevel : progressBarItems.front()->Level() + 1;

    if (FloorProgressBarItem* leaving = progressBarItems.front().Get()) {
        if (leaving->hideAnimation) {
            Tweens::Restart(leaving->hideAnimation->Object(), iconHideID);
            leaving->hideAnimation->Restart();
        }
        // Recorded here because the item is about to leave progressBarItems; a Setup during the
        // shrinking can then still destroy it.
        leavingItems.emplace_back(&leaving->Object());
        StartRoutine(Shrink(Ref<SceneObject>(&leaving->Object())));
        leaving->HideCurrentIcon();
    }
    // Index 1 is the floor just entered; it becomes the front after the erase.
    if (progressBarItems.size() > 1 && progressBarItems[1]) {
        progressBarItems[1]->ShowIcon(FloorIconType::Player);
    }
    progressBarItems.erase(progressBarItems.begin());
    // Created before the new floor, so that it stands between the old last floor and the new one.
    // The strip has one divider too many until Shrink removes the first.
    CreateDivider();
    // On entering level 2 with 6 floors shown, the strip goes from 1..6 to 2..7: 2 + 6 - 1 = 7.
    const int newFloor = currentLevel + floorsShown - 1;
    if (FloorProgressBarItem* arriving = CreateItem(newFloor)) {
        if (const std::optional<FloorIconType> icon = IconForFloor(newFloor)) {
            arriving->ShowIcon(*icon);
        }
        StartRoutine(Grow(Ref<SceneObject>(&arriving->Object())));
    }
}

Routine FloorProgressBar::Shrink(Ref<SceneObject> item) {
    RectTransform* rect = item ? item->GetComponent<RectTransform>() : nullptr;
    const float startWidth = rect ? rect->Size().x : 0;
    // A moveTime of 0 or less skips the loop, and with it the division, and the item goes at once.
    // The item is tested on each pass because it can be destroyed during the wait for the next
    // frame.
    for (float elapsed = 0; elapsed < moveTime && item; elapsed += GetTime().DeltaTime()) {
        if (RectTransform* itemRect = item->GetComponent<RectTransform>()) {
            itemRect->SetWidth(startWidth * CurveAt(elapsed / moveTime));
        }
        RebuildLayout();
        co_await NextFrame();
    }
    if (item) {
        GetScene().Destroy(*item);
    }
    // Entries whose object is already gone are dropped along with this one.
    std::erase_if(leavingItems,
                  [&item](const Ref<SceneObject>& leaving) { return !leaving || leaving == item; });
    // The first divider followed the floor that has just gone, so it goes too.
    if (!dividers.empty()) {
        if (dividers.front()) {
            GetScene().Destroy(*dividers.front());
        }
        dividers.erase(dividers.begin());
    }
    RebuildLayout();
}

Routine FloorProgressBar::Grow(Ref<SceneObject> item) {
    RectTransform* rect = item ? item->GetComponent<RectTransform>() : nullptr;
    // Read before the first SetWidth, while the new item still has its full width, which is the
    // goal of the growth.
    const float endWidth = rect ? rect->Size().x : 0;
    for (float elapsed = 0; elapsed < moveTime && item; elapsed += GetTime().DeltaTime()) {
        if (RectTransform* itemRect = item->GetComponent<RectTransform>()) {
            // Without an authored curve, a quarter of the way through, an item 100 wide is at 100
            // * CurveAt(0.75) = 25, while a leaving one of the same width is at 75; together they
            // keep the strip's length steady.
            itemRect->SetWidth(endWidth * CurveAt(1 - elapsed / moveTime));
        }
        co_await NextFrame();
    }
    // The loop ends without a pass at full progress, so the final width is set here.
    if (item) {
        if (RectTransform* itemRect = item->GetComponent<RectTransform>()) {
            itemRect->SetWidth(endWidth * CurveAt(0));
        }
    }
}

float FloorProgressBar::CurveAt(float progress) const {
    // Without an authored curve the width goes linearly from full to nothing.
    return moveCurve.keys.empty() ? 1 - progress : moveCurve.Evaluate(progress);
}

void FloorProgressBar::RebuildLayout() {
    // layoutRect is unset until Setup has found a layout group.
    if (layoutRect) {
        if (Canvas* canvas = layoutRect->GetCanvas()) {
            canvas->UpdateLayout();
        }
    }
}

} // namespace floorbound
