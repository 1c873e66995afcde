#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/behaviours/UIGameBehaviour.h"
#include "game/saves/SaveSlots.h"
#include "game/saves/UI_SaveSlot.h"

#include <string>
#include <vector>

namespace floorbound {

// The save-slot panel: one row per listed snapshot, made from the row template under `slotList`, and
// the actions the rows and the panel's buttons call. It lists again each time it is shown.
class UI_SaveSlots : public UIGameBehaviour {
public:
    // Authored.
    // A row: an object template whose root carries a UI_SaveSlot.
    TemplateRef slotTemplate;
    // The rows' parent.
    Ref<SceneObject> slotList;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("slotTemplate", slotTemplate);
        visit("slotList", slotList);
    }

    // Run-time state.
    // The game controller's save slots, handed by whoever initialises the panel; empty when it has none.
    Ref<SaveSlots> slots;
    std::vector<Ref<UI_SaveSlot>> uiSlots;

    void OnInitialize() override;
    void OnEnable() override;
    void SelfAssign(UIController&) override {}

    // Lists the snapshots again and shows one row for each.
    void RefreshSlots();
    void LoadSlot(int id);
    void DeleteSlot(int id);
    void ReplaceNoteInfo(int id, const std::string& text);
    // Saves into the slot and hides the panel.
    void SaveSlot(int id);
    // Saves into the next open slot and hides the panel.
    void NewSave();
};

} // namespace floorbound
