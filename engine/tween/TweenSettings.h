#pragma once

#include "engine/math/Curve.h"
#include "engine/math/Easing.h"
#include "engine/tween/TweenTypes.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace floorbound {

// What a tween does and how its time runs. Authored tweens and code-started tweens both come down to
// one of these, so they ease, loop and end alike.
struct TweenSettings {
    TweenType type = TweenType::Move;
    // Seconds before the first pass; a restart waits for it again.
    float delay = 0;
    // Seconds of one pass; 0 jumps to the end on the first frame.
    float duration = 1;
    Ease ease = Ease::OutQuad;
    // When it has keys it replaces `ease`: eased progress (0 at the start, 1 at the end) over progress 0..1.
    Curve easeCurve;
    // Passes to play; -1 plays forever. Values below 1 other than -1 play once.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    // `to` (and `from`) are offsets from the value the tween starts at, not absolute values.
    bool relative = false;
    // Runs on real time, so it goes on while the time scale is 0.
    bool ignoreTimeScale = false;
    // Start from `from` instead of the current value; it is applied as soon as the tween is played.
    bool hasFrom = false;
    // Positions and scales; Euler degrees for rotations; the alpha in x for fades. Punch and shake kinds
    // read `to` as the punch vector or the shake strength per axis.
    glm::vec3 from{0};
    glm::vec3 to{0};
    // An absolute rotation target given as a rotation (code tweens); replaces `to` for Rotate kinds.
    std::optional<glm::quat> toRotation;
    // Jump: the height of each hop above the straight line, and the number of hops.
    float jumpPower = 1;
    int jumpCount = 1;
    // Punch and shake: swings (or jitters) over one pass; punch: how far the swings go back past the
    // start, 0 (never) to 1 (as far as forwards).
    int vibrato = 10;
    float elasticity = 1;
};

} // namespace floorbound
