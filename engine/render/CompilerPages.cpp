/*
 * Walks the process's own memory map and asks the kernel to drop the pages of qualifying library
 * mappings. In smaps a header line opens a mapping and its attribute lines follow, so a mapping
 * can be judged once the next header or the end is reached. Outside Linux nothing is scanned and
 * the count is 0.
 */
#include "engine/render/CompilerPages.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace engine {
namespace {

struct CodeMapping {
  uintptr_t start = 0, end = 0;
  bool candidate = false;  // executable, never writable, of the compiler's library
  bool written = false;    // holds a page of its own (a patched or copied one): left alone
};

void ReleaseIfClean(const CodeMapping& m, size_t& released) {
  if (!m.candidate || m.written || m.end <= m.start) return;
  // After MADV_DONTNEED a private file mapping is read from the file again, which would lose
  // privately modified pages; hence the written check above.
  if (::madvise(reinterpret_cast<void*>(m.start), m.end - m.start, MADV_DONTNEED) == 0) ++released;
}

}  // namespace

bool CompilerPages::IsCompilerLibrary(std::string_view path) {
  const size_t slash = path.rfind('/');
  const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return file.starts_with("libLLVM");
}

size_t CompilerPages::Release() {
  size_t released = 0;
#ifdef __linux__
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  CodeMapping m;
  const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  while (std::getline(smaps, line)) {
    const size_t dash = line.find('-');
    const size_t space = line.find(' ');
    // Attribute names start with a capital letter, so lowercase hex digits running up to the first
    // dash mark a header.
    const bool header = dash != std::string::npos && space != std::string::npos && dash < space &&
                        line.find_first_not_of("0123456789abcdef") == dash;
    if (header) {
      ReleaseIfClean(m, released);
      // "start-end perms offset dev inode path"
      std::istringstream in(line);
      std::string range, perms, offset, dev, inode, path;
      in >> range >> perms >> offset >> dev >> inode >> path;
      m = CodeMapping{};
      m.start = std::stoull(range.substr(0, dash), nullptr, 16);
      m.end = std::stoull(range.substr(dash + 1), nullptr, 16);
      m.candidate = perms == "r-xp" && IsCompilerLibrary(path) && m.start % page == 0;
    } else if (line.starts_with("Anonymous:")) {
      // Skips the 10 characters of the label; "Anonymous: 8 kB" parses as 8, which marks the
      // mapping as written.
      m.written = std::stoull(line.substr(10)) > 0;
    }
  }
  // The last mapping has no following header to trigger its release.
  ReleaseIfClean(m, released);
#endif
  return released;
}

}  // namespace engine
