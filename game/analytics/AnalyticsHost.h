#pragma once

#include <string>

namespace floorbound {

// What the analytics read of the game controller; the controller fills it in.
class AnalyticsHost {
public:
    // The preferences int "LaunchCount".
    virtual int LaunchCount() = 0;
    // The version of the first launch; written with the running version when there is none yet.
    virtual std::string FirstVersion() = 0;
    virtual bool IsTutorial() const = 0;
    // The best floor reached.
    virtual int HighestFloor() = 0;

protected:
    ~AnalyticsHost() = default;
};

} // namespace floorbound
