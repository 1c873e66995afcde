#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace floorbound {

// Shared between a tracked object and every Ref to it; outlives the object.
struct LifeState {
    bool alive = true;
};

// Base of everything a Ref can point at (scene objects and components). Not copyable: identity matters.
class Tracked {
public:
    Tracked() : lifeState(std::make_shared<LifeState>()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { lifeState->alive = false; }

    // The token Refs watch; valid for as long as any holder keeps it.
    const std::shared_ptr<LifeState>& LifeToken() const { return lifeState; }
    // False once the object has been destroyed (the memory may still be held by its owner briefly).
    bool IsAlive() const { return lifeState->alive; }

protected:
    // Called by the owner when the object is destroyed, before it is freed.
    void MarkDestroyed() { lifeState->alive = false; }

private:
    std::shared_ptr<LifeState> lifeState;
};

// A non-owning handle that reads as null once its target is destroyed. Safe to keep across frames and
// across routine waits; never dereference one without checking it first.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target(target), life(target ? target->LifeToken() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    // A ref to a part of a tracked object, such as an interface it implements: it reads as null once
    // `owner` is destroyed.
    Ref(T* target, const Tracked& owner) : target(target), life(owner.LifeToken()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : target(other.Get()), life(other.Get() ? other.Get()->LifeToken() : nullptr) {}

    // The target, or null when there is none or it was destroyed.
    T* Get() const { return life && life->alive ? target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        assert(Get() && "Ref used after its target was destroyed");
        return Get();
    }
    T& operator*() const { return *operator->(); }
    void Reset() {
        target = nullptr;
        life.reset();
    }

    // Two refs are equal when they name the same target; all dead or empty refs are equal.
    template <class U> bool operator==(const Ref<U>& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* target = nullptr;
    std::shared_ptr<const LifeState> life;
};

// The ref as a ref to a derived type, or an empty ref when the target is not one.
template <class To, class From> Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.Get()));
}

// A ref to `object` as one of the interfaces it implements (a type that is not tracked itself), for
// handing a subsystem a narrow view of another.
template <class Interface, class Object> Ref<Interface> InterfaceRef(Object& object) {
    return Ref<Interface>(static_cast<Interface*>(&object), object);
}

} // namespace floorbound
