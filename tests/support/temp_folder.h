// A folder of this test process's own inside the system's temporary folder.
// ctest runs many test processes side by side, so each gets its own; it is
// made on first use and removed, with all it holds, when the process ends.
// Header-only, so that the benchmarks can write their pictures there too.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace temp_folder_detail {

class ProcessFolder {
 public:
  ProcessFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("voidgate_test_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~ProcessFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ProcessFolder(const ProcessFolder&) = delete;
  ProcessFolder& operator=(const ProcessFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace temp_folder_detail

inline std::string TestTempFolder() {
  static const temp_folder_detail::ProcessFolder folder;
  return folder.path().string();
}

// A path inside that folder.
inline std::string TestTempPath(const std::string& name) {
  return (std::filesystem::path(TestTempFolder()) / name).string();
}
