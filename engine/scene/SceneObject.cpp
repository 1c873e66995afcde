/*
 * Keeps one object's own state and components, and hands each change of activity to the scene:
 * SetActive and OnParentChanged both end in RefreshActivation, which works from activeSelf and the
 * parent link already updated here.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"

#include <algorithm>

namespace floorbound {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene(scene), name(std::move(name)), transform(*this) {}

SceneObject::~SceneObject() {
    // Components go first, while the object they point at is still whole.
    components.clear();
}

void SceneObject::SetLayer(int value) {
    layer = std::clamp(value, 0, layerCount - 1);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) {
        return;
    }
    activeSelf = active;
    scene.RefreshActivation(*this);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component, std::string_view typeName) {
    Component& added = *component;
    added.owner = this;
    if (!typeName.empty()) {
        added.typeName = typeName;
    }
    // Stored before waking, so GetComponent already finds it from the component's own hooks.
    // `added` stays valid because moving the unique_ptr does not move the component.
    components.push_back(std::move(component));
    if (activeInHierarchy) {
        scene.WakeComponent(added);
        scene.RefreshComponent(added);
    }
    return added;
}

std::string SceneObject::Path() const {
    std::string path = name;
    for (const Transform* parent = transform.Parent(); parent; parent = parent->Parent()) {
        path = parent->Object().Name() + "/" + path;
    }
    return path;
}

void SceneObject::OnParentChanged() {
    scene.RefreshActivation(*this);
}

} // namespace floorbound
