/*
 * Keeps one row per listed snapshot and passes the panel's actions on to the SaveSlots object.
 * RefreshSlots re-reads the folder, matches the number of rows to it and refills them, reusing
 * existing rows. Without a SaveSlots object the actions reach no snapshot, though saving still
 * hides the panel.
 */
#include "game/saves/UI_SaveSlots.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/EngineLog.h"
#include "engine/scene/Scene.h"

namespace floorbound {

void UI_SaveSlots::OnInitialize() {
    RefreshSlots();
}

void UI_SaveSlots::OnEnable() {
    if (gameContext) {
        RefreshSlots();
    }
}

void UI_SaveSlots::RefreshSlots() {
    if (!slots) {
        return;
    }
    slots->RefreshSlotsList();
    // Rows whose object is gone must leave before the count is compared; otherwise they would pass
    // for usable rows and be dereferenced below.
    std::erase_if(uiSlots, [](const Ref<UI_SaveSlot>& row) { return !row; });
    const std::size_t count = static_cast<std::size_t>(slots->SlotCount());
    const ContentLibrary* content = GetScene().Services().content;
    while (uiSlots.size() < count) {
        SceneObject* row = content && slotTemplate
                               ? content->Instantiate(GetScene(), *slotTemplate, glm::vec3(0),
                                                      glm::quat(1, 0, 0, 0), slotList.Get())
                               : nullptr;
        UI_SaveSlot* rowSlot = row ? row->GetComponent<UI_SaveSlot>() : nullptr;
        if (!rowSlot) {
            EngineLog::Write(LogLevel::error, "UI_SaveSlots on \"" + Object().Path() +
                                                  "\": slotTemplate does not make a row with a UI_SaveSlot");
            if (row) {
                GetScene().Destroy(*row);
            }
            // Stopping here prevents an endless loop, since the count would never be reached.
            break;
        }
        uiSlots.emplace_back(*rowSlot);
    }
    while (uiSlots.size() > count) {
        GetScene().Destroy(uiSlots.back()->Object());
        uiSlots.pop_back();
    }
    // Bounded by the rows, as a failed template can leave fewer rows than snapshots.
    for (std::size_t index = 0; index < uiSlots.size(); ++index) {
        uiSlots[index]->Set(slots->savegames[index], *this);
    }
}

void UI_SaveSlots::LoadSlot(int id) {
    if (slots) {
        slots->LoadSlotData(id, true);
    }
}

void UI_SaveSlots::DeleteSlot(int id) {
    if (slots) {
        slots->DeleteSlot(id);
        RefreshSlots();
    }
}

void UI_SaveSlots::ReplaceNoteInfo(int id, const std::string& text) {
    if (slots) {
        // No refresh is needed, because a rewritten note also updates the entry in savegames.
        slots->ReplaceNoteInfo(id, text);
    }
}

void UI_SaveSlots::SaveSlot(int id) {
    if (slots) {
        slots->SaveSlotData(id, true);
    }
    Object().SetActive(false);
}

void UI_SaveSlots::NewSave() {
    if (slots) {
        slots->SaveSlot();
    }
    Object().SetActive(false);
}

} // namespace floorbound
