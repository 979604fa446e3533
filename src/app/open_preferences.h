// Picks the store the game saves its progress in, and survives whatever it finds on disk.
#pragma once

#include <memory>
#include <string>

#include "platform/preferences.h"

namespace sledrun {

// The store in dataDir/prefs.sqlite3, creating the folder (0700) and the file (0600) if needed; a
// journal left by an earlier file of that name is kept aside, not applied. It never fails and never
// destroys a file: an unreadable file is renamed to prefs.sqlite3.bad-<time> and a fresh one is
// started with whatever could be read; a file that cannot be written (read-only, locked) is read
// and the session keeps its progress in memory. Each such case writes one line to the log.
std::unique_ptr<Preferences> OpenPreferences(const std::string& dataDir);

// The saved progress in dataDir as it is, for tools that only look: nothing is created, folded in
// or moved, not even when the file is damaged. A missing folder or file reads as empty.
std::unique_ptr<Preferences> ReadPreferences(const std::string& dataDir);

// The one copy of the game that may write into a data folder. Two copies that each save what they
// hold would take turns writing over each other's progress.
class DataFolderLock {
 public:
  // Owned unless another live process holds the folder (why says so); a folder that cannot hold a
  // lock file is owned too, since its store cannot be written by anyone.
  static DataFolderLock Take(const std::string& dataDir, std::string& why);
  ~DataFolderLock();
  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&&) = delete;

  bool owned() const { return owned_; }

 private:
  DataFolderLock() = default;
  int fd_ = -1;
  bool owned_ = false;
};

}  // namespace sledrun
