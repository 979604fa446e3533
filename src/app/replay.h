// Replays: a run written down as its start (program version, level, rider, the whole store, the
// screen, the languages) and every frame's duration with the input events that frame latched, so that
// playing it back steps the same frames on the same input and prints the same --events lines.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/preferences.h"
#include "util/vec.h"

namespace sledrun {

struct ReplayHeader {
  std::string version;             // the program that recorded it
  std::optional<int> level;        // --level of the recorded run; none: the store's own
  int charID = 0;                  // the rider on the pad at the start (also in the store)
  bool devKeys = false;
  Vec2 screen;                     // the screen in pixels, which the interface is laid out on
  std::vector<std::string> languages;
  PrefMap prefs;                   // every key of the store at the start
};

struct ReplayFrame {
  float dt = 0;
  std::vector<QueuedInput::Event> events;
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayFrame> frames;
};

struct ReplayParse {
  Replay replay;
  int errorLine = 0;  // 1-based; 0 with an error: the file could not be read at all
  std::string error;
  bool ok() const { return error.empty(); }
};

ReplayParse ParseReplay(const std::string& text);
ReplayParse LoadReplay(const std::string& path);

// Writes a replay as the run goes: the header at once, then each frame when its input is latched.
// The file is flushed every second of frames, so a run that is killed leaves a replay of most of it.
class ReplayWriter {
 public:
  // False (and a reason) when the file cannot be created.
  bool Open(const std::string& path, const ReplayHeader& header, std::string* whyNot);
  ~ReplayWriter();

  // Before the frame of dt seconds is stepped.
  void BeginFrame(float dt);
  // The events that frame latched (the input's latch tap calls it).
  void Latched(const std::vector<QueuedInput::Event>& events);
  void Close();

 private:
  std::FILE* file_ = nullptr;
  std::string pending_;
  int unflushed_ = 0;
};

// The input of a replayed run: each frame latches the events its recorded frame latched.
class ReplayInput final : public QueuedInput {
 public:
  explicit ReplayInput(std::vector<ReplayFrame> frames) : frames_(std::move(frames)) {}
  void NewFrame(double realSeconds) override;
  // Frames not yet played.
  size_t FramesLeft() const { return frames_.size() - next_; }
  float NextFrameTime() const { return next_ < frames_.size() ? frames_[next_].dt : 0; }

 private:
  std::vector<ReplayFrame> frames_;
  size_t next_ = 0;
};

// The line the refusal of another version's replay prints (without "sledrun: " and the newline).
std::string ForeignVersionMessage(const std::string& path, const std::string& recordedBy);

}  // namespace sledrun
