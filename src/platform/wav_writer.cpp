// The canonical 44-byte header followed by little-endian samples; sizes are patched in on closing.
#include "platform/wav_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>


namespace sledrun {
namespace {

void Put16(std::vector<unsigned char>& out, uint32_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xff));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
void Put32(std::vector<unsigned char>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

}  // namespace

bool WavWriter::Open(const std::string& path, int sampleRate, int channels) {
  Close();
  error_.clear();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error_ = std::strerror(errno);
    return false;
  }
  sampleRate_ = sampleRate;
  channels_ = channels;
  samples_ = 0;
  WriteHeader();
  return true;
}

void WavWriter::WriteHeader() {
  const uint64_t dataBytes = samples_ * 2;
  // A RIFF size field is 32 bits; a longer recording keeps its samples but saturates the sizes.
  const uint32_t data = static_cast<uint32_t>(std::min<uint64_t>(dataBytes, 0xffffffffu - 36));
  std::vector<unsigned char> h;
  h.insert(h.end(), {'R', 'I', 'F', 'F'});
  Put32(h, 36 + data);
  h.insert(h.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(h, 16);
  Put16(h, 1);  // integer PCM
  Put16(h, static_cast<uint32_t>(channels_));
  Put32(h, static_cast<uint32_t>(sampleRate_));
  Put32(h, static_cast<uint32_t>(sampleRate_ * channels_ * 2));
  Put16(h, static_cast<uint32_t>(channels_ * 2));
  Put16(h, 16);
  h.insert(h.end(), {'d', 'a', 't', 'a'});
  Put32(h, data);
  // A file that cannot seek (a pipe, a device) keeps the sizes of its first header.
  if (std::fseek(file_, 0, SEEK_SET) == 0) {
    Put(h.data(), h.size());
    std::fseek(file_, 0, SEEK_END);
  } else if (samples_ == 0) {
    Put(h.data(), h.size());
  }
}

// Buffered writes fail late: the first error is kept and reported by Close.
void WavWriter::Put(const void* bytes, size_t size) {
  if (std::fwrite(bytes, 1, size, file_) != size && error_.empty()) error_ = std::strerror(errno);
}

void WavWriter::Write(std::span<const float> interleaved) {
  if (!file_) return;
  std::vector<unsigned char> bytes;
  bytes.reserve(interleaved.size() * 2);
  for (float s : interleaved) {
    const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    const auto v = static_cast<int16_t>(std::lround(c * 32767.0f));
    Put16(bytes, static_cast<uint16_t>(v));
  }
  Put(bytes.data(), bytes.size());
  samples_ += interleaved.size();
}

bool WavWriter::Close() {
  if (!file_) return error_.empty();
  WriteHeader();
  if (std::fflush(file_) != 0 && error_.empty()) error_ = std::strerror(errno);
  if (std::fclose(file_) != 0 && error_.empty()) error_ = std::strerror(errno);
  file_ = nullptr;
  return error_.empty();
}

bool WavWriter::WriteMono(const std::string& path, std::span<const float> samples, int sampleRate) {
  WavWriter w;
  if (!w.Open(path, sampleRate, 1)) return false;
  w.Write(samples);
  return w.Close();
}

}  // namespace sledrun
