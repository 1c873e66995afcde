#pragma once

#include "engine/scene/Component.h"

namespace floorbound {

// A soft dark spot on the floor (height 0) under its object: the cue that shows where a character
// stands and how high it jumps, since the top-down view hides both. Sized by the object's scale.
class BlobShadow : public Component {
public:
    float radius = 0.6f;  // world units at scale 1; a little wider than a body one unit across
    float opacity = 0.4f; // darkness at the centre, 0..1

    template <class Visitor> void Fields(Visitor& visit) {
        visit("radius", radius);
        visit("opacity", opacity);
    }

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace floorbound
