// The saved-progress folder as the game binary and its tools treat it: one copy of the game owns
// it, the printing tool only reads it, and nobody else on the machine may read it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "app/open_preferences.h"
#include "app/run_binary.h"
#include "platform/log.h"
#include "platform/sqlite/temp_folder.h"

namespace sledrun {
namespace {

namespace fs = std::filesystem;
using testing::RunSledrun;
using testing::TempDir;

std::string Dir(const fs::path& d) { return "--data-dir '" + d.string() + "'"; }

mode_t ModeOf(const fs::path& p) {
  struct stat info{};
  stat(p.c_str(), &info);
  return info.st_mode & 07777;
}

// True while some process holds the folder's lock.
bool Held(const fs::path& folder) {
  int fd = open((folder / "sledrun.lock").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
  close(fd);
  return held;
}

// The value of key as --print-prefs would show it; "" when absent.
std::string Saved(const fs::path& folder, const std::string& key) {
  for (const PrefEntry& e : ReadPreferences(folder.string())->Entries()) {
    if (e.key == key) return e.type + ":" + e.value;
  }
  return "";
}

// Waits up to ten seconds for another process to get somewhere.
bool Eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 1000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// A copy of the game that rides until it is stopped.
pid_t StartGame(const fs::path& folder) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    execl(SLEDRUN_BINARY, SLEDRUN_BINARY, "--headless", "--autostart", "--data-dir", folder.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

TEST(StoreBinary, ASecondCopyOnTheSameFolderRefusesAndAKilledOwnerBlocksNobody) {
  TempDir data;
  testing::LessonsLearned(data.path);
  const pid_t first = StartGame(data.path);
  ASSERT_GT(first, 0);
  ASSERT_TRUE(Eventually([&] { return Saved(data.path, "SystemCounter") == "int:2"; })) << "the first copy never started";
  ASSERT_TRUE(Held(data.path));

  testing::RunResult second = RunSledrun("--headless --frames 2 " + Dir(data.path));
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.err.find("another copy of the game is using it"), std::string::npos) << second.err;
  EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
  EXPECT_TRUE(Held(data.path)) << "the first copy still owns the folder";
  // Its ride ends in the lesson's stone, and the game over saves the coins left on the road.
  EXPECT_TRUE(Eventually([&] { return !Saved(data.path, "CoinsArray").empty(); })) << "the first copy saves on";

  kill(first, SIGKILL);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the first copy ran until it was killed, exit " << WEXITSTATUS(status);
  testing::RunResult next = RunSledrun("--headless --frames 2 " + Dir(data.path));
  EXPECT_EQ(next.exitCode, 0) << next.err;
  const std::string printed = RunSledrun("--print-prefs " + Dir(data.path)).out;
  EXPECT_NE(printed.find("SystemCounter\tint\t3\n"), std::string::npos)
      << "the first copy's start-up and the next one were saved:\n" << printed;
}

TEST(StoreBinary, PrintingTheProgressWritesNothing) {
  TempDir data;
  const fs::path missing = data.path / "not" / "there";
  EXPECT_EQ(RunSledrun("--print-prefs " + Dir(missing)).exitCode, 0);
  EXPECT_FALSE(fs::exists(data.path / "not")) << "no folder was made";

  // A game killed right after a save: its last value only in the journal.
  pid_t child = fork();
  if (child == 0) {
    SetLogSink([](std::string_view) {});
    auto prefs = OpenPreferences(data.path.string());
    prefs->SetInt("PlayerCoins", 41);
    raise(SIGKILL);
  }
  waitpid(child, nullptr, 0);
  const fs::path file = data.path / "prefs.sqlite3";
  const std::string store = test::ReadBytes(file), journal = test::ReadBytes(file.string() + "-wal");
  ASSERT_FALSE(journal.empty());

  testing::RunResult printed = RunSledrun("--print-prefs " + Dir(data.path));
  EXPECT_EQ(printed.out, "PlayerCoins\tint\t41\n");
  EXPECT_EQ(test::ReadBytes(file), store);
  EXPECT_EQ(test::ReadBytes(file.string() + "-wal"), journal) << "the journal was not folded in";
}

TEST(StoreBinary, TheFoldersAndTheStoreAreTheOwnersAlone) {
  TempDir data;
  const fs::path folder = data.path / "new" / "sledrun";
  const mode_t before = umask(022);
  testing::RunResult r = RunSledrun("--headless --frames 2 " + Dir(folder));
  umask(before);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ModeOf(data.path / "new"), 0700u);
  EXPECT_EQ(ModeOf(folder), 0700u);
  EXPECT_EQ(ModeOf(folder / "prefs.sqlite3"), 0600u);
  EXPECT_EQ(ModeOf(folder / "sledrun.lock"), 0600u);
}

}  // namespace
}  // namespace sledrun
