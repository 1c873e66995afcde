/*
 * Holds a line of editable text and its focus. Typing and deleting both pass through SetText,
 * which limits the value, stores it, updates the label and placeholder and then notifies
 * listeners. Focus is shared with the InterfaceSystem: the field keeps its own flag and the system
 * remembers which field receives the keyboard, so Focus and EndEdit change both sides in a fixed
 * order.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"

#include <cmath>

namespace floorbound {

namespace {

constexpr double caretBlinkSeconds = 0.5;

} // namespace

std::string InputField::Limited(std::string value) const {
    if (characterLimit <= 0) {
        return value;
    }
    std::size_t offset = 0;
    // Counts whole UTF-8 characters, so the cut does not fall inside one: with a limit of 2,
    // "héllo" keeps 3 bytes.
    for (int count = 0; count < characterLimit && offset < value.size(); ++count) {
        offset += CharacterLength(value, offset);
    }
    value.resize(offset);
    return value;
}

void InputField::SetText(std::string value) {
    value = Limited(std::move(value));
    // Compared after the cut, so typing into a full field changes nothing and raises no event.
    if (value == text) {
        return;
    }
    SetTextWithoutNotify(std::move(value));
    onValueChanged.Invoke(text);
}

void InputField::SetTextWithoutNotify(std::string value) {
    text = Limited(std::move(value));
    ShowText();
}

void InputField::Focus() {
    if (focused) {
        return;
    }
    if (auto* system = GetScene().GetSystem<InterfaceSystem>()) {
        system->SetFocusedField(this);
    }
    focused = true;
    caretShownSince = GetTime().UnscaledTime();
}

void InputField::EndEdit() {
    if (!focused) {
        return;
    }
    // Cleared first: SetFocusedField calls EndEdit on this field again, and that call has to
    // return at once or onEndEdit would be raised twice.
    focused = false;
    if (auto* system = GetScene().GetSystem<InterfaceSystem>(); system && system->FocusedField() == this) {
        system->SetFocusedField(nullptr);
    }
    onEndEdit.Invoke(text);
}

void InputField::Click() {
    if (IsInteractable()) {
        Focus();
    }
}

void InputField::TypeText(std::string_view typed) {
    std::string changed = text;
    for (std::size_t offset = 0; offset < typed.size();) {
        const std::size_t length = CharacterLength(typed, offset);
        const auto lead = static_cast<unsigned char>(typed[offset]);
        if (lead >= 0x20 && lead != 0x7F) {
            changed.append(typed.substr(offset, length));
        }
        offset += length;
    }
    caretShownSince = GetTime().UnscaledTime();
    SetText(std::move(changed));
}

void InputField::DeleteBackward() {
    caretShownSince = GetTime().UnscaledTime();
    if (!text.empty()) {
        SetText(text.substr(0, PreviousCharacterStart(text, text.size())));
    }
}

void InputField::AppendCaret(const GraphicDrawContext& context, InterfaceDrawList& list) const {
    const Label* label = textComponent.Get();
    // The caret shows for the first half of each second: 1.2 seconds after the last key it is 0.2
    // into its cycle and visible, at 1.7 it is hidden.
    const double shownFor = GetTime().UnscaledTime() - caretShownSince;
    if (!focused || !label || !label->IsActiveAndEnabled() ||
        std::fmod(shownFor, 2 * caretBlinkSeconds) >= caretBlinkSeconds) {
        return;
    }
    InterfaceQuad quad;
    const InterfaceRect caret = label->TextEndScreenRect(caretWidth * context.scaleFactor);
    quad.minimum = caret.minimum;
    quad.maximum = caret.maximum;
    quad.colour = caretColor;
    quad.colour.a *= context.groupAlpha;
    list.quads.push_back(std::move(quad));
}

void InputField::ShowText() {
    if (Label* label = textComponent.Get()) {
        label->text = text;
    }
    if (Graphic* shown = placeholder.Get()) {
        shown->SetEnabled(text.empty());
    }
}

void InputField::Awake() {
    Selectable::Awake();
    // The text may have been filled in through Fields, which does not apply the limit.
    text = Limited(std::move(text));
    ShowText();
}

void InputField::OnDisable() {
    EndEdit();
    Selectable::OnDisable();
}

} // namespace floorbound
