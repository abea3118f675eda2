#include "engine/ui/UiLayoutLoader.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HexColor.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using json = nlohmann::json;

std::filesystem::path& Root() {
  static std::filesystem::path root = std::filesystem::path(BW_SOURCE_DIR) / "assets";
  return root;
}

std::map<std::string, UiLayoutLoader::ComponentReader>& Readers() {
  static std::map<std::string, UiLayoutLoader::ComponentReader> readers;
  return readers;
}

// Fonts are heavy (a face and an atlas each): one per file for the process.
std::shared_ptr<Font> FontByName(const std::string& name) {
  static std::map<std::string, std::shared_ptr<Font>> fonts;
  std::filesystem::path file = name;
  if (file.is_relative()) file = Root() / "fonts" / file;
  std::string key = file.lexically_normal().string();
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  auto font = Font::Load(file);
  fonts.emplace(key, font);
  return font;
}

// Reads typed fields, reporting each bad one with the file and JSON pointer and keeping the default.
class Reader {
 public:
  explicit Reader(std::string_view source) : source_(source) {}

  void Warn(const std::string& pointer, const std::string& what) const {
    Log::Warning("UI layout '" + source_ + "' at " + (pointer.empty() ? "/" : pointer) + ": " + what);
  }

  void Keys(const json& obj, const std::string& ptr, std::initializer_list<const char*> known) const {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) Warn(ptr + "/" + it.key(), "unknown field; ignored");
    }
  }

  bool Float(const json& obj, const std::string& ptr, const char* key, float& out) const {
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    if (!it->is_number()) return Bad(ptr, key, "a number");
    out = it->get<float>();
    return true;
  }
  bool Int(const json& obj, const std::string& ptr, const char* key, int& out) const {
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    if (!it->is_number_integer()) return Bad(ptr, key, "a whole number");
    out = it->get<int>();
    return true;
  }
  bool Bool(const json& obj, const std::string& ptr, const char* key, bool& out) const {
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    if (!it->is_boolean()) return Bad(ptr, key, "true or false");
    out = it->get<bool>();
    return true;
  }
  bool String(const json& obj, const std::string& ptr, const char* key, std::string& out) const {
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    if (!it->is_string()) return Bad(ptr, key, "a text");
    out = it->get<std::string>();
    return true;
  }
  /// [x, y], or a single number for both when `single` is allowed.
  bool Pair(const json& obj, const std::string& ptr, const char* key, Vec2& out, bool single = false) const {
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    if (single && it->is_number()) {
      out = Vec2(it->get<float>());
      return true;
    }
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
      return Bad(ptr, key, single ? "a number or [x, y]" : "[x, y] (two numbers)");
    }
    out = Vec2((*it)[0].get<float>(), (*it)[1].get<float>());
    return true;
  }
  bool Colour(const json& obj, const std::string& ptr, const char* key, Color& out) const {
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    if (it->is_string() && ParseHexColor(it->get<std::string>(), out)) return true;
    if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
      float ch[4] = {0, 0, 0, 1};
      bool ok = true;
      for (size_t i = 0; i < it->size(); ++i) {
        ok = ok && (*it)[i].is_number();
        if (ok) ch[i] = (*it)[i].get<float>();
      }
      if (ok) {
        out = Color(ch[0], ch[1], ch[2], ch[3]);
        return true;
      }
    }
    return Bad(ptr, key, "a colour: \"#RRGGBB\", \"#RRGGBBAA\", a name or [r, g, b(, a)] in 0..1");
  }
  bool Anchor(const json& obj, const std::string& ptr, const char* key, TextAnchor& out) const {
    std::string name;
    if (!String(obj, ptr, key, name)) return false;
    if (ParseTextAnchor(name, out)) return true;
    return Bad(ptr, key, "one of UpperLeft, UpperCenter, ..., LowerRight");
  }
  /// A block that must be an object; false (with a warning) when it is something else.
  bool Block(const json& node, const std::string& ptr, const char* key, const json*& out) const {
    auto it = node.find(key);
    if (it == node.end()) return false;
    if (!it->is_object()) return Bad(ptr, key, "an object {...}");
    out = &*it;
    return true;
  }

 private:
  bool Bad(const std::string& ptr, const char* key, const char* expected) const {
    Warn(ptr + "/" + key, std::string("expected ") + expected + "; the default is used");
    return false;
  }
  std::string source_;
};

