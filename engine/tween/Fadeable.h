#pragma once

namespace floorbound {

// Something a fade tween can drive: interface images and labels implement it. The implementing type
// must also derive from Component; a fade holds on to that component and stops, silently, once it is
// destroyed. A fade is found on its target object with GetComponent<Fadeable>() (the first one).
//
// Alpha is the opacity the element is drawn with, 0 (invisible) to 1 (opaque). Overshooting eases
// (Back, Elastic) may pass values slightly outside 0..1 for a frame: clamp when drawing, not here, so
// that the tween lands exactly on its end value.
class Fadeable {
public:
    virtual ~Fadeable() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

} // namespace floorbound
