// Runs the game binary as a player's shell would, capturing its output and exit code.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>

#include "app/open_preferences.h"
#include "platform/preferences.h"

namespace sledrun::testing {

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A fresh folder under the system's temporary folder, removed when the object goes.
struct TempDir {
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "sledrun-test-XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// args are appended to the binary's path as shell words (the tests pass only plain words and paths).
// env adds or overrides variables; wrapper (such as xvfb-run) runs the binary inside it.
inline RunResult RunSledrun(const std::string& args, const std::string& env = "", const std::string& wrapper = "") {
  TempDir io;
  const auto errPath = io.path / "stderr";
  const std::string cmd = "env SDL_VIDEODRIVER=offscreen MESA_SHADER_CACHE_DISABLE=true ALSOFT_LOGLEVEL=0 " + env + " " +
                          wrapper + " '" SLEDRUN_BINARY "' " + args + " 2>'" + errPath.string() + "' </dev/null";
  RunResult r;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
  const int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = ReadFile(errPath);
  return r;
}

// Readies dataDir as the store of a player who has started the game once and seen the three tooltips,
// for the runs that ride the lessons' levels without stopping at them.
inline void LessonsLearned(const std::filesystem::path& dataDir) {
  RunSledrun("--headless --frames 1 --data-dir '" + dataDir.string() + "'");
  std::unique_ptr<Preferences> prefs = OpenPreferences(dataDir.string());
  for (const char* key : {"TooltipJumpIsShowed", "TooltipBackflipIsShowed", "TooltipPlaneIsShowed"}) prefs->SetInt(key, 1);
}

}  // namespace sledrun::testing
