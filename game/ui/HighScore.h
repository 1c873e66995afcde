#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/persistence/ISaveController.h"
#include "game/ui/Counter.h"
#include "game/ui/SetTextCore.h"

#include <string>

namespace floorbound {

// The best score, kept in a save store under `storedValue` and written the moment it is beaten.
class HighScore : public Counter {
public:
    // Authored.
    std::string storedValue = "Highscore";
    // Hidden while there is no high score yet; this object when left empty.
    Ref<SceneObject> display;
    // Shows the value; none when empty.
    Ref<SetTextCore> text;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("storedValue", storedValue);
        visit("display", display);
        visit("text", text);
    }

    // Run-time state.
    Ref<ISaveController> saveController;

    // Takes the store and reloads from it.
    void SaveController(ISaveController& store);
    void Reload();
    int Load() const;
    void Save(int value);
    // A score below the best is reported down and refused; a higher one is kept (and saved when it beats
    // the best).
    bool _HandleValue(int value, bool higher) override;
    void SetHighscore(int currentScore);
    void ResetStoredValue();

private:
    bool followingChanges = false;
};

} // namespace floorbound
