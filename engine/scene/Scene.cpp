/*
 * Drives a scene's objects through activation, the per-frame hooks and destruction. State lives in
 * flags: RefreshActivation and RefreshComponent compare what the flags ask for with the current
 * state and run hooks only where the two differ. Enabled components are entered in per-hook lists
 * that RunFrame walks, and wait in a queue for their Start. Hooks may change the scene while it is
 * being walked, so hook list entries are nulled instead of erased, child lists are copied, and
 * destroyed objects stay in memory until FlushDestroyed.
 */
#include "engine/scene/Scene.h"

#include "engine/core/EngineLog.h"
#include "engine/scene/HookCall.h"

#include <algorithm>
#include <exception>
#include <string>

namespace floorbound {

// The scheduler keeps a reference to this scene's time. The class declares time before routines,
// so time is destroyed after the scheduler that reads it.
Scene::Scene(std::string name, EngineServices services)
    : name(std::move(name)), services(services), routines(time) {}

Scene::~Scene() {
    tearingDown = true;
    // RootObjects returns a copy and Destroy only marks and queues, so the pointers stay valid
    // through the loop.
    for (SceneObject* root : RootObjects()) {
        Destroy(*root);
    }
    FlushDestroyed();
}

SceneObject& Scene::CreateObjectUnderConstruction(std::string objectName, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(objectName));
    SceneObject& created = *object;
    // Set before the object is linked to its parent: SetActiveState treats an object with this
    // flag as inactive, so activating the parent meanwhile does not wake it.
    created.underConstruction = true;
    // The index the next line gives it: with three entries in the list, the new object gets slot
    // 3. Release depends on this number.
    created.sceneSlot = objects.size();
    objects.push_back(std::move(object));
    if (parent) {
        created.transform.parent = &parent->transform;
        parent->transform.children.push_back(&created.transform);
    }
    return created;
}

SceneObject& Scene::CreateObject(std::string objectName, SceneObject* parent) {
    SceneObject& created = CreateObjectUnderConstruction(std::move(objectName), parent);
    FinishConstruction(created);
    return created;
}

// Clears the flag on the whole hierarchy before activating anything. Activation walks down from
// the root and would pass over a descendant that still had the flag set.
void Scene::FinishConstruction(SceneObject& root) {
    std::vector<SceneObject*> pending{&root};
    while (!pending.empty()) {
        SceneObject* object = pending.back();
        pending.pop_back();
        object->underConstruction = false;
        for (Transform* child : object->transform.Children()) {
            pending.push_back(&child->Object());
        }
    }
    RefreshActivation(root);
}

void Scene::RefreshActivation(SceneObject& object) {
    const Transform* parent = object.transform.Parent();
    const bool parentActive = parent ? parent->Object().activeInHierarchy : true;
    // Deactivating a hierarchy stops the routines of each of its components: freed once, at the end.
    routines.HoldCompaction();
    SetActiveState(object, parentActive);
    routines.ReleaseCompaction();
}

// An unchanged object ends the walk, so its descendants are not visited. A child with activeSelf
// false therefore stays inactive when its parent is activated, and so does everything below it.
void Scene::SetActiveState(SceneObject& object, bool parentActive) {
    const bool active = parentActive && object.activeSelf && !object.destroying && !object.underConstruction;
    if (active == object.activeInHierarchy) {
        return;
    }
    object.activeInHierarchy = active;
    if (active) {
        // Parents first: a child's Awake may rely on its parent being awake.
        const std::size_t count = object.components.size();
        // The count is fixed and the access is by index because a hook may add components, which
        // can reallocate the vector. Components added meanwhile are not visited by this loop.
        for (std::size_t index = 0; index < count; ++index) {
            Component& component = *object.components[index];
            WakeComponent(component);
            RefreshComponent(component);
            if (!object.activeInHierarchy) {
                return; // a hook deactivated the object again
            }
        }
        // Copied, as hooks may add or move children. The current activeInHierarchy is passed on
        // instead of true: if one child's hook deactivates this object, the remaining siblings are
        // not woken under an inactive parent.
        const std::vector<Transform*> children = object.transform.Children();
        for (Transform* child : children) {
            SetActiveState(child->Object(), object.activeInHierarchy);
        }
    } else {
        // Children first, as they are torn down before their parents.
        const std::vector<Transform*> children = object.transform.Children();
        for (Transform* child : children) {
            SetActiveState(child->Object(), false);
        }
        // Routines are stopped separately because Disable stops none. This also reaches the
        // routines of components that were not enabled.
        for (auto& component : object.components) {
            RefreshComponent(*component);
            routines.StopAll(*component);
        }
    }
}

