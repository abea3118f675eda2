#include "engine/app/ScriptCommands.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, std::function<void()>>& Commands() {
  static std::map<std::string, std::function<void()>> commands;
  return commands;
}
}  // namespace

void ScriptCommands::Register(const std::string& name, std::function<void()> fn) { Commands()[name] = std::move(fn); }
void ScriptCommands::Unregister(const std::string& name) { Commands().erase(name); }

bool ScriptCommands::Invoke(const std::string& name) {
  auto it = Commands().find(name);
  if (it == Commands().end() || !it->second) return false;
  auto fn = it->second;  // a command may replace itself
  fn();
  return true;
}

std::vector<std::string> ScriptCommands::Names() {
  std::vector<std::string> names;
  for (auto& [name, fn] : Commands()) names.push_back(name);
  return names;
}

}  // namespace engine
