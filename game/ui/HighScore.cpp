/*
 * Loads the best score from the save store, shows or hides it, and writes it back when it is
 * beaten. SaveController supplies the store and reloads; afterwards onValueChanged drives the text
 * and the visibility.
 */
#include "game/ui/HighScore.h"

#include "engine/scene/SceneObject.h"
#include "game/persistence/ISaveController.h"

#include <string>

namespace floorbound {

void HighScore::SaveController(ISaveController& store) {
    saveController = Ref<ISaveController>(store);
    Reload();
}

void HighScore::Reload() {
    lastValue = Load();
    SceneObject& shown = display ? *display : Object();
    if (lastValue != 0) {
        shown.SetActive(true);
        SetValue(lastValue);
        onValueChanged.Invoke(lastValue);
    } else {
        shown.SetActive(false);
    }
    if (text) {
        text->SetText(std::to_string(lastValue));
    }
    // Reload runs on every restart; one listener is enough.
    if (!followingChanges) {
        // Added after the invoke above, so the first load does not pass through this listener,
        // while later reloads do.
        onValueChanged.AddListener(*this, [this](int currentScore) {
            SetHighscore(currentScore);
            if (text) {
                text->SetText(std::to_string(lastValue));
            }
            if (currentScore != 0) {
                (display ? *display : Object()).SetActive(true);
            }
        });
        followingChanges = true;
    }
}

int HighScore::Load() const {
    // Without a store the result is 0, the same as no score yet, which makes Reload hide the
    // display.
    return saveController ? saveController->GetInt(storedValue, 0) : 0;
}

void HighScore::Save(int value) {
    if (saveController) {
        saveController->SetInt(storedValue, value);
    }
}

bool HighScore::_HandleValue(int value, bool higher) {
    if (!higher) {
        onValueDown.Invoke(value);
        return false;
    }
    // Updated before the events: with a best of 10, a 12 is saved here, and the listener's
    // SetHighscore then finds 12 > 12 false and does not save again.
    if (value > lastValue) {
        lastValue = value;
        Save(value);
    }
    onValueChanged.Invoke(value);
    onValueUp.Invoke(value);
    return true;
}

void HighScore::SetHighscore(int currentScore) {
    if (currentScore > lastValue) {
        lastValue = currentScore;
        Save(currentScore);
    }
}

void HighScore::ResetStoredValue() {
    Save(0);
    lastValue = 0;
}

} // namespace floorbound
