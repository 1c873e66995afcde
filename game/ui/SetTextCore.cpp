/*
 * Puts a value into a label through a pattern, first showing the object if asked to; Format also
 * serves callers that hold their own pattern.
 */
#include "game/ui/SetTextCore.h"

#include "engine/scene/SceneObject.h"

namespace floorbound {

void SetTextCore::SetText(std::string_view value) {
    if (showOnSet && !Object().ActiveSelf()) {
        Object().SetActive(true);
    }
    Label* label = text ? text.Get() : Object().GetComponent<Label>();
    if (label) {
        label->text = Format(format, value);
    }
}

// Copies the pattern piece by piece: "Lv {0}/{0}" with "3" gives "Lv 3/3". A pattern without the
// placeholder comes back unchanged.
std::string SetTextCore::Format(std::string_view pattern, std::string_view value) {
    static constexpr std::string_view placeholder = "{0}";
    std::string formatted;
    std::size_t from = 0;
    for (std::size_t found = pattern.find(placeholder); found != std::string_view::npos;
         found = pattern.find(placeholder, from)) {
        formatted.append(pattern.substr(from, found - from)).append(value);
        from = found + placeholder.size();
    }
    formatted.append(pattern.substr(from));
    return formatted;
}

} // namespace floorbound
