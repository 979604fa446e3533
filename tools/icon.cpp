// sledrun-icon FOLDER: writes the icon files (sledrun.svg, sledrun-<size>.png) the install puts in the
// hicolor theme. The build runs it; its output is never committed.
#include <cstdio>

#include "app/icon_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: sledrun-icon FOLDER\n", stderr);
    return 2;
  }
  return sledrun::WriteIconFiles(argv[1]) ? 0 : 1;
}
