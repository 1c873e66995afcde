#pragma once

#include <string>

namespace floorbound {

class AppInfo;
class ApplicationControl;
class AppPaths;
class Clipboard;
class ContentLibrary;
class DebugOverlay;
class Input;
class PreferencesStore;
class Random;
class SceneCarryOver;
class TimeSource;

// The engine services a scene's components may use. Filled by the application (or by a test with
// what it needs); the services outlive the scene. Any of them may be null in a bare test scene.
struct EngineServices {
    Random* random = nullptr;
    Input* input = nullptr;
    PreferencesStore* preferences = nullptr;
    TimeSource* timeSource = nullptr;
    AppInfo* appInfo = nullptr;
    AppPaths* paths = nullptr;
    Clipboard* clipboard = nullptr;
    ContentLibrary* content = nullptr;
    ApplicationControl* application = nullptr;
    // What one scene of the run leaves for the next after a reload; null in a bare test scene.
    SceneCarryOver* carryOver = nullptr;
    bool headless = true;
    // The run was asked to leave out the game's first-time tutorial.
    bool skipTutorial = false;
    // Where the game's analytics post their events (--analytics-url); empty: the content decides.
    std::string analyticsUrl = {};
    // The scene's sound is mixed on a loopback device each frame (tests that listen to it).
    bool audioLoopback = false;
    // Development tools (the cheat menu) may run: a development build, or --cheats.
    bool cheatsAllowed = false;
    // The overlay the cheat menu draws into; null headless and when cheats are not allowed.
    DebugOverlay* debugOverlay = nullptr;
};

} // namespace floorbound
