/*
 * Adds a randomly chosen decoration under the wall at its position and rotation, or removes the
 * tagged ones. Adding sets no tag, so clearing finds only decorations whose template already
 * carries it.
 */
#include "game/levels/WallScript.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"

namespace floorbound {

void WallScript::AddRandomDecoration() {
    ContentLibrary* content = GetScene().Services().content;
    Random* random = GetScene().Services().random;
    if (decorationTemplates.empty() || !content || !random) {
        DevLog::LogWarning("WallScript on {0}: no decoration templates to choose from", Object().Path());
        return;
    }
    // The size is passed as the upper bound, so the index relies on Range excluding it.
    const TemplateRef chosen = decorationTemplates[static_cast<std::size_t>(
        random->Range(0, static_cast<int>(decorationTemplates.size())))];
    if (!chosen) {
        return;
    }
    const Transform& wall = GetTransform();
    content->Instantiate(GetScene(), *chosen, wall.Position(), wall.Rotation(), &Object());
}

void WallScript::ClearAllDecorations() {
    // The loop walks a local copy of the child list, so destroying children cannot disturb the
    // iteration.
    const std::vector<Transform*> children = GetTransform().Children();
    for (Transform* child : children) {
        if (child->Object().CompareTag(decorationTag)) {
            GetScene().Destroy(child->Object());
        }
    }
}

} // namespace floorbound
