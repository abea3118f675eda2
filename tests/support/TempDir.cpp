/*
 * Gives a test its own folder on disk, with helpers that read and write whole files byte for byte.
 */
#include "tests/support/TempDir.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace support {

TempDir::TempDir(const std::string& prefix) {
  static int counter = 0;
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps parallel runs apart and the counter separates several folders of one
  // test. Prefix "bw-test", process 12, first folder and test "A/0" give "bw-test-12-0-A_0".
  std::string name = prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  // There is no current test when the object is created outside one, and the name then ends with
  // the counter.
  if (info != nullptr) name += std::string("-") + info->name();
  // Parameterised tests have a '/' in their name.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  dir_ = std::filesystem::temp_directory_path() / name;
  // Process ids are reused, so an old run may have left a folder of this name.
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
}

TempDir::~TempDir() {
  // With an error code remove_all reports a failure without throwing, which a destructor must not
  // do.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& content) const {
  std::filesystem::path file = dir_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
  return file;
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace support
