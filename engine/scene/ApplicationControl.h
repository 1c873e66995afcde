#pragma once

#include <string_view>

namespace floorbound {

// What game code may ask of the running application.
class ApplicationControl {
public:
    virtual ~ApplicationControl() = default;
    // Frames a second the window aims for; 0 or less means as fast as possible. Headless runs ignore it.
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    virtual int TargetFrameRate() const = 0;
    // Whether the screen may dim and sleep while the game runs (games keep it awake).
    virtual void SetScreenSleepAllowed(bool allowed) = 0;
    // Ends the application after the current frame, with the quit notification.
    virtual void Quit() = 0;
    // After the current frame, destroys the scene and builds it again from its file; no quit
    // notification is raised. The services (stores, input) stay as they are.
    virtual void ReloadScene() = 0;
    // The game's progress could not be saved (`message` says what and why). A headless run that saw one
    // ends with a failure status. Nothing by default.
    virtual void ReportFailedSave(std::string_view message) { static_cast<void>(message); }
};

} // namespace floorbound
