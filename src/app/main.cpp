// Entry point: everything lives in the app library so that tests can drive the same start-up.
#include "app/app.h"
#include "platform/malloc_arenas.h"

int main(int argc, char** argv) {
  sledrun::KeepFewMallocArenas();  // before the first thread
  return sledrun::RunApp(argc, argv);
}
