#pragma once

namespace floorbound {

class ContentTypes;

// Registers the audio component ("AudioSource") and settings ("AudioMixer") types.
void RegisterAudioTypes(ContentTypes& types);

} // namespace floorbound