// The flag is set before the hook, so a call made from inside Awake does not run it again. The
// enabled flag is not asked: a disabled component on an active object still gets Awake, though not
// OnEnable.
void Scene::WakeComponent(Component& component) {
    if (component.awoken || component.destroying || !component.owner->activeInHierarchy) {
        return;
    }
    component.awoken = true;
    CallHook(component, "Awake", [&] { component.Awake(); });
}

void Scene::RefreshComponent(Component& component) {
    const bool wanted =
        component.owner->activeInHierarchy && component.enabled && !component.destroying && component.awoken;
    if (wanted && !component.activeAndEnabled) {
        Enable(component);
    } else if (!wanted && component.activeAndEnabled) {
        Disable(component);
    }
}

// Listing comes before OnEnable on purpose. If OnEnable disables the component again, the nested
// Disable finds its list entries and removes them; listed afterwards, it would be disabled and
// still called each frame.
void Scene::Enable(Component& component) {
    component.activeAndEnabled = true;
    ListHook(component, updateList);
    ListHook(component, fixedUpdateList);
    ListHook(component, lateUpdateList);
    // startQueued keeps a component that is disabled and enabled again before the queue runs from
    // being queued twice.
    if (!component.started && !component.startQueued) {
        component.startQueued = true;
        startQueue.emplace_back(&component);
    }
    CallHook(component, "OnEnable", [&] { component.OnEnable(); });
}

void Scene::Disable(Component& component) {
    component.activeAndEnabled = false;
    UnlistHook(component, updateList);
    UnlistHook(component, fixedUpdateList);
    UnlistHook(component, lateUpdateList);
    CallHook(component, "OnDisable", [&] { component.OnDisable(); });
}

namespace {
// One bit per list in notOverridden: updateList gives 1, fixedUpdateList 2 and lateUpdateList 4.
constexpr std::uint8_t HookBit(int list) {
    return static_cast<std::uint8_t>(1 << list);
}
} // namespace

// A slot of -1 means not listed; otherwise it is the component's index in that list, which lets
// UnlistHook work without a search.
void Scene::ListHook(Component& component, HookList list) {
    if ((component.notOverridden & HookBit(list)) || component.hookSlots[list] >= 0) {
        return;
    }
    component.hookSlots[list] = static_cast<int>(hookLists[list].size());
    hookLists[list].push_back(&component);
}

void Scene::UnlistHook(Component& component, HookList list) {
    const int slot = component.hookSlots[list];
    if (slot < 0) {
        return;
    }
    // Nulled, not erased, because RunHooks may be walking this list by index and the slots of
    // later components must stay correct. The hole is closed at the end of an outermost pass over
    // the list.
    hookLists[list][static_cast<std::size_t>(slot)] = nullptr;
    component.hookSlots[list] = -1;
    hookListDirty[list] = true;
}

void Scene::RunHooks(HookList list) {
    ++hookDepth[list];
    auto& listed = hookLists[list];
    // Components enabled during this pass are called from the next pass on.
    const std::size_t count = listed.size();
    for (std::size_t index = 0; index < count; ++index) {
        // The pointer outlives the hook even if the component destroys itself there, since Destroy
        // only queues it for FlushDestroyed.
        Component* component = listed[index];
        if (!component) {
            continue;
        }
        switch (list) {
        case updateList:
            CallHook(*component, "Update", [&] { component->Update(); });
            break;
        case fixedUpdateList:
            CallHook(*component, "FixedUpdate", [&] { component->FixedUpdate(); });
            break;
        case lateUpdateList:
            CallHook(*component, "LateUpdate", [&] { component->LateUpdate(); });
            break;
        default:
            break;
        }
        // The base hook marks itself; a component that does not override it is never called again.
        if (listed[index] == component && (component->notOverridden & HookBit(list))) {
            UnlistHook(*component, list);
        }
    }
    --hookDepth[list];
    // Only the outermost pass compacts; a nested one would shift entries under the pass around it.
    // [A, null, C] becomes [A, C], and C's slot goes from 2 to 1.
    if (hookDepth[list] == 0 && hookListDirty[list]) {
        std::erase(listed, nullptr);
        for (std::size_t index = 0; index < listed.size(); ++index) {
            listed[index]->hookSlots[list] = static_cast<int>(index);
        }
        hookListDirty[list] = false;
    }
}

// Start hooks may enable further components, which land in the emptied startQueue and are handled
// by the next round, so the queue is empty on return. A component disabled before its turn loses
// startQueued without being started, and Enable queues it again later.
void Scene::RunStarts() {
    while (!startQueue.empty()) {
        std::vector<Ref<Component>> starting;
        starting.swap(startQueue);
        for (const Ref<Component>& reference : starting) {
            Component* component = reference.Get();
            if (!component) {
                continue;
            }
            component->startQueued = false;
            if (component->activeAndEnabled && !component->started) {
                component->started = true;
                CallHook(*component, "Start", [&] { component->Start(); });
            }
        }
    }
}

