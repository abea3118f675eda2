/*
 * Loads a formation's slots and derives their fill order. Coordinates pass through a chain:
 * shifted to a zero origin, sorted, picked by clamped index, then turned into 3D. Every step works
 * on copies, so positions stays as loaded, and each lookup repeats the whole chain.
 */
#include "scoring/StackConfigItem.h"

#include <algorithm>

#include "engine/core/Log.h"

void StackConfigItem::Describe(engine::FieldList<StackConfigItem>& f) {
  f.Add("btn", &StackConfigItem::btn)
      .Add("btn_on", &StackConfigItem::btn_on)
      .Add("btn_tick", &StackConfigItem::btn_tick)
      .Add("stackName", &StackConfigItem::stackName)
      .AddCustom(
          "positions",
          [](StackConfigItem& item, const nlohmann::json& j, const engine::LoadContext& ctx) {
            // Read into a local first, so a failed read leaves the item's positions untouched.
            std::vector<engine::Vec2> read;
            if (!engine::FieldCodec::Read(read, j, ctx)) return false;
            if (read.size() > static_cast<size_t>(kMaxPositions)) {
              ctx.Error("a formation of " + std::to_string(read.size()) + " slots; the first " +
                        std::to_string(kMaxPositions) + " are used and the rest are left out");
              read.resize(kMaxPositions);
            }
            item.positions = std::move(read);
            return true;
          },
          [](const StackConfigItem& item, const engine::WriteContext& ctx) {
            return engine::FieldCodec::Write(item.positions, ctx);
          });
}

std::vector<engine::Vec2> StackConfigItem::ClippedPositions() const {
  if (positions.empty()) return {};
  // The minimums start from a real slot, which is why the empty list returns first.
  float minX = positions[0].x, minY = positions[0].y;
  for (const auto& p : positions) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
  }
  std::vector<engine::Vec2> out;
  out.reserve(positions.size());
  for (const auto& p : positions) out.push_back({p.x - minX, p.y - minY});
  return out;
}

std::vector<engine::Vec2> StackConfigItem::OrderedClippedPositions() const {
  std::vector<engine::Vec2> out = ClippedPositions();
  // Slots (0,0), (1,0), (0,1) come out as (1,0), (0,0), (0,1).
  std::stable_sort(out.begin(), out.end(),
                   [](const engine::Vec2& a, const engine::Vec2& b) { return a.y != b.y ? a.y < b.y : a.x > b.x; });
  return out;
}

engine::Vec2 StackConfigItem::GetOrderedClippedPosition(int i) const {
  std::vector<engine::Vec2> ordered = OrderedClippedPositions();
  if (ordered.empty()) {
    engine::Log::Error("StackConfigItem '" + stackName + "' has no positions; every level needs at least one slot");
    return {0, 0};
  }
  // With three slots, -1 gives slot 0 and 7 gives slot 2. The empty check must come before this,
  // since clamp needs an upper bound no lower than 0.
  return ordered[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(ordered.size()) - 1))];
}

engine::Vec3 StackConfigItem::GetOrderedClippedCoords(int i) const {
  engine::Vec2 p = GetOrderedClippedPosition(i);
  // Row becomes height and column becomes depth: slot (2, 1) gives (0, 1, 2).
  return {0, p.y, p.x};
}
