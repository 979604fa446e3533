// The silent clock: a playing voice moves through its clip at its pitch as the clock advances.
#include "platform/headless/silent_audio.h"

#include <cmath>

namespace sledrun {

// Voices are timed by AdvanceTo, which moves each playing one by the time passed; Play, Stop and
// SetClip take a voice back to its start. For a clip with a maker, SetClip only marks the length
// as unknown, and Length works it out later. Calls on an unknown voice get null here and do
// nothing.
SilentAudio::Voice* SilentAudio::Find(VoiceId voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

double SilentAudio::Length(Voice& v) {
  if (v.length < 0) {
    v.length = v.unmade.Length();
    v.unmade = {};
    // A loop that ran while its length was unknown was never wrapped: at position 7 in a 3-second
    // clip it is really 1 second into a pass.
    if (v.length > 0) v.position = std::fmod(v.position, v.length);
  }
  return v.length;
}

void SilentAudio::AdvanceTo(double seconds) {
  // Written as a negation so that a NaN time is turned away too, along with any time that is not
  // later.
  if (!(seconds > now_)) return;
  const double dt = seconds - now_;
  now_ = seconds;
  for (auto& [id, v] : voices_) {
    if (!v.playing) continue;
    v.position += dt * v.pitch;
    if (v.loop) {
      if (v.length > 0) v.position = std::fmod(v.position, v.length);
    } else if (const double length = Length(v); v.position >= length) {
      v.playing = false;
      v.position = 0;
    }
  }
}

VoiceId SilentAudio::CreateVoice() {
  const VoiceId id = next_++;
  voices_[id] = Voice{};
  return id;
}

void SilentAudio::SetClip(VoiceId voice, const ClipSamples& clip) {
  if (Voice* v = Find(voice)) {
    v->unmade = clip.maker ? clip : ClipSamples{};
    v->length = clip.maker ? -1 : clip.Length();
    v->position = 0;
    v->playing = false;
  }
}

void SilentAudio::Play(VoiceId voice) {
  if (Voice* v = Find(voice)) {
    v->position = 0;
    // An empty clip is over as soon as it starts, unless it loops.
    v->playing = v->loop || Length(*v) > 0;
  }
}

void SilentAudio::Stop(VoiceId voice) {
  if (Voice* v = Find(voice)) {
    v->playing = false;
    v->position = 0;
  }
}

bool SilentAudio::IsPlaying(VoiceId voice) {
  const Voice* v = Find(voice);
  return v && v->playing;
}

void SilentAudio::SetPitch(VoiceId voice, float pitch) {
  // A zero, negative or NaN pitch freezes the voice: it still counts as playing, but its position
  // no longer moves.
  if (Voice* v = Find(voice)) v->pitch = pitch > 0 ? pitch : 0;
}

void SilentAudio::SetLoop(VoiceId voice, bool loop) {
  if (Voice* v = Find(voice)) v->loop = loop;
}

}  // namespace sledrun