void Scene::RunFixedSteps() {
    // Read once, so a hook that changes fixedDeltaTime affects the steps of the next frame. With a
    // step of 0.02, fixedTime at 0.04 and time at 0.07, one step runs to 0.06; the remaining 0.01
    // counts towards a later frame.
    const float step = time.fixedDeltaTime;
    // The small tolerance keeps float frame times from dropping a step that is due exactly now.
    while (time.fixedTime + step <= time.time + 1e-7) {
        time.inFixedStep = true;
        time.fixedTime += step;
        ++time.fixedStepCount;
        for (auto& entry : systems) {
            entry.system->StepSimulation(step);
        }
        RunHooks(fixedUpdateList);
        for (auto& entry : systems) {
            entry.system->DispatchContacts();
        }
        routines.ResumeFixedStep();
        time.inFixedStep = false;
    }
}

void Scene::RunFrame(float unscaledDeltaTime) {
    // With a maximum of 0.1, a frame of 0.5 seconds counts as 0.1 and a negative one as 0.
    // unscaledTime also advances by the cut value. The cut limits how many fixed steps one slow
    // frame can cause.
    const float frameTime = std::clamp(unscaledDeltaTime, 0.0f, time.maximumDeltaTime);
    ++time.frameCount;
    time.unscaledDeltaTime = frameTime;
    time.deltaTime = frameTime * time.timeScale;
    time.unscaledTime += frameTime;
    time.time += time.deltaTime;

    RunStarts();
    RunFixedSteps();
    // Run again so that components enabled during the fixed steps get Start before this frame's
    // Update.
    RunStarts();
    RunHooks(updateList);
    routines.ResumeFrame();
    RunHooks(lateUpdateList);
    for (auto& entry : systems) {
        entry.system->AdvanceFrame(time.deltaTime, time.unscaledDeltaTime);
    }
    // A loop of its own, so that every system has advanced before the first one renders.
    for (auto& entry : systems) {
        entry.system->Render();
    }
    FlushDestroyed();
}

// Marks the whole hierarchy before any hook runs. An OnDisable hook then sees each descendant as
// destroying, and a Destroy call on one of them returns at once.
void Scene::MarkDestroying(SceneObject& object) {
    std::vector<SceneObject*> pending{&object};
    while (!pending.empty()) {
        SceneObject* current = pending.back();
        pending.pop_back();
        current->destroying = true;
        for (Transform* child : current->transform.Children()) {
            pending.push_back(&child->Object());
        }
    }
}

void Scene::Destroy(SceneObject& object) {
    if (object.destroying) {
        return;
    }
    MarkDestroying(object);
    RefreshActivation(object);
    // Queued as a Ref because the object may already be freed, along with an ancestor, when its
    // entry is reached.
    destroyedObjects.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroying) {
        return;
    }
    component.destroying = true;
    RefreshComponent(component);
    routines.StopAll(component);
    destroyedComponents.emplace_back(&component);
}

// Reads each child's released flag, so it must run while the released children are still in
// memory, before FlushDestroyed clears its freed list.
void Scene::DetachReleasedChildren(Transform& parent) {
    std::erase_if(parent.children, [](Transform* child) {
        if (!child->Object().released) {
            return false;
        }
        child->parent = nullptr;
        return true;
    });
}

// For a root R with children A and B, where A has a child A1, the order of release is A1, A, B, R.
void Scene::DestroyNow(SceneObject& root, std::vector<std::unique_ptr<SceneObject>>& freed,
                       std::vector<Transform*>& survivingParents) {
    if (root.released) {
        return;
    }
    // Depth first, children before their parent and siblings in order, without recursion: a hierarchy
    // may be deep. Each object's children are taken as they were when it was reached, so a hook that
    // moves a child elsewhere does not save it.
    struct Pending {
        SceneObject* object;
        std::vector<Transform*> children;
        std::size_t next = 0;
    };
    root.released = true;
    std::vector<Pending> pending;
    pending.push_back({&root, root.transform.children});
    while (!pending.empty()) {
        Pending& top = pending.back();
        if (top.next < top.children.size()) {
            SceneObject& child = top.children[top.next++]->Object();
            if (!child.released) {
                // Marked on arrival, before its hooks run, so an object reached twice is released
                // once, for example a child that was destroyed on its own and then again with its
                // parent.
                child.released = true;
                // This may reallocate pending and leave top dangling, so top is not used again
                // before the next round fetches it.
                pending.push_back({&child, child.transform.children});
            }
            continue;
        }
        SceneObject& object = *top.object;
        pending.pop_back();
        // Its children are all gone now: they leave the list in one pass, not one search each.
        DetachReleasedChildren(object.transform);
        Release(object, freed);
    }
    // This parent may itself be released later in the same batch. The pointer stays good even
    // then, as released objects are held in freed until the parents have been handled.
    if (Transform* parent = root.transform.parent; parent && !parent->Object().released) {
        survivingParents.push_back(parent);
    }
}

