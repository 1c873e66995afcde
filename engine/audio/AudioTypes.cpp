/*
 * Binds the type names used in content to the audio classes, one as a component and one as
 * settings.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentTypes.h"

namespace floorbound {

void RegisterAudioTypes(ContentTypes& types) {
    types.RegisterComponent<AudioSource>("AudioSource");
    types.RegisterSettings<AudioMixer>("AudioMixer");
}

} // namespace floorbound
