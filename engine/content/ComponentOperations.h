#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <string_view>

namespace floorbound {

class SceneObject;

// Named operations of component types, so that content can call code by name (an animation event that
// calls "Shoot"). Register them at start-up, with the component types, before any content loads:
//     RegisterOperation<Enemy>("Shoot", &Enemy::Shoot);
// A registration also serves types derived from T, and a virtual operation calls the override.

// One named operation found on a component; calling it does nothing once that component is destroyed.
class BoundOperation {
public:
    BoundOperation() = default;
    BoundOperation(Component& component, std::function<void(Component&)> call)
        : component(&component), call(std::move(call)) {}
    explicit operator bool() const { return static_cast<bool>(component); }
    Component* Target() const { return component.Get(); }
    void operator()() const {
        if (Component* target = component.Get()) {
            call(*target);
        }
    }

private:
    Ref<Component> component;
    std::function<void(Component&)> call;
};

namespace detail {
void AddOperation(std::string name, std::function<bool(const Component&)> accepts,
                  std::function<void(Component&)> call);
void AddOperationWithArgument(std::string name, std::function<bool(const Component&)> accepts,
                              std::function<void(Component&, int)> call);
} // namespace detail

// Makes `operation` callable by `name` on every component of type T (or derived from it). Registering a
// name again for the same type replaces the earlier registration.
template <class T> void RegisterOperation(std::string name, void (T::*operation)()) {
    detail::AddOperation(
        std::move(name),
        [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
        [operation](Component& component) { (static_cast<T&>(component).*operation)(); });
}

// Makes `operation` callable by `name` with a whole-number argument that content gives with the call
// ({"object": ..., "operation": "AddScore", "argument": 100}).
template <class T> void RegisterOperation(std::string name, void (T::*operation)(int)) {
    detail::AddOperationWithArgument(
        std::move(name),
        [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
        [operation](Component& component, int argument) {
            (static_cast<T&>(component).*operation)(argument);
        });
}

// The operation `name` of the first component of `object` that has one, else of its parent, and so on
// up: a model child may carry the animator while the behaviour sits on the character's root. Empty when
// none has it. Components being destroyed are skipped.
BoundOperation FindOperation(SceneObject& object, std::string_view name);
// The same for an operation that takes an argument, bound to `argument`.
BoundOperation FindOperation(SceneObject& object, std::string_view name, int argument);

} // namespace floorbound
