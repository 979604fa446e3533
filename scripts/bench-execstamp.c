/* Run by scripts/bench in front of a program under measurement: writes the wall-clock time into the
 * file given and then becomes the program (exec), so that the time from the program's exec to its
 * first frame presented can be read beside the swap shim's figures.
 * Usage: bench-execstamp FILE PROGRAM [ARGS...] */
#define _GNU_SOURCE
#include <stdio.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 3) {
    fputs("usage: bench-execstamp FILE PROGRAM [ARGS...]\n", stderr);
    return 2;
  }
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  FILE* f = fopen(argv[1], "w");
  if (f) {
    fprintf(f, "%.6f\n", t.tv_sec + t.tv_nsec / 1e9);
    fclose(f);
  }
  execvp(argv[2], argv + 2);
  perror(argv[2]);
  return 127;
}
