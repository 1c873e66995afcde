#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <string_view>

namespace floorbound {

class Collider;
struct Collision;
class Scene;
class SceneObject;
class Time;
class Transform;

// Base of every component. The scene calls the hooks below; a component overrides only those it
// needs, and per-frame hooks that are not overridden cost nothing after the first frame.
//
// Lifecycle, once per component: Awake when its object is first active in the hierarchy (even when
// the component itself is disabled); OnEnable each time it becomes active and enabled; Start once,
// before its first frame hooks; OnDisable when it stops being active and enabled; OnDestroy at the end
// of the frame in which it (or its object) was destroyed, if Awake ran. Parents are woken and enabled
// before their children; children are disabled and destroyed before their parents.
class Component : public Tracked {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& Object() const { return *owner; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    const Time& GetTime() const;

    bool Enabled() const { return enabled; }
    // Enables or disables the hooks; routines go on while a component is disabled.
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return activeAndEnabled; }
    // True from the moment it is destroyed until it is freed at the end of the frame.
    bool IsDestroying() const { return destroying; }

    // Starts a routine owned by this component; runs it at once to its first wait. Routines stop when
    // the component is destroyed or its object becomes inactive. Refused (empty handle, warning) while
    // the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    template <class T> T* GetComponent() const;

    // --- hooks --------------------------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { notOverridden |= updateHook; }
    virtual void FixedUpdate() { notOverridden |= fixedUpdateHook; }
    virtual void LateUpdate() { notOverridden |= lateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}

    // The type name the component was registered under (empty for unregistered types).
    std::string_view TypeName() const { return typeName; }

private:
    friend class SceneObject;
    friend class Scene;

    static constexpr std::uint8_t updateHook = 1;
    static constexpr std::uint8_t fixedUpdateHook = 2;
    static constexpr std::uint8_t lateUpdateHook = 4;

    SceneObject* owner = nullptr;
    std::string_view typeName;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool activeAndEnabled = false;
    bool destroying = false;
    bool startQueued = false;
    std::uint8_t notOverridden = 0;
    // Positions in the scene's hook lists, -1 when not listed.
    int hookSlots[3] = {-1, -1, -1};
};

} // namespace floorbound
