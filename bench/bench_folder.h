// A fresh folder under the system's temporary folder for one benchmark, removed when it goes.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace sledrun::bench {

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sledrun-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string Str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace sledrun::bench
