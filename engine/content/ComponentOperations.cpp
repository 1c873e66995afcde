#include "engine/content/ComponentOperations.h"

#include "engine/scene/SceneObject.h"

#include <vector>

namespace floorbound {

namespace {

struct Registration {
    std::string name;
    std::function<bool(const Component&)> accepts;
    // Exactly one of the two is set.
    std::function<void(Component&)> call;
    std::function<void(Component&, int)> callWithArgument;
};

std::vector<Registration>& Registrations() {
    static std::vector<Registration> registrations;
    return registrations;
}

} // namespace

void detail::AddOperation(std::string name, std::function<bool(const Component&)> accepts,
                          std::function<void(Component&)> call) {
    Registrations().push_back({std::move(name), std::move(accepts), std::move(call), {}});
}

void detail::AddOperationWithArgument(std::string name, std::function<bool(const Component&)> accepts,
                                      std::function<void(Component&, int)> call) {
    Registrations().push_back({std::move(name), std::move(accepts), {}, std::move(call)});
}

namespace {

// The first registration of `name` (the latest made) accepted by a component of `object` or of a
// parent, bound to `argument`, or taking none when it is null.
BoundOperation Find(SceneObject& object, std::string_view name, const int* argument) {
    const std::vector<Registration>& registrations = Registrations();
    for (Transform* current = &object.GetTransform(); current; current = current->Parent()) {
        for (const auto& component : current->Object().Components()) {
            if (component->IsDestroying()) {
                continue;
            }
            // The latest registration wins, so registering a name again replaces it.
            for (auto found = registrations.rbegin(); found != registrations.rend(); ++found) {
                if (found->name != name || !found->accepts(*component) ||
                    static_cast<bool>(found->callWithArgument) != (argument != nullptr)) {
                    continue;
                }
                if (!argument) {
                    return BoundOperation(*component, found->call);
                }
                return BoundOperation(*component, [call = found->callWithArgument, value = *argument](
                                                      Component& target) { call(target, value); });
            }
        }
    }
    return {};
}

} // namespace

BoundOperation FindOperation(SceneObject& object, std::string_view name) {
    return Find(object, name, nullptr);
}

BoundOperation FindOperation(SceneObject& object, std::string_view name, int argument) {
    return Find(object, name, &argument);
}

} // namespace floorbound