void ReadRect(const Reader& r, const json& node, const std::string& ptr, RectTransform& rt) {
  auto it = node.find("rect");
  if (it == node.end()) return;
  if (it->is_string() && it->get<std::string>() == "stretch") {
    rt.SetStretch();
    return;
  }
  const json* b = nullptr;
  if (!r.Block(node, ptr, "rect", b)) return;
  const std::string p = ptr + "/rect";
  r.Keys(*b, p, {"anchorMin", "anchorMax", "pivot", "size", "pos", "scale", "rotation"});
  r.Pair(*b, p, "anchorMin", rt.anchorMin);
  r.Pair(*b, p, "anchorMax", rt.anchorMax);
  r.Pair(*b, p, "pivot", rt.pivot);
  r.Pair(*b, p, "size", rt.sizeDelta);
  r.Pair(*b, p, "pos", rt.anchoredPosition);
  Vec2 scale(1);
  if (r.Pair(*b, p, "scale", scale, true)) rt.transform().SetLocalScale(Vec3(scale, 1));
  float degrees = 0;
  if (r.Float(*b, p, "rotation", degrees)) rt.transform().SetLocalRotation(math::AngleAxis(degrees, Vec3(0, 0, 1)));
}

void ReadImage(const Reader& r, const json& b, const std::string& p, Image& img) {
  r.Keys(b, p,
         {"color", "sprite", "spriteRect", "cornerRadius", "outlineWidth", "outlineColor", "fillMethod", "fillAmount",
          "fillOrigin", "fillClockwise", "preserveAspect", "raycastTarget"});
  r.Colour(b, p, "color", img.color);
  r.Float(b, p, "cornerRadius", img.cornerRadius);
  r.Float(b, p, "outlineWidth", img.outlineWidth);
  r.Colour(b, p, "outlineColor", img.outlineColor);
  r.Float(b, p, "fillAmount", img.fillAmount);
  r.Int(b, p, "fillOrigin", img.fillOrigin);
  r.Bool(b, p, "fillClockwise", img.fillClockwise);
  r.Bool(b, p, "preserveAspect", img.preserveAspect);
  r.Bool(b, p, "raycastTarget", img.raycastTarget);
  std::string method;
  if (r.String(b, p, "fillMethod", method)) {
    if (method == "none")
      img.fillMethod = ImageFillMethod::None;
    else if (method == "horizontal")
      img.fillMethod = ImageFillMethod::Horizontal;
    else if (method == "vertical")
      img.fillMethod = ImageFillMethod::Vertical;
    else if (method == "radial")
      img.fillMethod = ImageFillMethod::Radial360;
    else
      r.Warn(p + "/fillMethod", "expected none, horizontal, vertical or radial; none is used");
  }
  std::string sprite;
  if (r.String(b, p, "sprite", sprite)) {
    std::filesystem::path file = UiLayoutLoader::assetsRoot() / "ui" / "sprites" / (sprite + ".png");
    auto region = b.find("spriteRect");
    if (region != b.end()) {
      if (region->is_array() && region->size() == 4 && (*region)[0].is_number() && (*region)[1].is_number() &&
          (*region)[2].is_number() && (*region)[3].is_number()) {
        img.sprite = Sprite::Load(file, {(*region)[0].get<float>(), (*region)[1].get<float>(),
                                         (*region)[2].get<float>(), (*region)[3].get<float>()});
      } else {
        r.Warn(p + "/spriteRect", "expected [x, y, width, height] in pixels; the whole image is used");
        img.sprite = Sprite::Load(file);
      }
    } else {
      img.sprite = Sprite::Load(file);
    }
  }
}

void ReadText(const Reader& r, const json& b, const std::string& p, Text& t) {
  r.Keys(b, p,
         {"text", "font", "fontSize", "color", "alignment", "wrap", "bestFit", "minSize", "maxSize", "lineSpacing",
          "richText", "outlineWidth", "outlineColor", "raycastTarget"});
  r.String(b, p, "text", t.text);
  r.Float(b, p, "fontSize", t.fontSize);
  r.Colour(b, p, "color", t.color);
  r.Anchor(b, p, "alignment", t.alignment);
  r.Bool(b, p, "wrap", t.wrap);
  r.Bool(b, p, "bestFit", t.bestFit);
  r.Float(b, p, "minSize", t.minSize);
  r.Float(b, p, "maxSize", t.maxSize);
  r.Float(b, p, "lineSpacing", t.lineSpacing);
  r.Bool(b, p, "richText", t.richText);
  r.Float(b, p, "outlineWidth", t.outlineWidth);
  r.Colour(b, p, "outlineColor", t.outlineColor);
  r.Bool(b, p, "raycastTarget", t.raycastTarget);
  std::string font;
  if (r.String(b, p, "font", font)) t.font = FontByName(font);  // null falls back to the default face
}

