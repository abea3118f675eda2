/*
 * Turns a JSON tree into a tree of UI objects, one recursive Builder::Node call per node. The file
 * loaders parse and pass the document to Build, which registers the component types, opens a
 * construction phase in the world and starts at the root. Each node creates its object, reads its
 * rect, adds its components, builds its children and only then loads the component fields.
 * Problems go to a LoadReport through a LoadContext that carries the path of the current value,
 * and building carries on with the rest.
 */
#include "engine/ui/UiLayoutLoader.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/LoadReport.h"
#include "engine/assets/NameSuggestion.h"
#include "engine/assets/ValueCodec.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Keys of a node that are not component blocks.
constexpr const char* kNodeFields[] = {"name", "active", "rect", "layout", "children"};
// The engine's blocks go on first, in this order, so the components of a node sit in a fixed order
// whatever the file's key order; the game's blocks follow in key order.
constexpr const char* kEngineBlocks[] = {"canvas", "image", "text", "canvasGroup", "layout", "button"};

// The "layout" block names its group by "type".
struct LayoutKind {
  const char* type;
  const char* component;
};
constexpr LayoutKind kLayoutKinds[] = {
    {"horizontal", "HorizontalLayoutGroup"}, {"vertical", "VerticalLayoutGroup"}, {"grid", "GridLayoutGroup"}};

bool IsNodeField(const std::string& key) {
  for (const char* k : kNodeFields) {
    if (key == k) return true;
  }
  return false;
}

bool IsEngineBlock(const std::string& key) {
  for (const char* k : kEngineBlocks) {
    if (key == k) return true;
  }
  return false;
}

// A component added to a node whose fields load once the node's children exist, so object paths in
// them ("background": "Dim") can name those children.
struct PendingBlock {
  // These pointers are borrowed: the block points into the parsed document, which must stay alive
  // and unchanged until the node has applied its pending blocks.
  const ComponentType* type;
  Component* component;
  const json* block;
  LoadContext ctx;
};

class Builder {
 public:
  // Builds one node and everything below it. The recursion finishes a child completely, fields
  // included, before the fields of its parent are applied.
  static GameObject* Node(const json& node, const LoadContext& ctx, Transform* parent) {
    // This name stays when the node gives none.
    std::string name = "UI";
    if (auto it = node.find("name"); it != node.end()) ValueCodec::Read(name, *it, ctx.Child("name"));
    RectTransform* rt = RectTransform::Create(name, parent);
    GameObject& g = rt->gameObject();

    // The game's blocks, in key order; anything else that is not a node field is a mistake.
    std::vector<std::pair<json::const_iterator, const ComponentType*>> gameBlocks;
    for (auto it = node.begin(); it != node.end(); ++it) {
      // "layout" is in both lists and is handled with the engine blocks below, where its component
      // is chosen by its "type" field.
      if (IsNodeField(it.key()) || IsEngineBlock(it.key())) continue;
      if (const ComponentType* type = ComponentRegistry::FindByBlockKey(it.key())) {
        // Only noted here, since the engine's components have to be added first. The iterators
        // stay valid because the document is const.
        gameBlocks.emplace_back(it, type);
      } else {
        WarnUnknown(it.key(), ctx);
      }
    }

    if (auto it = node.find("rect"); it != node.end()) ReadRect(*rt, *it, ctx.Child("rect"));

    std::vector<PendingBlock> pending;
    for (const char* key : kEngineBlocks) {
      auto it = node.find(key);
      if (it == node.end()) continue;
      const LoadContext blockCtx = ctx.Child(key);
      if (!IsBlock(*it, blockCtx)) continue;
      // The other keys map straight to a component type, but "layout" can mean three different
      // ones. A null type adds nothing for the block.
      const ComponentType* type =
          it.key() == "layout" ? LayoutType(*it, blockCtx) : ComponentRegistry::FindByBlockKey(key);
      if (type) AddBlock(g, *type, key, *it, blockCtx, pending);
    }
    for (const auto& [it, type] : gameBlocks) {
      const LoadContext blockCtx = ctx.Child(it.key());
      if (IsBlock(*it, blockCtx)) AddBlock(g, *type, it.key(), *it, blockCtx, pending);
    }

    if (auto kids = node.find("children"); kids != node.end()) {
      const LoadContext kidsCtx = ctx.Child("children");
      if (!kids->is_array()) {
        kidsCtx.Warning("expected an array of nodes; no children are built");
      } else {
        for (size_t i = 0; i < kids->size(); ++i) {
          if (!(*kids)[i].is_object()) {
            kidsCtx.Child(i).Warning("expected a node {...}; skipped");
            continue;
          }
          // The context uses the index in the array, not the count of nodes built, so messages
          // still point at the right entry after one was skipped.
          Node((*kids)[i], kidsCtx.Child(i), &g.transform());
        }
      }
    }

    // Blocks are applied in the order they were added, engine blocks before game blocks. Each
    // context is given this node as its root, so object paths start from the node that owns the
    // block.
    for (const PendingBlock& p : pending) p.type->Apply(*p.component, *p.block, p.ctx.WithRoot(&g.transform()));

    // Comes last, so the node is still active while its children are built and its fields load. A
    // value that cannot be read leaves it active.
    if (auto it = node.find("active"); it != node.end()) {
      bool active = true;
      if (ValueCodec::Read(active, *it, ctx.Child("active")) && !active) g.SetActive(false);
    }
    return &g;
  }

