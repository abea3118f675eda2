#pragma once
// A fresh, uniquely named folder under the system temp directory for one test, removed with its contents
// afterwards, and whole-file reads and writes for checking what code under test wrote there.

#include <filesystem>
#include <string>

namespace support {

/// Creates the folder on construction and removes it (with its contents) on destruction.
class TempDir {
 public:
  /// `prefix` starts the folder's name; the process id, a counter and the running test's name follow.
  explicit TempDir(const std::string& prefix = "bw-test");
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  /// The folder.
  const std::filesystem::path& path() const { return dir_; }
  /// A path inside the folder (nothing is created).
  std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }
  /// Writes a text file at `relative` (creating its folders) and returns its path.
  std::filesystem::path Write(const std::string& relative, const std::string& content) const;

 private:
  std::filesystem::path dir_;
};

/// The whole content of a file ("" when it cannot be read).
std::string ReadBytes(const std::filesystem::path& file);
/// Replaces a file's content with bytes.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace support
