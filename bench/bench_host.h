// The game as its window runs it, minus the window, for benchmarks: the real content, Box2D, fonts that
// measure, the silent audio clock, on a screen the benchmark gives.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/host.h"
#include "platform/headless/memory_preferences.h"
#include "platform/headless/recorded_device.h"
#include "platform/headless/silent_audio.h"
#include "platform/sdl/sdl_fonts.h"

namespace sledrun::bench {

inline std::unique_ptr<Host> HeadlessHost(std::unique_ptr<Renderer> screen, int level) {
  Backends b;
  b.prefs = std::make_unique<MemoryPreferences>();
  b.renderer = std::move(screen);
  b.input = std::make_unique<QueuedInput>();
  b.audio = std::make_unique<SilentAudio>();
  b.device = std::make_unique<RecordedDevice>(std::vector<std::string>{"en_GB"});
  SdlFontsOptions fonts;
  fonts.drawGlyphs = false;
  b.fonts = SdlFonts::Create(fonts);
  auto host = std::make_unique<Host>(std::move(b));
  host->StartGame(level);
  return host;
}

}  // namespace sledrun::bench
