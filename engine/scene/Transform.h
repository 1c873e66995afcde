#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace floorbound {

class SceneObject;

// Told of a transform's changes that its world-pose cache does not cover for others: its local position
// or scale set, its place in the hierarchy changed, or its list of children changed. For state kept
// beside a transform, such as an interface element's rectangle; called synchronously, once a change.
class TransformWatcher {
public:
    virtual void OnLocalPoseChanged() = 0;
    virtual void OnParentChanged() = 0;
    virtual void OnChildrenChanged() = 0;

protected:
    ~TransformWatcher() = default;
};

// Axes: +Y up, +Z forward, +X right (left-handed, as level layouts are authored).
glm::quat RotationFromEulerDegrees(const glm::vec3& degrees);
glm::vec3 EulerDegreesFromRotation(const glm::quat& rotation);

// Position, rotation and scale of a scene object relative to its parent, and the hierarchy itself.
// Owned by its scene object; children are not owned here (the scene owns every object).
//
// The world pose is kept once computed and computed again only after this transform or one above it
// changed; a change marks the transforms below as out of date, and stops at those already marked (their
// own descendants are marked too).
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return owner; }

    const glm::vec3& LocalPosition() const { return localPosition; }
    const glm::quat& LocalRotation() const { return localRotation; }
    const glm::vec3& LocalScale() const { return localScale; }
    void SetLocalPosition(const glm::vec3& position) {
        localPosition = position;
        MarkWorldChanged();
        if (watcher) {
            watcher->OnLocalPoseChanged();
        }
    }
    void SetLocalRotation(const glm::quat& rotation) {
        localRotation = glm::normalize(rotation);
        MarkWorldChanged();
    }
    void SetLocalScale(const glm::vec3& scale) {
        localScale = scale;
        MarkWorldChanged();
        if (watcher) {
            watcher->OnLocalPoseChanged();
        }
    }

    // World-space position and rotation; setters keep the parent where it is.
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // The world scale along the object's own axes (exact without skew).
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    // Turns the object so that its forward axis points at `target` (world space).
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    glm::vec3 TransformDirection(const glm::vec3& localDirection) const {
        return Rotation() * localDirection;
    }
    glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const {
        return glm::inverse(Rotation()) * worldDirection;
    }

    Transform* Parent() const { return parent; }
    const std::vector<Transform*>& Children() const { return children; }
    Transform& Root();
    // Whether this transform is `ancestor` or lies below it.
    bool IsChildOf(const Transform& ancestor) const;
    // Reparents; with `keepWorldPose` the world position, rotation and scale stay as they were.
    // A parent that is this transform or one of its descendants is refused (returns false).
    bool SetParent(Transform* newParent, bool keepWorldPose = true);
    // The direct child at that index, or the child found by a "/"-separated path of names.
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    // Changes whenever the world pose may have changed (this transform's, a parent's or the hierarchy);
    // the same number means the same world pose.
    std::uint64_t WorldVersion() const;

    // One watcher a transform (null for none); the watcher clears itself before it goes away.
    TransformWatcher* Watcher() const { return watcher; }
    void SetWatcher(TransformWatcher* value) { watcher = value; }

private:
    friend class Scene;

    void MarkWorldChanged();
    // Computes the world pose again if it is out of date (and that of the transforms above first).
    void UpdateWorld() const;

    SceneObject& owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    glm::vec3 localPosition{0, 0, 0};
    glm::quat localRotation{1, 0, 0, 0};
    glm::vec3 localScale{1, 1, 1};
    // The world pose as last computed; out of date while `worldStale`.
    mutable glm::mat4 worldMatrix{1};
    mutable glm::quat worldRotation{1, 0, 0, 0};
    mutable glm::vec3 worldScale{1, 1, 1};
    mutable bool worldStale = true;
    std::uint64_t worldVersion = 0;
    TransformWatcher* watcher = nullptr;
};

} // namespace floorbound
