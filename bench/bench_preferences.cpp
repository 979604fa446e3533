// What one saved value costs the frame that saves it: the SQLite store (durable commit per write)
// beside the in-memory store, and the checkpoint the game hides behind a fade.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/open_preferences.h"
#include "bench_folder.h"
#include "platform/headless/memory_preferences.h"

namespace {

using sledrun::Preferences;
using sledrun::bench::BenchFolder;


// A changing value, as a coin pickup writes; an unchanged one would not reach the disk at all.
void SetIntLoop(benchmark::State& state, Preferences& prefs) {
  int coins = 0;
  for (auto _ : state) prefs.SetInt("PlayerCoins", ++coins);
}

void BM_SqliteSetInt(benchmark::State& state) {
  BenchFolder folder;
  auto prefs = sledrun::OpenPreferences(folder.Str());
  SetIntLoop(state, *prefs);
}
BENCHMARK(BM_SqliteSetInt)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_MemorySetInt(benchmark::State& state) {
  sledrun::MemoryPreferences prefs;
  SetIntLoop(state, prefs);
}
BENCHMARK(BM_MemorySetInt)->Unit(benchmark::kMicrosecond);

// The checkpoint after a level's worth of writes (a few hundred coins and their seals).
void BM_SqliteCheckpoint(benchmark::State& state) {
  BenchFolder folder;
  auto prefs = sledrun::OpenPreferences(folder.Str());
  int coins = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < state.range(0); ++i) prefs->SetInt("PlayerCoins", ++coins);
    state.ResumeTiming();
    prefs->Checkpoint();
  }
}
BENCHMARK(BM_SqliteCheckpoint)->Arg(400)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
