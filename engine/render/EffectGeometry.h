#pragma once

#include "engine/render/Billboard.h"
#include "engine/render/RenderFrame.h"

#include <vector>

namespace floorbound {

class TrailRenderer;

// A round shadow lying flat at `centre`: dark in the middle, soft at its rim.
void AppendShadow(std::vector<EffectVertex>& vertices, const glm::vec3& centre, float radius, float opacity);
// The billboard turned to face a camera whose screen axes are `cameraRight` and `cameraUp`.
void AppendBillboard(std::vector<EffectVertex>& vertices, const Billboard& billboard,
                     const glm::vec3& cameraRight, const glm::vec3& cameraUp);
// The trail's ribbon at scaled time `now`, turned across the camera's forward axis.
void AppendTrail(std::vector<EffectVertex>& vertices, const TrailRenderer& trail, double now,
                 const glm::vec3& cameraForward, const glm::vec3& cameraRight);

} // namespace floorbound
