#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/behaviours/UIGameBehaviour.h"
#include "game/saves/SaveSlotInspector.h"

namespace floorbound {

class UI_SaveSlots;

// One row of the save-slot panel: the snapshot's file name, its note to edit, and buttons that load
// and delete it. Ending an edit of the note stores it in the snapshot's file.
class UI_SaveSlot : public UIGameBehaviour {
public:
    // Authored.
    Ref<Label> filename;
    Ref<InputField> textInput;
    Ref<Button> load;
    Ref<Button> deleteButton;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("filename", filename);
        visit("textInput", textInput);
        visit("load", load);
        visit("delete", deleteButton);
    }

    void Awake() override;
    void OnInitialize() override {}
    void SelfAssign(UIController&) override {}

    // Shows the snapshot in the row and the row itself; the owner takes the row's actions.
    void Set(const SaveSlotInspector& shown, UI_SaveSlots& owner);
    void Load();
    void Delete();
    // Takes the edited note and has the owner store it.
    void UpdateInfo();

    const SaveSlotInspector& Slot() const { return slot; }

private:
    SaveSlotInspector slot;
    Ref<UI_SaveSlots> slots;
};

} // namespace floorbound
