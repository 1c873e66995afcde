#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentReferences.h"
#include "engine/core/DevLog.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/behaviours/GameBehaviour.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <vector>

namespace floorbound {

// Reuses scene objects made from one object template instead of creating and destroying them. T is the
// component on the template's root that callers work with. Elements live under the spawn node and
// belong to the pool for the whole scene; one that something else destroyed is dropped when the pool
// meets it, never handed out again.
template <class T> class TemplatePool : public GameBehaviour {
public:
    // The template whose root carries a T (authored as "template", a keyword in C++).
    TemplateRef objectTemplate;

    template <class Visitor> void Fields(Visitor& visit) { visit("template", objectTemplate); }

    // Parent of new elements: the pool's own object once initialised; elements go to the scene root
    // while there is none.
    Ref<SceneObject> spawnNode;
    // Handed out and not yet returned, in hand-out order.
    std::vector<Ref<T>> active;
    // Returned and ready for reuse, oldest first.
    std::deque<Ref<T>> inactive;
    // One counter per element type, shared by every pool of that type.
    static inline std::int32_t idCount = -1;

    // Takes back every handed-out element, then makes the pool's own object the spawn node. Safe to call
    // again on a restart.
    void OnInitialize() override {
        ClearActive();
        spawnNode = Ref<SceneObject>(&Object());
    }

    // The oldest returned element, or a new one when none is queued; counted as handed out. A reused
    // element is still hidden: the caller positions and shows it. Null when the template does not build.
    T* Activate() {
        T* element = nullptr;
        while (!element && !inactive.empty()) {
            element = Usable(inactive.front());
            inactive.pop_front();
        }
        if (!element) {
            element = InstantiateTemplate();
        }
        if (element) {
            active.emplace_back(element);
        }
        return element;
    }

    // A new element built from the template under the spawn node, named as the template names its root.
    virtual T* InstantiateTemplate() {
        ContentLibrary* content = GetScene().Services().content;
        if (!objectTemplate || !content) {
            DevLog::LogError("TemplatePool on {0}: no template to build elements from", Object().Path());
            return nullptr;
        }
        SceneObject* parent = spawnNode.Get();
        const Transform* at = parent ? &parent->GetTransform() : nullptr;
        SceneObject* created =
            content->Instantiate(GetScene(), *objectTemplate, at ? at->Position() : glm::vec3(0),
                                 at ? at->Rotation() : glm::quat(1, 0, 0, 0), parent);
        if (!created) {
            return nullptr; // the content library has logged why
        }
        T* element = created->GetComponent<T>();
        if (!element) {
            DevLog::LogError("TemplatePool on {0}: template \"{1}\" has no component of the pooled type on "
                             "its root",
                             Object().Path(), objectTemplate->name);
            GetScene().Destroy(*created);
        }
        return element;
    }

    // Hides the item's object when asked, and queues the item for reuse if it was handed out. An item
    // that is not handed out is not queued again, so returning an element twice queues it once.
    void Deactivate(T& item, bool hide) {
        if (hide) {
            item.Object().SetActive(false);
        }
        const auto found = std::find_if(active.begin(), active.end(),
                                        [&](const Ref<T>& entry) { return entry.Get() == &item; });
        if (found == active.end()) {
            return;
        }
        active.erase(found);
        inactive.emplace_back(&item);
    }

    // Hides every handed-out element and queues them in hand-out order.
    void ClearActive() {
        for (const Ref<T>& entry : active) {
            if (T* element = Usable(entry)) {
                element->Object().SetActive(false);
                inactive.push_back(entry);
            }
        }
        active.clear();
    }

    // Destroys the objects of every queued element.
    void DestroyInactive() {
        for (const Ref<T>& entry : inactive) {
            if (T* element = Usable(entry)) {
                GetScene().Destroy(element->Object());
            }
        }
        inactive.clear();
    }

    // Handed-out elements that still exist.
    int ActiveCount() const {
        return static_cast<int>(
            std::count_if(active.begin(), active.end(), [](const Ref<T>& entry) { return Usable(entry); }));
    }

    // The next id of the element type: 0, 1, 2, … restarting at 0 instead of reaching the largest int.
    static std::int32_t IDCount() {
        idCount = idCount < std::numeric_limits<std::int32_t>::max() - 1 ? idCount + 1 : 0;
        return idCount;
    }

    // Forgets the spawn node; later elements are built at the scene root.
    void ReleaseSpawnNodeInBuild() { spawnNode.Reset(); }

private:
    // The element, or null once it or its object is destroyed (or being destroyed this frame).
    static T* Usable(const Ref<T>& entry) {
        T* element = entry.Get();
        if (!element || element->IsDestroying() || element->Object().IsDestroying()) {
            return nullptr;
        }
        return element;
    }
};

} // namespace floorbound
