#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace floorbound {

class Scene;

// A named object of the scene with a transform and components. Created and owned by its Scene; keep
// Ref<SceneObject> across frames, never a raw pointer.
class SceneObject : public Tracked {
public:
    static constexpr int layerCount = 32;

    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    Scene& GetScene() const { return scene; }
    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    // 0..31; values outside are clamped.
    int Layer() const { return layer; }
    void SetLayer(int value);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Activates or deactivates this object and, through it, its descendants.
    void SetActive(bool active);
    bool IsDestroying() const { return destroying; }

    // Adds a component; on an active object it wakes and enables at once.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component, std::string_view typeName = {});

    // The first component of type T (or derived from it) that is not being destroyed, or null.
    template <class T> T* GetComponent() const {
        for (const auto& component : components) {
            if (!component->IsDestroying()) {
                if (auto* typed = dynamic_cast<T*>(component.get())) {
                    return typed;
                }
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroying()) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // Searches this object and then its descendants, depth first; inactive ones only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const Transform* child : transform.Children()) {
            if (T* found = child->Object().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) {
            return;
        }
        for (const auto& component : components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroying()) {
                found.push_back(typed);
            }
        }
        for (const Transform* child : transform.Children()) {
            child->Object().GetComponentsInChildren<T>(found, includeInactive);
        }
    }
    // Searches this object and then its ancestors.
    template <class T> T* GetComponentInParent() const {
        for (const Transform* current = &transform; current; current = current->Parent()) {
            if (T* found = current->Object().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // "Root/Child/Grandchild".
    std::string Path() const;

private:
    friend class Scene;
    friend class Transform;

    void OnParentChanged();

    Scene& scene;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroying = false;
    // While a template is being built, activation waits until the whole hierarchy exists.
    bool underConstruction = false;
    // Set once its scene has taken it out of the object list, just before it is freed.
    bool released = false;
    // Its place in the scene's object list, so that taking it out needs no search.
    std::size_t sceneSlot = 0;
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T> T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

} // namespace floorbound
