// Entry point: everything lives in the app library so that tests can drive the same start-up.
#include "app/app.h"

int main(int argc, char** argv) { return sledrun::RunApp(argc, argv); }
