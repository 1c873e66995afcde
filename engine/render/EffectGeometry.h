#pragma once

#include "engine/render/Billboard.h"
#include "engine/render/RenderFrame.h"

#include <vector>

namespace floorbound {

class TrailRenderer;

// Two triangles spanning centre ± halfAxisX ± halfAxisY; the shape's outline is cut out when drawn.
void AppendQuad(std::vector<EffectVertex>& vertices, const glm::vec3& centre, const glm::vec3& halfAxisX,
                const glm::vec3& halfAxisY, const glm::vec4& colour, BillboardShape shape);
// The billboard turned to face a camera whose screen axes are `cameraRight` and `cameraUp`.
void AppendBillboard(std::vector<EffectVertex>& vertices, const Billboard& billboard,
                     const glm::vec3& cameraRight, const glm::vec3& cameraUp);
// The trail's ribbon at scaled time `now`, turned across the camera's forward axis.
void AppendTrail(std::vector<EffectVertex>& vertices, const TrailRenderer& trail, double now,
                 const glm::vec3& cameraForward, const glm::vec3& cameraRight);

} // namespace floorbound
