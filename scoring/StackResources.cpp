/*
 * Lists formation names and finds a formation by name, passing over references that resolve to
 * nothing.
 */
#include "scoring/StackResources.h"

std::vector<std::string> StackResources::StackNames() const {
  std::vector<std::string> names;
  for (const auto& ref : stackItems) {
    if (const StackConfigItem* item = ref.Get()) names.push_back(item->stackName);
  }
  return names;
}

const StackConfigItem* StackResources::GetConfigItem(const std::string& nm) const {
  const StackConfigItem* first = nullptr;
  for (const auto& ref : stackItems) {
    const StackConfigItem* item = ref.Get();
    if (!item) continue;
    // Fallback for an unknown name; the result is null only when no reference resolves.
    if (!first) first = item;
    if (item->stackName == nm) return item;
  }
  return first;
}
