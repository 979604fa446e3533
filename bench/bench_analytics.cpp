// What logging an analytics event costs the frame that logs it: the local provider hands the line to
// its worker, beside the same line appended and flushed on the caller's thread, as a provider that
// wrote in place would make the game loop wait.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "platform/local/jsonl_analytics.h"

namespace {

using sledrun::JsonlAnalytics;

using sledrun::bench::BenchFolder;

void BM_LogEventOnTheWorker(benchmark::State& state) {
  BenchFolder folder;
  JsonlAnalytics analytics(folder.Str());
  // The worker's writes that are still queued when the loop ends are made after the timing.
  for (auto _ : state) analytics.LogEvent("event_end_level_1");
}
BENCHMARK(BM_LogEventOnTheWorker);

// The same line appended and flushed by the caller; with the argument 1 also made durable before
// returning: what a disk that must be waited for costs.
void BM_LogEventWrittenInPlace(benchmark::State& state) {
  BenchFolder folder;
  const bool synced = state.range(0) != 0;
  std::FILE* f = std::fopen((folder.Str() + "/analytics.jsonl").c_str(), "ab");
  for (auto _ : state) {
    const std::string line = JsonlAnalytics::Line(JsonlAnalytics::Clock::now(), "event_end_level_1");
    std::fwrite(line.data(), 1, line.size(), f);
    std::fflush(f);
    if (synced) fdatasync(fileno(f));
  }
  std::fclose(f);
}
BENCHMARK(BM_LogEventWrittenInPlace)->Arg(0)->Arg(1);

}  // namespace
