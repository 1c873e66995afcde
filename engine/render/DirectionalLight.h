#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace floorbound {

// The scene's one light: parallel rays along its object's forward axis, plus the ambient light that
// keeps faces turned away from it readable. The first enabled light is used; without one the scene
// is lit from above and behind the camera's usual view.
class DirectionalLight : public Component {
public:
    static constexpr glm::vec3 defaultColour{1, 0.97f, 0.92f};
    static constexpr glm::vec3 defaultAmbientColour{0.42f, 0.44f, 0.5f};
    // Without a light: from above, a little from the left and from behind a camera looking up the level.
    static constexpr glm::vec3 defaultRotation{50, -30, 0};

    glm::vec3 colour = defaultColour;
    float intensity = 1;
    glm::vec3 ambientColour = defaultAmbientColour;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("colour", colour);
        visit("intensity", intensity);
        visit("ambientColour", ambientColour);
    }

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace floorbound
