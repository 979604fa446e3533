// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace sledrun::test {

// Creates a uniquely named directory when constructed and deletes the whole tree when destroyed,
// so a test's files live as long as the object. ReadBytes and WriteBytes move whole files as raw
// bytes, letting a test compare or plant exact contents.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sledrun-prefs-XXXXXX").string();
    // mkdtemp fills in the six X's in place, so it needs a writable buffer.
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    // Tests take write permission away; give it back so the folder can go.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the folder while the first object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string Str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// A file that can't be opened reads as an empty string.
inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the caller goes on.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace sledrun::test
