#pragma once

#include "engine/audio/AudioSource.h"
#include "game/debug/ButtonAction.h"

namespace floorbound {

// Plays the clip of `source` (the audio source on this object when not authored) from its start each
// time the button is clicked.
class PlaySoundOnClick : public ButtonAction {
public:
    Ref<AudioSource> source;

    template <class Visitor> void Fields(Visitor& visit) {
        ButtonAction::Fields(visit);
        visit("source", source);
    }

    // Clicks that got the clip playing. Whether it still plays later is left out of the dump: the
    // null output of a headless run plays in real time, so that would differ from run to run.
    int plays = 0;

    void Awake() override;

protected:
    void OnClick() override;
    // gallery.sounds.<source's object name>: {"plays"}.
    void AddToStateDump(nlohmann::json& gallery) const override;
};

} // namespace floorbound
