// Reads back the 16-bit PCM files the recorder writes, so a test can look at what a run played.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace sledrun {

// Parses a WAV file with a 44-byte header into floats and measures its loudness over a span of
// time. ReadWav sets ok last, after its header checks have passed, so callers test ok before using
// the samples; Peak then turns seconds into frames through Index.
struct WavData {
  int sampleRate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved, -1..1
  bool ok = false;

  // Zero channels, as after a failed read, gives 0 instead of a division by zero.
  size_t frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
  // Largest magnitude over [from, to) seconds of the first channel.
  float Peak(double from, double to) const {
    float p = 0;
    for (size_t i = Index(from); i < Index(to) && i < frames(); ++i) p = std::fmax(p, std::fabs(samples[i * channels]));
    return p;
  }
  // Rounding keeps a product that falls a hair short of a whole frame from losing one.
  size_t Index(double seconds) const { return static_cast<size_t>(std::llround(seconds * sampleRate)); }
};

inline uint32_t ReadLe(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  // Starts at the highest byte: 0x34 0x12 gives 0x12, then 0x1234.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

inline WavData ReadWav(const std::string& path) {
  WavData out;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  std::vector<unsigned char> bytes;
  unsigned char buf[65536];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
  std::fclose(f);
  if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return out;
  if (ReadLe(&bytes[20], 2) != 1 || ReadLe(&bytes[34], 2) != 16) return out;
  out.channels = static_cast<int>(ReadLe(&bytes[22], 2));
  out.sampleRate = static_cast<int>(ReadLe(&bytes[24], 4));
  const uint32_t dataBytes = ReadLe(&bytes[40], 4);
  // Samples must fill the rest of the file exactly, so a truncated one is refused.
  if (std::memcmp(&bytes[36], "data", 4) != 0 || 44 + static_cast<size_t>(dataBytes) != bytes.size()) return out;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
    // The int16_t cast restores the sign: 0xFFFF becomes -1, not 65535.
    out.samples.push_back(static_cast<float>(static_cast<int16_t>(ReadLe(&bytes[i], 2))) / 32767.0f);
  }
  out.ok = true;
  return out;
}

}  // namespace sledrun