void ReadButton(const Reader& r, const json& b, const std::string& p, Button& btn) {
  r.Keys(b, p,
         {"onClick", "interactable", "transition", "normalColor", "pressedColor", "disabledColor", "pressedScale"});
  r.String(b, p, "onClick", btn.onClickOperation);
  r.Bool(b, p, "interactable", btn.interactable);
  r.Colour(b, p, "normalColor", btn.normalColor);
  r.Colour(b, p, "pressedColor", btn.pressedColor);
  r.Colour(b, p, "disabledColor", btn.disabledColor);
  r.Float(b, p, "pressedScale", btn.pressedScale);
  std::string transition;
  if (r.String(b, p, "transition", transition)) {
    if (transition == "none")
      btn.transition = ButtonTransition::None;
    else if (transition == "colorTint")
      btn.transition = ButtonTransition::ColorTint;
    else if (transition == "scale")
      btn.transition = ButtonTransition::Scale;
    else if (transition == "colorTintAndScale")
      btn.transition = ButtonTransition::ColorTintAndScale;
    else
      r.Warn(p + "/transition", "expected none, colorTint, scale or colorTintAndScale; colorTint is used");
  }
}

void ReadCanvasGroup(const Reader& r, const json& b, const std::string& p, CanvasGroup& g) {
  r.Keys(b, p, {"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"});
  r.Float(b, p, "alpha", g.alpha);
  r.Bool(b, p, "interactable", g.interactable);
  r.Bool(b, p, "blocksRaycasts", g.blocksRaycasts);
  r.Bool(b, p, "ignoreParentGroups", g.ignoreParentGroups);
}

void ReadPadding(const Reader& r, const json& b, const std::string& p, UiPadding& pad) {
  auto it = b.find("padding");
  if (it == b.end()) return;
  if (it->is_number()) {
    float v = it->get<float>();
    pad = {v, v, v, v};
  } else if (it->is_array() && it->size() == 4 && (*it)[0].is_number() && (*it)[1].is_number() &&
             (*it)[2].is_number() && (*it)[3].is_number()) {
    pad = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
  } else {
    r.Warn(p + "/padding", "expected a number or [left, right, top, bottom]; no padding is used");
  }
}

void ReadLayout(const Reader& r, const json& b, const std::string& p, GameObject& g) {
  r.Keys(b, p,
         {"type", "padding", "spacing", "childAlignment", "expandWidth", "expandHeight", "cellSize", "constraint",
          "count"});
  std::string type;
  r.String(b, p, "type", type);
  LayoutGroup* group = nullptr;
  if (type == "horizontal" || type == "vertical") {
    HorizontalOrVerticalLayoutGroup* line = nullptr;
    if (type == "horizontal")
      line = g.AddComponent<HorizontalLayoutGroup>();
    else
      line = g.AddComponent<VerticalLayoutGroup>();
    r.Float(b, p, "spacing", line->spacing);
    r.Bool(b, p, "expandWidth", line->childForceExpandWidth);
    r.Bool(b, p, "expandHeight", line->childForceExpandHeight);
    group = line;
  } else if (type == "grid") {
    auto* grid = g.AddComponent<GridLayoutGroup>();
    r.Pair(b, p, "cellSize", grid->cellSize);
    r.Pair(b, p, "spacing", grid->spacing, true);
    r.Int(b, p, "count", grid->constraintCount);
    std::string constraint;
    if (r.String(b, p, "constraint", constraint)) {
      if (constraint == "flexible")
        grid->constraint = GridLayoutGroup::Constraint::Flexible;
      else if (constraint == "columns")
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
      else if (constraint == "rows")
        grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
      else
        r.Warn(p + "/constraint", "expected flexible, columns or rows; flexible is used");
    }
    group = grid;
  } else {
    r.Warn(p + "/type", "expected horizontal, vertical or grid; no layout group is added");
    return;
  }
  ReadPadding(r, b, p, group->padding);
  r.Anchor(b, p, "childAlignment", group->childAlignment);
}

void ReadCanvas(const Reader& r, const json& b, const std::string& p, Canvas& c) {
  r.Keys(b, p, {"referenceResolution", "matchWidthOrHeight", "sortingOrder"});
  r.Pair(b, p, "referenceResolution", c.referenceResolution);
  r.Float(b, p, "matchWidthOrHeight", c.matchWidthOrHeight);
  r.Int(b, p, "sortingOrder", c.sortingOrder);
}

