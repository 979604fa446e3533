// Start-up cost of the game's sounds: synthesizing every clip, as the first scene does once.
#include <benchmark/benchmark.h>

#include "content/sound_library.h"

namespace sledrun {
namespace {

void BM_SynthesizeEveryClip(benchmark::State& state) {
  size_t samples = 0;
  for (auto _ : state) {
    const SoundLibrary lib = SynthesizeSoundLibrary(static_cast<unsigned>(state.range(0)));
    samples = 0;
    for (const auto& clip : lib.All()) samples += clip->samples().size();
    benchmark::DoNotOptimize(samples);
  }
  state.counters["clips"] = static_cast<double>(SynthesizeSoundLibrary().All().size());
  state.counters["audio_seconds"] = static_cast<double>(samples) / 44100.0;
  state.counters["megabytes"] = static_cast<double>(samples * sizeof(int16_t)) / 1e6;
}
// 0 is what the game does (the machine's cores, at most 8); 1 is a single-core machine.
BENCHMARK(BM_SynthesizeEveryClip)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace sledrun
