// The OpenAL Soft backends: a sound device for players, and a loopback recorder that renders the mix
// into a WAV file in step with the game's clock.
#pragma once

#include <memory>
#include <string>

#include "platform/audio.h"

namespace sledrun {

// The bus gain under the master volume: the ride's own voices (wind, scrape, impacts) sum to about
// -2 dBFS at full volume and a crash lands on top of them, so the mix keeps 6 dB in hand. A voice at
// volume v under master m is heard at v * m * kMixHeadroom.
inline constexpr float kMixHeadroom = 0.5f;

// The default output device; null when none can be opened, with the reason in whyNot.
std::unique_ptr<Audio> OpenDeviceAudio(std::string* whyNot = nullptr);

// Renders the mix of everything played, 44.1 kHz 16-bit mono, into wavPath: as the clock is
// advanced, the samples up to that time are mixed and appended, faster than real time and the same
// on every run. The file is complete once the backend is destroyed. Null when OpenAL cannot render
// or the file cannot be written, with the reason in whyNot.
std::unique_ptr<Audio> OpenRecordingAudio(const std::string& wavPath, std::string* whyNot = nullptr);

}  // namespace sledrun
