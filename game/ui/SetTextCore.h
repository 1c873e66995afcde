#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"

#include <string>
#include <string_view>

namespace floorbound {

// Writes a value into a label through an authored pattern: every "{0}" in `format` becomes the value.
class SetTextCore : public Component {
public:
    // Authored. The label written; the one on this object when left empty.
    Ref<Label> text;
    std::string format = "{0}";
    // Show this object, if hidden, whenever a text is set.
    bool showOnSet = false;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("text", text);
        visit("format", format);
        visit("showOnSet", showOnSet);
    }

    void SetText(std::string_view value);
    // `format` with every "{0}" replaced by `value`.
    static std::string Format(std::string_view format, std::string_view value);
};

} // namespace floorbound
