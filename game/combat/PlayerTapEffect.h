#pragma once

#include "engine/core/Ref.h"
#include "engine/particles/Gradient.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace floorbound {

// A tap: where on the screen (pixels; z unused) and the game time it came at.
struct PlayerTapData {
    glm::vec3 position{0, 0, 0};
    float timeIndex = 0;
};

// A small burst of particles at each tap, coloured along `color` by the time of the tap.
class PlayerTapEffect : public Component {
public:
    // Authored.
    Gradient color;
    Ref<Camera> camera;
    Ref<ParticleSystem> particles;
    // Distance in front of the camera the bursts appear at, world units.
    float zPos = 10;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("color", color);
        visit("camera", camera);
        visit("particles", particles);
        visit("zPos", zPos);
    }

    // Plays one burst for the tap in this frame's update.
    void Queue(const PlayerTapData& tap) { queued.push_back(tap); }
    void Update() override;

private:
    std::vector<PlayerTapData> queued;
};

} // namespace floorbound