// Components that never woke get no OnDestroy. The mark is set before the hook, so a hook that
// destroys its own component queues nothing.
void Scene::Release(SceneObject& object, std::vector<std::unique_ptr<SceneObject>>& freed) {
    for (auto& component : object.components) {
        if (component->awoken && !component->destroying) {
            component->destroying = true;
            CallHook(*component, "OnDestroy", [&] { component->OnDestroy(); });
        }
        routines.StopAll(*component);
    }
    // Looked up after the hooks, which may create objects and so reallocate the list. Moving the
    // pointer out leaves a null slot, so the slot numbers of the other objects hold until
    // CompactObjects.
    std::unique_ptr<SceneObject>& owned = objects[object.sceneSlot];
    if (owned.get() == &object) {
        freed.push_back(std::move(owned));
    }
}

// Repeats until both queues are empty, because OnDestroy hooks may destroy more. Each queue is
// swapped out first, so new entries go to a fresh list and not the one being walked.
void Scene::FlushDestroyed() {
    while (!destroyedComponents.empty() || !destroyedObjects.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyedComponents);
        for (const Ref<Component>& reference : components) {
            Component* component = reference.Get();
            if (!component) {
                continue;
            }
            if (component->awoken) {
                CallHook(*component, "OnDestroy", [&] { component->OnDestroy(); });
            }
            // OnDestroy may have started a routine since Destroy stopped the earlier ones. It has
            // to go before the erase below frees the component it points to.
            routines.StopAll(*component);
            auto& owned = component->owner->components;
            std::erase_if(owned, [&](const auto& candidate) { return candidate.get() == component; });
        }

        // Taken after the component pass, so objects destroyed by those OnDestroy hooks already
        // belong to this batch.
        std::vector<Ref<SceneObject>> destroyed;
        destroyed.swap(destroyedObjects);
        std::vector<std::unique_ptr<SceneObject>> freed;
        std::vector<Transform*> survivingParents;
        routines.HoldCompaction();
        for (const Ref<SceneObject>& reference : destroyed) {
            if (SceneObject* object = reference.Get()) {
                DestroyNow(*object, freed, survivingParents);
            }
        }
        // The routines of this batch are freed before their owners are.
        routines.ReleaseCompaction();
        // The parents that stay lose their destroyed children in one pass each.
        std::sort(survivingParents.begin(), survivingParents.end());
        // A parent is listed once for each child destroyed on its own: P, Q, P sorts to P, P, Q
        // and shrinks to P, Q.
        survivingParents.erase(std::unique(survivingParents.begin(), survivingParents.end()),
                               survivingParents.end());
        for (Transform* parent : survivingParents) {
            DetachReleasedChildren(*parent);
        }
        CompactObjects();
        // Freed only now, so OnDestroy hooks of this batch could still reach each other.
        freed.clear();
    }
}

// Restores the rule that every object's sceneSlot is its index. [A, null, null, D] becomes [A, D],
// with D moving from slot 3 to 1; creation order is kept.
void Scene::CompactObjects() {
    std::erase(objects, nullptr);
    for (std::size_t slot = 0; slot < objects.size(); ++slot) {
        objects[slot]->sceneSlot = slot;
    }
}

std::size_t Scene::ObjectCount() const {
    return static_cast<std::size_t>(std::count_if(
        objects.begin(), objects.end(), [](const auto& object) { return object && !object->destroying; }));
}

// Returns a snapshot that may include objects being destroyed; Find filters those out itself.
std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects) {
        if (object && !object->transform.Parent()) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

SceneObject* Scene::Find(std::string_view path) const {
    // For "Room/Door/Handle" the root name is "Room" and "Door/Handle" goes to the transform's
    // search. Without a slash, find gives npos and substr returns the whole path. The first live
    // root with the name decides the result.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (SceneObject* root : RootObjects()) {
        if (root->Name() == rootName && !root->destroying) {
            if (slash == std::string_view::npos) {
                return root;
            }
            Transform* found = root->transform.Find(path.substr(slash + 1));
            return found ? &found->Object() : nullptr;
        }
    }
    return nullptr;
}

// Inactive objects are included, since only the destroying flag and the tag are tested.
std::vector<SceneObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& object : objects) {
        if (object && !object->destroying && object->tag == tag) {
            found.push_back(object.get());
        }
    }
    return found;
}

} // namespace floorbound
