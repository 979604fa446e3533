// WavWriter: streams 16-bit PCM to a RIFF/WAVE file, the format every audio tool reads.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace sledrun {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter() { Close(); }
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // False when the file cannot be created.
  bool Open(const std::string& path, int sampleRate, int channels);
  bool isOpen() const { return file_ != nullptr; }
  // Interleaved samples in -1..1, clamped and rounded (no dither, so silence stays exactly 0).
  void Write(std::span<const float> interleaved);
  // Fills in the sizes; the file is complete from here on. Also done on destruction. False when any
  // write since Open failed (a full disk, a device that takes nothing).
  bool Close();
  // The first failure's reason, empty while every write went through.
  const std::string& error() const { return error_; }

  uint64_t framesWritten() const { return channels_ ? samples_ / static_cast<uint64_t>(channels_) : 0; }

  // Writes a whole mono clip at once; false when the file cannot be written.
  static bool WriteMono(const std::string& path, std::span<const float> samples, int sampleRate);

 private:
  void WriteHeader();
  void Put(const void* bytes, size_t size);
  std::FILE* file_ = nullptr;
  std::string error_;
  int sampleRate_ = 0;
  int channels_ = 0;
  uint64_t samples_ = 0;
};

}  // namespace sledrun
