// The start-up choice of audio backend.
#pragma once

#include <memory>
#include <string>

#include "platform/audio.h"

namespace sledrun {

enum class AudioMode {
  Device,  // the default sound device, silent when there is none
  Silent,  // no sound, voices keep time (headless runs)
  Record,  // the real mix rendered into a WAV file, silent when that cannot be done
};

// Never null: a device or a recorder that cannot be had falls back to silence, with one log line.
std::unique_ptr<Audio> CreateAudio(AudioMode mode, const std::string& wavPath = {});

}  // namespace sledrun
