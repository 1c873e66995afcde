#pragma once

#include "engine/core/Event.h"
#include "engine/render/InterfaceDrawList.h"
#include "engine/ui/Selectable.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace floorbound {

class Graphic;
class Label;
struct GraphicDrawContext;

// A single line of editable text. A click focuses it; while focused it takes the text typed on the
// keyboard (Backspace deletes the last character) and shows a blinking caret after the text. Return
// or a press anywhere else ends the edit. `textComponent` shows the text, `placeholder` is drawn
// only while the text is empty.
class InputField : public Selectable {
public:
    Ref<Label> textComponent;
    Ref<Graphic> placeholder;
    // The most characters the text may hold; 0 for no limit.
    int characterLimit = 0;
    glm::vec4 caretColor{1, 1, 1, 1};
    float caretWidth = 3; // canvas units
    // Raised with the new text whenever it changes, by typing or by SetText.
    Event<const std::string&> onValueChanged;
    // Raised with the text when an edit ends.
    Event<const std::string&> onEndEdit;

    template <class Visitor> void Fields(Visitor& visit) {
        Selectable::Fields(visit);
        visit("text", text);
        visit("characterLimit", characterLimit);
        visit("textComponent", textComponent);
        visit("placeholder", placeholder);
        visit("caretColor", caretColor);
        visit("caretWidth", caretWidth);
    }

    const std::string& Text() const { return text; }
    // Cuts `value` to the character limit; raises onValueChanged when the text changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool IsFocused() const { return focused; }
    // Starts an edit (the field then takes the keyboard's text); the field that had focus ends its own.
    void Focus();
    // Ends the edit, if one is going on, and raises onEndEdit.
    void EndEdit();
    void Click() override;

    // --- used by the interface system ----------------------------------------------------------
    // Adds typed characters (UTF-8) as far as the limit allows; line breaks and control characters
    // are dropped.
    void TypeText(std::string_view typed);
    void DeleteBackward();
    void AppendCaret(const GraphicDrawContext& context, InterfaceDrawList& list) const;

    void Awake() override;
    void OnDisable() override;

private:
    void ShowText();
    std::string Limited(std::string value) const;

    std::string text;
    bool focused = false;
    double caretShownSince = 0;
};

} // namespace floorbound
