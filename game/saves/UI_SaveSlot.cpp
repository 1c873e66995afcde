/*
 * Drives one row of the snapshot list: Awake wires the controls, Set fills the row, and user
 * actions go to the owning list by slot id. Until Set has supplied an owner, those actions reach
 * no list.
 */
#include "game/saves/UI_SaveSlot.h"

#include "engine/scene/SceneObject.h"
#include "game/saves/UI_SaveSlots.h"

namespace floorbound {

void UI_SaveSlot::Awake() {
    if (load) {
        load->onClick.AddListener(*this, [this] { Load(); });
    }
    if (deleteButton) {
        deleteButton->onClick.AddListener(*this, [this] { Delete(); });
    }
    if (textInput) {
        textInput->onEndEdit.AddListener(*this, [this](const std::string&) { UpdateInfo(); });
    }
}

void UI_SaveSlot::Set(const SaveSlotInspector& shown, UI_SaveSlots& owner) {
    // The row keeps its own copy, so its id stays as it was until Set is called again.
    slot = shown;
    slots = Ref<UI_SaveSlots>(owner);
    if (filename) {
        filename->text = slot.filename;
    }
    if (textInput) {
        textInput->SetTextWithoutNotify(slot.saveInfo);
    }
    Object().SetActive(true);
}

void UI_SaveSlot::Load() {
    if (slots) {
        slots->LoadSlot(slot.slotID);
    }
}

void UI_SaveSlot::Delete() {
    if (slots) {
        slots->DeleteSlot(slot.slotID);
    }
}

void UI_SaveSlot::UpdateInfo() {
    if (textInput) {
        // The copy is updated before it is forwarded.
        slot.saveInfo = textInput->Text();
    }
    if (slots) {
        slots->ReplaceNoteInfo(slot.slotID, slot.saveInfo);
    }
}

} // namespace floorbound
