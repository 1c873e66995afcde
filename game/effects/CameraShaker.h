#pragma once

namespace floorbound {

// What the effect hooks ask of the camera: a shake by number.
class CameraShaker {
public:
    virtual ~CameraShaker() = default;
    // Starts the art settings' shake number `shakeID`, replacing a running one; an unknown number does
    // nothing.
    virtual void ShakeByNumber(int shakeID) = 0;
};

} // namespace floorbound
