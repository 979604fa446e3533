// Picks the backend; the fallback to the silent clock is the only decision made here.
#include "platform/openal/create_audio.h"

#include "platform/headless/silent_audio.h"
#include "platform/log.h"
#include "platform/openal/openal_audio.h"

namespace sledrun {

std::unique_ptr<Audio> CreateAudio(AudioMode mode, const std::string& wavPath) {
  std::string whyNot;
  std::unique_ptr<Audio> audio;
  if (mode == AudioMode::Device) audio = OpenDeviceAudio(&whyNot);
  if (mode == AudioMode::Record) audio = OpenRecordingAudio(wavPath, &whyNot);
  if (audio) return audio;
  if (mode != AudioMode::Silent) LogLine("audio: " + whyNot + "; running silent");
  return std::make_unique<SilentAudio>();
}

}  // namespace sledrun
