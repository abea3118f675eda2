/*
 * Keeps named functions in a table that is a service of the current engine, and runs them by name.
 * Each operation fetches the table through Table(), which gives null when no engine is running, so
 * callers must handle that case.
 */
#include "engine/app/ScriptCommands.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct CommandTable : EngineService {
  std::map<std::string, std::function<void()>> commands;
};

CommandTable* Table() {
  Engine* engine = Engine::TryCurrent();
  return engine ? &engine->Service<CommandTable>() : nullptr;
}

}  // namespace

void ScriptCommands::Register(const std::string& name, std::function<void()> fn) {
  CommandTable* table = Table();
  if (!table) {
    Log::Error("ScriptCommands: \"" + name + "\" registered with no engine running; ignored");
    return;
  }
  table->commands[name] = std::move(fn);
}

void ScriptCommands::Unregister(const std::string& name) {
  if (CommandTable* table = Table()) table->commands.erase(name);
}

bool ScriptCommands::Invoke(const std::string& name) {
  CommandTable* table = Table();
  if (!table) return false;
  auto it = table->commands.find(name);
  // An empty function counts as an unknown command, since calling an empty std::function throws.
  if (it == table->commands.end() || !it->second) return false;
  auto fn = it->second;  // a command may replace itself
  fn();
  return true;
}

std::vector<std::string> ScriptCommands::Names() {
  std::vector<std::string> names;
  if (CommandTable* table = Table()) {
    // The map is ordered by key, so the names come out sorted.
    for (auto& [name, fn] : table->commands) names.push_back(name);
  }
  return names;
}

}  // namespace engine
