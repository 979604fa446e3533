// The game process: command line, backends, the loop. main() and the end-to-end tests both call RunApp.
#pragma once

namespace sledrun {

int RunApp(int argc, char** argv);

}  // namespace sledrun
