/*
 * Keeps one program-wide list of named operations and searches it by name for a scene object.
 * AddOperation appends to the list; FindOperation pairs a live component with the first entry,
 * newest first, whose name matches and whose type test accepts it.
 */
#include "engine/content/ComponentOperations.h"

#include "engine/scene/SceneObject.h"

#include <vector>

namespace floorbound {

namespace {

struct Registration {
    std::string name;
    std::function<bool(const Component&)> accepts;
    std::function<void(Component&)> call;
};

std::vector<Registration>& Registrations() {
    static std::vector<Registration> registrations;
    return registrations;
}

} // namespace

void detail::AddOperation(std::string name, std::function<bool(const Component&)> accepts,
                          std::function<void(Component&)> call) {
    Registrations().push_back({std::move(name), std::move(accepts), std::move(call)});
}

BoundOperation FindOperation(SceneObject& object, std::string_view name) {
    const std::vector<Registration>& registrations = Registrations();
    // The nearest object wins over registration order: all components of one object are tried
    // before its parent's. The result copies the callable, so the list may grow afterwards.
    for (Transform* current = &object.GetTransform(); current; current = current->Parent()) {
        for (const auto& component : current->Object().Components()) {
            if (component->IsDestroying()) {
                continue;
            }
            // The latest registration wins, so registering a name again replaces it.
            for (auto found = registrations.rbegin(); found != registrations.rend(); ++found) {
                if (found->name == name && found->accepts(*component)) {
                    return BoundOperation(*component, found->call);
                }
            }
        }
    }
    return {};
}

} // namespace floorbound
