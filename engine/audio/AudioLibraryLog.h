#pragma once

namespace floorbound {

// Keeps the sound libraries' own diagnostics off standard error: OpenAL logs each output it fails to
// open, and ALSA, which it loads, prints a line for every step of a failed configuration lookup. The
// audio device reports what matters in one line of the engine log. Left alone when ALSOFT_LOGLEVEL is
// set, for whoever wants to read them. Call before the first OpenAL call; later calls do nothing.
void QuietAudioLibraryLogs();

} // namespace floorbound
