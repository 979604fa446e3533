// One OpenAL context per backend; every voice is a listener-relative source without distance
// attenuation, as the game sets each voice's loudness itself.
#include "platform/openal/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
// The loopback recorder needs OpenAL Soft's extensions; the web's OpenAL has neither the header nor
// the device, and there the recorder is not built.
#if SLEDRUN_OPENAL_LOOPBACK
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "platform/log.h"
#include "platform/wav_writer.h"

namespace sledrun {
namespace {

constexpr int kRecordRate = 44100;
constexpr int kRecordChannels = 1;

// alcRenderSamplesSOFT's signature, spelled out so that the player's backend compiles without alext.h.
using RenderSamples = void (*)(ALCdevice*, ALCvoid*, ALCsizei);

class OpenALAudio : public Audio {
 public:
  OpenALAudio(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    MakeCurrent();
    alListenerf(AL_GAIN, master_ * kMixHeadroom);
  }

  ~OpenALAudio() override {
    MakeCurrent();
    for (auto& [id, source] : voices_) alDeleteSources(1, &source);
    for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  // Recording: from here on AdvanceTo mixes into the file.
  void Record(RenderSamples render, std::unique_ptr<WavWriter> wav) {
    render_ = render;
    wavOwned_ = std::move(wav);
  }

  bool FinishRecording(std::string& why) override {
    if (!wavOwned_ || wavOwned_->Close()) return true;
    why = "the recording could not be written (" + wavOwned_->error() + ")";
    return false;
  }

  void SetMasterVolume(float volume) override {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    MakeCurrent();
    alListenerf(AL_GAIN, master_ * kMixHeadroom);
  }
  float MasterVolume() const override { return master_; }

  void AdvanceTo(double seconds) override {
    if (!render_ || !wavOwned_) return;
    const long long target = std::llround(seconds * kRecordRate);
    if (target <= rendered_) return;
    MakeCurrent();
    std::vector<float> chunk;
    while (rendered_ < target) {
      const int frames = static_cast<int>(std::min<long long>(target - rendered_, 4096));
      chunk.resize(static_cast<size_t>(frames) * kRecordChannels);
      render_(device_, chunk.data(), frames);
      wavOwned_->Write(chunk);
      rendered_ += frames;
    }
  }

  VoiceId CreateVoice() override {
    MakeCurrent();
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) {
      if (!warnedVoices_) LogLine("audio: out of OpenAL sources; further sounds are not heard");
      warnedVoices_ = true;
      return 0;
    }
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    const VoiceId id = nextVoice_++;
    voices_[id] = source;
    return id;
  }

  void DestroyVoice(VoiceId voice) override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    MakeCurrent();
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    voices_.erase(it);
  }

  void SetClip(VoiceId voice, const ClipSamples& clip) override {
    const ALuint source = Source(voice);
    if (!source) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(Buffer(clip)));
  }

  void Play(VoiceId voice) override {
    if (const ALuint source = Source(voice)) alSourcePlay(source);
  }

  void Stop(VoiceId voice) override {
    if (const ALuint source = Source(voice)) alSourceStop(source);
  }

  bool IsPlaying(VoiceId voice) override {
    const ALuint source = Source(voice);
    if (!source) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }

  void SetVolume(VoiceId voice, float volume) override {
    if (const ALuint source = Source(voice)) alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
  }

  void SetPitch(VoiceId voice, float pitch) override {
    if (const ALuint source = Source(voice)) alSourcef(source, AL_PITCH, pitch > 0 ? pitch : 0.0f);
  }

  void SetLoop(VoiceId voice, bool loop) override {
    if (const ALuint source = Source(voice)) alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }

 private:
  // Another backend (a test's) may have made its context current since.
  void MakeCurrent() {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
  }

  ALuint Source(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0;
    MakeCurrent();
    return it->second;
  }

  // The clip's samples as an OpenAL buffer, uploaded on first use (and made then, if nobody had).
  ALuint Buffer(const ClipSamples& given) {
    if (given.sampleRate <= 0) return 0;
    auto it = buffers_.find(given.id);
    if (it != buffers_.end()) return it->second;
    const ClipSamples clip = given.Made();
    if (clip.samples.empty()) return 0;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // OpenAL keeps a buffer in the format it is given: 16-bit, its copy is as small as ours.
    const auto bytes = static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t));
    alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(), bytes, clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      LogLine("audio: OpenAL refused the samples of " + std::string(clip.name));
      alDeleteBuffers(1, &buffer);
      buffer = 0;
    }
    buffers_[clip.id] = buffer;
    return buffer;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  float master_ = 1;
  VoiceId nextVoice_ = 1;
  std::unordered_map<VoiceId, ALuint> voices_;
  std::unordered_map<uint32_t, ALuint> buffers_;
  bool warnedVoices_ = false;
  RenderSamples render_ = nullptr;
  std::unique_ptr<WavWriter> wavOwned_;
  long long rendered_ = 0;
};

void SetWhy(std::string* whyNot, const std::string& why) {
  if (whyNot) *whyNot = why;
}

}  // namespace

std::unique_ptr<Audio> OpenDeviceAudio(std::string* whyNot) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    SetWhy(whyNot, "no sound device could be opened");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    alcCloseDevice(device);
    SetWhy(whyNot, "the sound device refused an OpenAL context");
    return nullptr;
  }
  return std::make_unique<OpenALAudio>(device, context);
}

std::unique_ptr<Audio> OpenRecordingAudio(const std::string& wavPath, std::string* whyNot) {
#if !SLEDRUN_OPENAL_LOOPBACK
  SetWhy(whyNot, "this build's OpenAL has no loopback device to record " + wavPath);
  return nullptr;
#else
  // The loopback device needs no sound server, and OpenAL Soft would otherwise probe every one it
  // knows (connecting to the desktop's) when it starts; it reads its driver list once, at its first call.
  setenv("ALSOFT_DRIVERS", "null", 1);
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
    SetWhy(whyNot, "OpenAL has no loopback device to record " + wavPath);
    return nullptr;
  }
  auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto isSupported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  ALCdevice* device = openLoopback ? openLoopback(nullptr) : nullptr;
  if (!device || !isSupported || !render ||
      isSupported(device, kRecordRate, ALC_MONO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
    if (device) alcCloseDevice(device);
    SetWhy(whyNot, "the OpenAL loopback device cannot render to record " + wavPath);
    return nullptr;
  }
  // Mono float mixing without head-related filtering: every voice of the game is centred, and so what
  // is played lands in the file at its own level, the plain sum of the voices (a stereo mix would
  // spread a centred voice over both sides at lower gains). The limiter is on, as on a player's
  // device: the mix's headroom keeps it idle in a normal ride, and it stops a rare pile-up of loud
  // voices from clipping the file.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                          ALC_FREQUENCY, kRecordRate, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE,
                          0};
  ALCcontext* context = alcCreateContext(device, attrs);
  if (!context) {
    alcCloseDevice(device);
    SetWhy(whyNot, "the OpenAL loopback device refused a context to record " + wavPath);
    return nullptr;
  }
  auto wav = std::make_unique<WavWriter>();
  if (!wav->Open(wavPath, kRecordRate, kRecordChannels)) {
    alcDestroyContext(context);
    alcCloseDevice(device);
    SetWhy(whyNot, "cannot write " + wavPath);
    return nullptr;
  }
  auto audio = std::make_unique<OpenALAudio>(device, context);
  audio->Record(render, std::move(wav));
  return audio;
#endif
}

}  // namespace sledrun
