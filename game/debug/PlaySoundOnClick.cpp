/*
 * Restarts a sound on a click and counts the plays for the state dump; with no audio source,
 * clicks and dumps do nothing.
 */
#include "game/debug/PlaySoundOnClick.h"

#include "engine/core/EngineLog.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace floorbound {

void PlaySoundOnClick::Awake() {
    if (!source) {
        source = Ref<AudioSource>(GetComponent<AudioSource>());
    }
    if (!source) {
        EngineLog::Write(LogLevel::error,
                         "PlaySoundOnClick on \"" + Object().Path() +
                             "\" has no audio source: author \"source\" or add an AudioSource");
    }
    // The button is connected even when no source was found, so the methods below check for it
    // themselves.
    ButtonAction::Awake();
}

void PlaySoundOnClick::OnClick() {
    if (source) {
        // A click while the clip still plays starts it again.
        source->Stop();
        source->Play();
        // Asked after Play, so a click that did not get the clip going is not counted.
        if (source->IsPlaying()) {
            ++plays;
        }
    }
}

void PlaySoundOnClick::AddToStateDump(nlohmann::json& gallery) const {
    if (source) {
        gallery["sounds"][source->Object().Name()] = {{"plays", plays}};
    }
}

} // namespace floorbound