GameObject* BuildNode(const Reader& r, const json& node, const std::string& ptr, Transform* parent) {
  std::string name = "UI";
  r.String(node, ptr, "name", name);
  RectTransform* rt = RectTransform::Create(name, parent);
  GameObject& g = rt->gameObject();

  for (auto it = node.begin(); it != node.end(); ++it) {
    static const char* kKnown[] = {"name",   "active",      "rect",   "image",  "text",
                                   "button", "canvasGroup", "layout", "canvas", "children"};
    bool known = false;
    for (const char* k : kKnown) known = known || it.key() == k;
    if (!known && !Readers().count(it.key())) r.Warn(ptr + "/" + it.key(), "unknown field; ignored");
  }

  const json* b = nullptr;
  if (r.Block(node, ptr, "canvas", b)) ReadCanvas(r, *b, ptr + "/canvas", *g.AddComponent<Canvas>());
  ReadRect(r, node, ptr, *rt);
  if (r.Block(node, ptr, "image", b)) ReadImage(r, *b, ptr + "/image", *g.AddComponent<Image>());
  if (r.Block(node, ptr, "text", b)) {
    if (g.GetComponent<Graphic>()) {
      r.Warn(ptr + "/text", "an object draws one graphic; put the text on a child. Ignored");
    } else {
      ReadText(r, *b, ptr + "/text", *g.AddComponent<Text>());
    }
  }
  if (r.Block(node, ptr, "canvasGroup", b))
    ReadCanvasGroup(r, *b, ptr + "/canvasGroup", *g.AddComponent<CanvasGroup>());
  if (r.Block(node, ptr, "layout", b)) ReadLayout(r, *b, ptr + "/layout", g);
  if (r.Block(node, ptr, "button", b)) ReadButton(r, *b, ptr + "/button", *g.AddComponent<Button>());
  for (auto& [key, reader] : Readers()) {
    if (r.Block(node, ptr, key.c_str(), b)) reader(g, *b);
  }

  auto kids = node.find("children");
  if (kids != node.end()) {
    if (!kids->is_array()) {
      r.Warn(ptr + "/children", "expected an array of nodes; no children are built");
    } else {
      for (size_t i = 0; i < kids->size(); ++i) {
        std::string childPtr = ptr + "/children/" + std::to_string(i);
        if (!(*kids)[i].is_object()) {
          r.Warn(childPtr, "expected a node {...}; skipped");
          continue;
        }
        BuildNode(r, (*kids)[i], childPtr, &g.transform());
      }
    }
  }
  bool active = true;
  if (r.Bool(node, ptr, "active", active) && !active) g.SetActive(false);
  return &g;
}

}  // namespace

void UiLayoutLoader::SetAssetsRoot(std::filesystem::path root) { Root() = std::move(root); }

const std::filesystem::path& UiLayoutLoader::assetsRoot() { return Root(); }

void UiLayoutLoader::RegisterComponent(const std::string& key, ComponentReader reader) {
  Readers()[key] = std::move(reader);
}

GameObject* UiLayoutLoader::LoadByName(std::string_view name, Transform* parent) {
  return LoadFile(Root() / "ui" / (std::string(name) + ".json"), parent);
}

GameObject* UiLayoutLoader::LoadFile(const std::filesystem::path& file, Transform* parent) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("UI layout '" + file.string() + "': cannot open the file; nothing is built");
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  json root = json::parse(text.str(), nullptr, false);
  if (root.is_discarded()) {
    // Parse again with exceptions only to say where it broke; the happy path never throws.
    std::string where = "not valid JSON";
    try {
      json probe = json::parse(text.str());
      (void)probe;
    } catch (const json::parse_error& e) {
      where = e.what();
    }
    Log::Error("UI layout '" + file.string() + "': " + where + "; nothing is built");
    return nullptr;
  }
  return Build(root, parent, file.string());
}

GameObject* UiLayoutLoader::Build(const nlohmann::json& root, Transform* parent, std::string_view source) {
  Reader r(source);
  if (!root.is_object()) {
    r.Warn("", "the layout must be a node {...}; nothing is built");
    return nullptr;
  }
  World& world = Engine::Current().world();
  // Components wake once the whole tree and every field is in place.
  world.BeginConstruction();
  GameObject* g = BuildNode(r, root, "", parent);
  world.EndConstruction();
  return g;
}

}  // namespace engine