 private:
  // Offers the node fields and the block key of every registered component as candidates for the
  // hint. Without a close match, the message lists what a node may hold.
  static void WarnUnknown(const std::string& key, const LoadContext& ctx) {
    std::vector<std::string> known(std::begin(kNodeFields), std::end(kNodeFields));
    for (const std::string& typeName : ComponentRegistry::Names()) known.push_back(ComponentType::BlockKeyOf(typeName));
    std::string hint = NameSuggestion::Hint(key, known);
    ctx.Child(key).Warning("unknown field \"" + key + "\" ignored" +
                           (hint.empty() ? " (a node has name, active, rect, children and component blocks)" : hint));
  }

  // Checked before a component is made, so a block of the wrong kind is reported and adds nothing.
  static bool IsBlock(const json& block, const LoadContext& ctx) {
    if (block.is_object()) return true;
    ctx.Expected("an object {...}", block);
    return false;
  }

  static void ReadRect(RectTransform& rt, const json& j, const LoadContext& ctx) {
    // The type test has to come first because get_ref throws on a value that is not a string. Any
    // other string, such as "Stretch", falls through to the message below.
    if (j.is_string() && j.get_ref<const std::string&>() == "stretch") {
      rt.SetStretch();
      return;
    }
    if (!j.is_object()) {
      ctx.Expected("a rect {...} or \"stretch\"", j);
      return;
    }
    FieldList<RectTransform>::Of().Read(rt, j, ctx);
  }

  // Finds or creates the component for a block and queues the block; no field is read here. The
  // key is only used in the warning text.
  static void AddBlock(GameObject& g, const ComponentType& type, const std::string& key, const json& block,
                       const LoadContext& ctx, std::vector<PendingBlock>& pending) {
    // A block for a component the object already has (a screen that adds its own parts) fills that one.
    Component* component = nullptr;
    for (const auto& c : g.components()) {
      // The loop does not stop at a match, so with several instances the last one is filled.
      if (type.IsInstance(*c)) component = c.get();
    }
    if (!component) {
      std::unique_ptr<Component> made = type.Make();
      // The component is made before it is attached so that its class can be tested. If the object
      // already has a Graphic, the new one is destroyed on return and its block is dropped, so the
      // graphic added first wins.
      if (dynamic_cast<Graphic*>(made.get()) && g.GetComponent<Graphic>()) {
        ctx.Warning("an object draws one graphic; put the " + key + " on a child. Ignored");
        return;
      }
      component = g.AddComponent(std::move(made));
    }
    pending.push_back({&type, component, &block, ctx});
  }

  static const ComponentType* LayoutType(const json& block, const LoadContext& ctx) {
    std::string kind;
    // A missing or non-string "type" leaves the kind empty, which matches no entry and ends in the
    // warning.
    if (auto it = block.find("type"); it != block.end() && it->is_string()) kind = it->get<std::string>();
    for (const LayoutKind& k : kLayoutKinds) {
      if (kind == k.type) return ComponentRegistry::Find(k.component);
    }
    ctx.Child("type").Warning("expected horizontal, vertical or grid; no layout group is added");
    return nullptr;
  }
};

}  // namespace

void UiLayoutLoader::RegisterComponents() {
  // Type descriptions of the program: once per process is enough.
  static const bool registered = [] {
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    return true;
  }();
  (void)registered;
}

GameObject* UiLayoutLoader::LoadByName(std::string_view name, Transform* parent) {
  // The name "menu" gives ui/menu.json under the asset root.
  return LoadFile(Assets::Root() / "ui" / (std::string(name) + ".json"), parent);
}

GameObject* UiLayoutLoader::LoadFile(const std::filesystem::path& file, Transform* parent) {
  LoadReport report;
  return LoadFile(file, parent, report);
}

GameObject* UiLayoutLoader::LoadFile(const std::filesystem::path& file, Transform* parent, LoadReport& report) {
  JsonFile::Result doc = JsonFile::Load(file, report);
  if (!doc.json) return nullptr;
  // The parsed document lives in this function until Build returns, which keeps the pending
  // blocks' pointers valid.
  return Build(*doc.json, parent, file.string(), report);
}

GameObject* UiLayoutLoader::Build(const nlohmann::json& root, Transform* parent, std::string_view source) {
  LoadReport report;
  return Build(root, parent, source, report);
}

GameObject* UiLayoutLoader::Build(const nlohmann::json& root, Transform* parent, std::string_view source,
                                  LoadReport& report) {
  // Must run before any node is read, since block keys are looked up in the registry.
  RegisterComponents();
  LoadContext ctx(report, std::string(source));
  if (!root.is_object()) {
    ctx.Warning("the layout must be a node {...}; nothing is built");
    return nullptr;
  }
  World& world = Engine::Current().world();
  // Components wake once the whole tree and every field is in place.
  world.BeginConstruction();
  GameObject* g = Builder::Node(root, ctx, parent);
  world.EndConstruction();
  return g;
}

}  // namespace engine
