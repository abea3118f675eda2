#include "services/backends/FileUrlFetcher.h"

#include <fstream>
#include <sstream>
#include <string_view>

namespace QuorvinExtra {
namespace {

constexpr std::string_view kScheme = "file://";

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

bool FileUrlFetcher::Fetch(const std::string& url, std::function<void(const std::string&)> onAnswer,
                           std::string* error) {
  if (url.rfind(kScheme, 0) != 0) {
    SetError(error, "only file:// addresses can be fetched (this build makes no network requests): " + url);
    return false;
  }
  // file:///abs/path and file://localhost/abs/path both name /abs/path.
  std::string path = url.substr(kScheme.size());
  if (path.rfind("localhost/", 0) == 0) path.erase(0, std::string_view("localhost").size());
  if (path.empty() || path.front() != '/') {
    SetError(error, "a file:// address needs an absolute path: " + url);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, "cannot read " + path);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (onAnswer) onAnswer(text.str());
  return true;
}

}  // namespace QuorvinExtra
