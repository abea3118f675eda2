/*
 * Gives one test an empty folder of its own; the constructor makes it, Write fills it and the
 * destructor deletes it with its contents.
 */
#pragma once
// A fresh folder under the system temp directory for one test, removed afterwards.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace engine::test {

class TempFolder {
 public:
  TempFolder() {
    static int counter = 0;
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps parallel test processes apart, the counter keeps folders within one
    // process apart.
    std::string name = "bw-ui-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    if (info) name += std::string("-") + info->name();
    // Parameterised test names contain a slash, which would add a directory level and leave the
    // outer folder behind on removal.
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    // The error_code overload reports failure without throwing, since an exception leaving a
    // destructor would end the process.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  /// Writes a text file (creating folders) and returns its path.
  std::filesystem::path Write(const std::string& relative, const std::string& content) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::test
