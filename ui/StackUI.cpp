/*
 * Builds a pyramid of icons from two layout nodes and lights the first so many of them. StackUI
 * makes the rows and hands them the icon node, and each row makes its own icons. Both lists are
 * reversed after building, so SetStacked fills from the last-built, widest row and from the
 * last-built icon within it.
 */
#include "ui/StackUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/ui/UiLayoutLoader.h"
#include "ui/ScreenParts.h"

namespace {

void ClearChildren(engine::Transform& parent) {
  for (int i = parent.childCount() - 1; i >= 0; --i) {
    engine::GameObject& child = parent.GetChild(i)->gameObject();
    // Hidden now, so the old pieces take no room in this frame's layout; destroyed at the frame's end.
    child.SetActive(false);
    engine::Destroy(&child);
  }
}

template <class T>
T* BuildWith(const nlohmann::json& node, engine::Transform& parent, const char* what) {
  // Null when the node is not an object or cannot be built; a built node lacking the component
  // gets one added.
  if (!node.is_object()) return nullptr;
  engine::GameObject* built = engine::UiLayoutLoader::Build(node, &parent, std::string("StackUI ") + what);
  if (!built) return nullptr;
  T* c = built->GetComponent<T>();
  return c ? c : built->AddComponent<T>();
}

}  // namespace

void StackIcon::FindParts() {
  screen_parts::Find(*this, "Bg", bg);
  screen_parts::Find(*this, "Img", img);
}

void StackIcon::Set(bool on) {
  FindParts();
  if (engine::Image* i = img.Get()) i->gameObject().SetActive(on);
}

bool StackIcon::on() const { return img && img->gameObject().activeSelf(); }

void StackRow::Setup(int count) {
  ClearChildren(transform());
  icons.clear();
  for (int i = 0; i < count; ++i) {
    if (StackIcon* icon = BuildWith<StackIcon>(iconTemplate, transform(), "icon")) {
      icon->gameObject().SetActive(true);
      icons.emplace_back(icon);
    }
  }
  std::reverse(icons.begin(), icons.end());
}

void StackUI::Setup(int row0Count) {
  ClearChildren(transform());
  rows.clear();
  // A count of 0 passes without a warning and leaves an empty pyramid.
  if (row0Count > 0 && (!rowTemplate.is_object() || !iconTemplate.is_object())) {
    engine::Log::Warning("StackUI '" + gameObject().name() + "': its block needs a row and an icon node; no pyramid");
    return;
  }
  // For 3 the rows get 1, 2 and 3 icons, 6 in total; after the reversal rows[0] is the one with 3.
  for (int i = 1; i <= row0Count; ++i) {
    StackRow* row = BuildWith<StackRow>(rowTemplate, transform(), "row");
    if (!row) continue;
    // Has to come before Setup, which builds the icons from it.
    row->iconTemplate = iconTemplate;
    row->Setup(i);
    row->gameObject().SetActive(true);
    rows.emplace_back(row);
  }
  std::reverse(rows.begin(), rows.end());
}

void StackUI::SetStacked(int stackedCount) {
  int j = 0;
  for (const engine::Ref<StackRow>& row : rows) {
    if (!row) continue;
    for (const engine::Ref<StackIcon>& icon : row->icons) {
      // With rows of 3, 2 and 1, a count of 4 lights the row of 3 and one icon in the row of 2.
      // Zero turns them all off, and a count above the total lights them all.
      if (icon) icon->Set(j < stackedCount);
      ++j;
    }
  }
}
