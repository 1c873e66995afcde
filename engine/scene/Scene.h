#pragma once

#include "engine/core/Event.h"
#include "engine/scene/EngineServices.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Time.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace floorbound {

// Owns every scene object and runs the main loop. One frame, in order:
//   starts of new components; fixed steps (simulation, fixed hooks, contacts, fixed-step routines);
//   frame hooks; routines; late hooks; systems' frame work (tweens, particles); rendering;
//   then everything destroyed during the frame is freed.
class Scene {
public:
    explicit Scene(std::string name, EngineServices services = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    EngineServices& Services() { return services; }
    Time& GetTime() { return time; }
    const Time& GetTime() const { return time; }
    RoutineScheduler& Routines() { return routines; }

    // Creates an active object under `parent` (or at the root); it belongs to the scene.
    SceneObject& CreateObject(std::string objectName, SceneObject* parent = nullptr);
    // Deactivates at once; frees (with OnDestroy) at the end of the frame. Safe to call twice.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    // Runs one frame of `unscaledDeltaTime` real seconds (cut at the maximum frame time).
    void RunFrame(float unscaledDeltaTime);

    // Objects that exist and are not being destroyed.
    std::size_t ObjectCount() const;
    std::vector<SceneObject*> RootObjects() const;
    // Finds an object by "/"-separated path from a root object's name; active or not.
    SceneObject* Find(std::string_view path) const;
    // Every live object with the tag, in creation order.
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;

    // Systems are owned by the scene and run in the order added.
    template <class T, class... Args> T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *system;
        systems.push_back({std::type_index(typeid(T)), &typeid(T), std::move(system)});
        return added;
    }
    template <class T> T* GetSystem() const {
        // The same type's description is nearly always the same object: comparing addresses first
        // spares the name comparisons that telling types apart by name costs.
        const std::type_info& wanted = typeid(T);
        for (const auto& entry : systems) {
            if (entry.typeInfo == &wanted) {
                return static_cast<T*>(entry.system.get());
            }
        }
        for (const auto& entry : systems) {
            if (entry.type == std::type_index(wanted)) {
                return static_cast<T*>(entry.system.get());
            }
        }
        return nullptr;
    }

    // Application notifications, raised by the application between frames.
    Event<> onApplicationQuit;
    // After the last frame of a scene that is torn down to be built again (a reload), before anything
    // is destroyed: what should outlive the scene goes into the services' carry-over now.
    Event<> onSceneReload;
    Event<bool> onApplicationPause;
    Event<bool> onApplicationFocus;
    // Raised when a state dump is written; listeners add their fields to the object.
    Event<nlohmann::json&> onStateDump;

    // --- used by SceneObject and Component ----------------------------------------------------
    void RefreshActivation(SceneObject& object);
    void RefreshComponent(Component& component);
    void WakeComponent(Component& component);
    // Builds an object without waking it: templates call FinishConstruction on the root afterwards.
    SceneObject& CreateObjectUnderConstruction(std::string objectName, SceneObject* parent);
    void FinishConstruction(SceneObject& root);

private:
    enum HookList { updateList, fixedUpdateList, lateUpdateList, hookListCount };

    struct SystemEntry {
        std::type_index type;
        const std::type_info* typeInfo;
        std::unique_ptr<SceneSystem> system;
    };

    void Enable(Component& component);
    void Disable(Component& component);
    void ListHook(Component& component, HookList list);
    void UnlistHook(Component& component, HookList list);
    void RunHooks(HookList list);
    void RunStarts();
    void RunFixedSteps();
    void FlushDestroyed();
    // Calls the OnDestroy hooks of `root` and its descendants (children first) and moves them to
    // `freed`; each object costs the same however many the scene holds. A parent that stays is added to
    // `survivingParents`, to lose its destroyed children in one pass.
    void DestroyNow(SceneObject& root, std::vector<std::unique_ptr<SceneObject>>& freed,
                    std::vector<Transform*>& survivingParents);
    void Release(SceneObject& object, std::vector<std::unique_ptr<SceneObject>>& freed);
    // Takes the children released by this flush out of `parent`'s list.
    static void DetachReleasedChildren(Transform& parent);
    // Drops the freed slots of the object list and renumbers the rest.
    void CompactObjects();
    void SetActiveState(SceneObject& object, bool parentActive);
    void MarkDestroying(SceneObject& object);

    std::string name;
    EngineServices services;
    Time time;
    RoutineScheduler routines;
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<Component*> hookLists[hookListCount];
    bool hookListDirty[hookListCount] = {};
    int hookDepth[hookListCount] = {};
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<SceneObject>> destroyedObjects;
    std::vector<Ref<Component>> destroyedComponents;
    std::vector<SystemEntry> systems;
    bool tearingDown = false;
};

} // namespace floorbound
