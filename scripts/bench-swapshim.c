/* Preloaded into a game under measurement by scripts/bench: notes when each frame reaches the screen
 * (SDL_RenderPresent or SDL_GL_SwapWindow, whichever the game presents with), the process's CPU time
 * and its peak resident memory, and ends the game once enough frames have been seen. The same shim
 * measures this game and the peer, so their figures are taken the same way.
 * BENCH_OUT: the file written; BENCH_FROM, BENCH_FRAMES: the frames over which CPU is counted. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long g_frames;
static double g_first, g_cpuFrom, g_wallFrom;
static long g_hwmFirst;

static double Now(clockid_t c) {
  struct timespec t;
  clock_gettime(c, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

static long PeakKb(void) {
  FILE* f = fopen("/proc/self/status", "r");
  char line[256];
  long kb = 0;
  while (f && fgets(line, sizeof line, f))
    if (strncmp(line, "VmHWM:", 6) == 0) kb = atol(line + 6);
  if (f) fclose(f);
  return kb;
}

static long EnvLong(const char* name, long fallback) {
  const char* v = getenv(name);
  return v ? atol(v) : fallback;
}

static int g_reported;

/* Writes the figures over the frames counted so far. */
static void Report(void) {
  const long from = EnvLong("BENCH_FROM", 60);
  const long counted = g_frames - from;
  const double cpu = Now(CLOCK_PROCESS_CPUTIME_ID) - g_cpuFrom, wall = Now(CLOCK_MONOTONIC) - g_wallFrom;
  FILE* out = fopen(getenv("BENCH_OUT") ? getenv("BENCH_OUT") : "/dev/stderr", "w");
  g_reported = 1;
  if (!out) return;
  fprintf(out, "first_frame_wall %.6f\npeak_kb_first_screen %ld\npeak_kb_end %ld\ncpu_ms_per_frame %.4f\nfps %.2f\n",
          g_first, g_hwmFirst, PeakKb(), counted > 0 ? 1000 * cpu / counted : 0.0, counted > 0 ? counted / wall : 0.0);
  fclose(out);
}

static void Presented(void) {
  const long from = EnvLong("BENCH_FROM", 60), count = EnvLong("BENCH_FRAMES", 300);
  ++g_frames;
  if (g_frames == 1) g_first = Now(CLOCK_REALTIME);
  /* The first screen, settled: what a player's machine pays to show it. */
  if (g_frames == 30) g_hwmFirst = PeakKb();
  if (g_frames == from) {
    g_cpuFrom = Now(CLOCK_PROCESS_CPUTIME_ID);
    g_wallFrom = Now(CLOCK_MONOTONIC);
  }
  if (g_frames == from + count) {
    Report();
    _exit(0);
  }
}

/* A program that ends by itself before the count (a timed ride) still reports what it showed. */
__attribute__((destructor)) static void ReportAtExit(void) {
  if (!g_reported && g_frames > EnvLong("BENCH_FROM", 60)) Report();
}

void SDL_RenderPresent(void* renderer) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  Presented();
}

void SDL_GL_SwapWindow(void* window) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  real(window);
  Presented();
}

/* The peer draws through SFML, which swaps with GLX directly. */
void glXSwapBuffers(void* display, unsigned long drawable) {
  static void (*real)(void*, unsigned long);
  if (!real) real = (void (*)(void*, unsigned long))dlsym(RTLD_NEXT, "glXSwapBuffers");
  real(display, drawable);
  Presented();
}
