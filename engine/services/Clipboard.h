#pragma once

#include <string>
#include <string_view>

namespace floorbound {

enum class ClipboardForm {
    memory, // kept in the Clipboard object: headless runs, tests, tools
    window, // the desktop clipboard through SDL; SDL video must be initialised while it is used
};

// Text the player can copy out of the game (build information, identifiers).
class Clipboard {
public:
    // The form is fixed for the object's life; the memory form starts empty.
    explicit Clipboard(ClipboardForm clipboardForm) : form(clipboardForm) {}

    // Replaces the clipboard's text (UTF-8). False when the desktop clipboard refused it (SDL video not
    // initialised, no clipboard owner); the reason goes to the development log. The window form keeps the
    // text only up to an embedded NUL.
    bool SetText(std::string_view text);
    // The clipboard's text; empty when there is none or it cannot be read.
    std::string GetText() const;

    ClipboardForm Form() const { return form; }

private:
    ClipboardForm form;
    std::string text; // the memory form's content
};

} // namespace floorbound
