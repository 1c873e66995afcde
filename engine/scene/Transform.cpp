/*
 * Keeps each object's pose relative to its parent and works out the world pose from it on demand.
 * Setters write the local fields, then mark this transform and those below it as stale; world
 * getters climb to the parents through UpdateWorld and multiply the chain back down. The caching
 * rests on one rule: below a stale transform everything is stale too. World-space setters convert
 * their input into the parent's space first, so the parent's pose is read before the local field
 * changes.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace floorbound {

glm::quat RotationFromEulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    // Applied about Z, then X, then Y: roll, pitch, then heading.
    const glm::quat aroundX = glm::angleAxis(radians.x, glm::vec3(1, 0, 0));
    const glm::quat aroundY = glm::angleAxis(radians.y, glm::vec3(0, 1, 0));
    const glm::quat aroundZ = glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
    return glm::normalize(aroundY * aroundX * aroundZ);
}

glm::vec3 EulerDegreesFromRotation(const glm::quat& rotation) {
    // Inverse of the Y * X * Z composition above.
    const glm::mat3 matrix = glm::mat3_cast(rotation);
    // The third column is the image of +Z, whose y component is minus the sine of the pitch.
    // Rounding can push it slightly past 1, where asin would give NaN.
    const float sinPitch = std::clamp(-matrix[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float heading;
    float roll;
    if (std::abs(sinPitch) < 0.9999f) {
        heading = std::atan2(matrix[2][0], matrix[2][2]);
        roll = std::atan2(matrix[0][1], matrix[1][1]);
    } else {
        // Near straight up or down, from about 89.2 degrees, heading and roll turn about the same
        // axis and can't be told apart. The whole turn goes into the heading: (90, 30, 10) comes
        // back as (90, 20, 0), the same rotation.
        heading = std::atan2(-matrix[0][2], matrix[0][0]);
        roll = 0;
    }
    return glm::degrees(glm::vec3(pitch, heading, roll));
}

// A point is scaled first, then rotated, then moved: with scale 2, no rotation and position (5, 0,
// 0), the point (1, 0, 0) lands at (7, 0, 0).
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 matrix = glm::translate(glm::mat4(1), localPosition);
    matrix *= glm::mat4_cast(localRotation);
    return glm::scale(matrix, localScale);
}

void Transform::MarkWorldChanged() {
    if (worldStale) {
        // Nobody has read the pose since the last change: the version and the marks below still hold.
        return;
    }
    worldStale = true;
    ++worldVersion;
    for (Transform* child : children) {
        child->MarkWorldChanged();
    }
}

void Transform::UpdateWorld() const {
    if (!worldStale) {
        return;
    }
    // The same products, in the same order, as walking the chain each time would give.
    if (parent) {
        // The parent must be current before its matrix is used. The recursion ends at the root or
        // at the first transform that is not stale.
        parent->UpdateWorld();
        worldMatrix = parent->worldMatrix * LocalMatrix();
        worldRotation = parent->worldRotation * localRotation;
        worldScale = parent->worldScale * localScale;
    } else {
        worldMatrix = LocalMatrix();
        worldRotation = localRotation;
        worldScale = localScale;
    }
    worldStale = false;
}

std::uint64_t Transform::WorldVersion() const {
    // Read while up to date, so that the next change is sure to count.
    UpdateWorld();
    // Changes with no read between them count once: after reading 5, two moves in a row give 6.
    return worldVersion;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return worldMatrix;
}

glm::vec3 Transform::Position() const {
    if (!parent) {
        return localPosition;
    }
    // Needs the parent's matrix alone, so this transform may stay stale after the call.
    parent->UpdateWorld();
    return glm::vec3(parent->worldMatrix * glm::vec4(localPosition, 1));
}

glm::quat Transform::Rotation() const {
    UpdateWorld();
    return worldRotation;
}

glm::vec3 Transform::LossyScale() const {
    UpdateWorld();
    return worldScale;
}

void Transform::SetPosition(const glm::vec3& position) {
    localPosition = parent ? glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(position, 1)) : position;
    MarkWorldChanged();
    if (watcher) {
        watcher->OnLocalPoseChanged();
    }
}

void Transform::SetRotation(const glm::quat& rotation) {
    // Parent rotation times local rotation gives the world rotation, so the parent's inverse is
    // applied from the left.
    localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
    MarkWorldChanged();
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - Position();
    // Compares the squared length, so a target within a millionth of a unit leaves the rotation
    // alone; a zero direction can't be normalised.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 up = worldUp;
    // The cross product of parallel vectors is zero and has no direction. With the default up this
    // happens when looking straight up or down, and +Z takes its place.
    if (std::abs(glm::dot(forward, glm::normalize(worldUp))) > 0.9999f) {
        up = glm::vec3(0, 0, 1);
    }
    // Build the basis directly: +X right, +Y up, +Z forward in our left-handed layout.
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::vec3 trueUp = glm::cross(forward, right);
    SetRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(localPoint, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(worldPoint, 1));
}

Transform& Transform::Root() {
    Transform* root = this;
    while (root->parent) {
        root = root->parent;
    }
    return *root;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* current = this; current; current = current->parent) {
        if (current == &ancestor) {
            return true;
        }
    }
    return false;
}

bool Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent) {
        return true;
    }
    // IsChildOf also counts the transform itself, so this refuses both self-parenting and a loop,
    // in which walks up the chain would never end.
    if (newParent && newParent->IsChildOf(*this)) {
        return false;
    }
    // Read while the old parent is still linked. Reading the rotation also brings the cache up to
    // date, so the later mark isn't skipped as already stale.
    const glm::vec3 keptPosition = Position();
    const glm::quat keptRotation = Rotation();
    const glm::vec3 keptScale = LossyScale();
    if (parent) {
        std::erase(parent->children, this);
        if (parent->watcher) {
            parent->watcher->OnChildrenChanged();
        }
    }
    parent = newParent;
    if (parent) {
        parent->children.push_back(this);
        if (parent->watcher) {
            parent->watcher->OnChildrenChanged();
        }
    }
    MarkWorldChanged();
    if (keepWorldPose) {
        SetPosition(keptPosition);
        SetRotation(keptRotation);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1);
        // Divides the new parent's scale out: a world scale of 6 under a parent of 2 becomes a
        // local 3. On an axis where the parent's scale is 0 the kept value is used as it is.
        localScale = glm::vec3(parentScale.x != 0 ? keptScale.x / parentScale.x : keptScale.x,
                               parentScale.y != 0 ? keptScale.y / parentScale.y : keptScale.y,
                               parentScale.z != 0 ? keptScale.z / parentScale.z : keptScale.z);
        MarkWorldChanged();
    }
    if (watcher) {
        watcher->OnParentChanged();
    }
    owner.OnParentChanged();
    return true;
}

// Takes one name off the path in each round: "a/b" looks for "a" here, then "b" below it. An empty
// path gives this transform, and among children of the same name the first wins.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->children) {
            if (child->owner.Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

int Transform::SiblingIndex() const {
    if (!parent) {
        return 0;
    }
    const auto found = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(found - parent->children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) {
        return;
    }
    auto& siblings = parent->children;
    std::erase(siblings, this);
    // The index counts positions after the removal: moving A to 1 in [A, B, C] gives [B, A, C].
    // Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    if (parent->watcher) {
        parent->watcher->OnChildrenChanged();
    }
}

} // namespace floorbound
