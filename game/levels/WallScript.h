#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/scene/Component.h"

#include <string_view>
#include <vector>

namespace floorbound {

// An authoring aid on wall pieces: dresses a wall with a random decoration, or strips it again. The
// game does not call it while playing.
class WallScript : public Component {
public:
    static constexpr std::string_view decorationTag = "WallDeco";

    std::vector<TemplateRef> decorationTemplates;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("decorationTemplates", decorationTemplates);
    }

    // Builds one of the decoration templates, chosen uniformly, as a child of the wall.
    void AddRandomDecoration();
    // Destroys every child of the wall tagged "WallDeco".
    void ClearAllDecorations();
};

} // namespace floorbound
