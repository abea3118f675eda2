#pragma once
// How every supported field type reads from and writes to JSON. Plain values go through ValueCodec; this
// adds whole numbers of any width, named enums, lists, optionals, object references by path, data asset
// references by name, nested records (types with a static Describe) and raw JSON kept as written.
// Include FieldList.h, not this.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetRef.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/TypeName.h"
#include "engine/assets/ValueCodec.h"
#include "engine/assets/WriteContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class FieldList;

/// A record: a type with `static void Describe(FieldList<T>&)` naming its designer fields.
template <class T>
concept DescribedType = requires(FieldList<T>& f) {
  T::Describe(f);
};

namespace detail {
template <class T>
struct VectorOf : std::false_type {};
template <class T, class A>
struct VectorOf<std::vector<T, A>> : std::true_type {
  using Element = T;
};
template <class T>
struct OptionalOf : std::false_type {};
template <class T>
struct OptionalOf<std::optional<T>> : std::true_type {
  using Element = T;
};
template <class T>
struct SharedOf : std::false_type {};
template <class T>
struct SharedOf<std::shared_ptr<T>> : std::true_type {
  using Element = T;
};
template <class T>
struct RefOf : std::false_type {};
template <class T>
struct RefOf<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct AssetRefOf : std::false_type {};
template <class T>
struct AssetRefOf<AssetRef<T>> : std::true_type {};
template <class>
inline constexpr bool kAlwaysFalse = false;
}  // namespace detail

class FieldCodec {
 public:
  /// Reads `j` into `out`. On a problem it reports at ctx and returns false with `out` unchanged, except
  /// that a record keeps the members that did load and a list keeps the elements (bad ones as defaults).
  template <class V>
  static bool Read(V& out, const nlohmann::json& j, const LoadContext& ctx);
  /// The JSON that Read turns back into `value`.
  template <class V>
  static nlohmann::json Write(const V& value, const WriteContext& ctx);

  /// The object an object-path value names (reports and returns null when it cannot).
  static GameObject* FindReferenced(const nlohmann::json& j, const LoadContext& ctx);
  /// The path of `target` relative to the write root, or null.
  static nlohmann::json PathOf(const GameObject* target, const WriteContext& ctx);
  /// Checks a data asset name; reports a missing file. False when the value is not a name at all.
  static bool ReadAssetName(std::string& name, const nlohmann::json& j, const LoadContext& ctx);
};

template <class V>
bool FieldCodec::Read(V& out, const nlohmann::json& j, const LoadContext& ctx) {
  if constexpr (std::is_same_v<V, nlohmann::json>) {
    // Raw JSON, kept as written for the owner to interpret (a layout node a component builds later).
    out = j;
    (void)ctx;
    return true;
  } else if constexpr (requires { ValueCodec::Read(out, j, ctx); }) {
    return ValueCodec::Read(out, j, ctx);
  } else if constexpr (std::is_integral_v<V>) {
    constexpr auto kMax = std::numeric_limits<V>::max();
    constexpr int64_t kHi = static_cast<uint64_t>(kMax) > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                                ? std::numeric_limits<int64_t>::max()
                                : static_cast<int64_t>(kMax);
    int64_t value = 0;
    if (!ValueCodec::ReadInteger(value, j, ctx, static_cast<int64_t>(std::numeric_limits<V>::min()), kHi)) return false;
    out = static_cast<V>(value);
    return true;
  } else if constexpr (std::is_enum_v<V>) {
    static_assert(NamedEnum<V>, "name the enum's values with BW_ENUM_NAMES so data files can use them");
    const std::string type = TypeName::Of<V>();
    if (j.is_string()) {
      const std::string& text = j.get_ref<const std::string&>();
      if (auto v = EnumFromName<V>(text)) {
        out = *v;
        return true;
      }
      ctx.Error("unknown " + type + " \"" + text + "\"; expected one of: " + EnumNameList<V>());
      return false;
    }
    if (j.is_number()) {
      using U = std::underlying_type_t<V>;
      U number{};
      if (!Read(number, j, ctx)) return false;
      if (EnumToName(static_cast<V>(number)).empty()) {
        ctx.Error("no " + type + " has the number " + std::to_string(number) +
                  "; expected one of: " + EnumNameList<V>());
        return false;
      }
      out = static_cast<V>(number);
      return true;
    }
    ctx.Expected("the name of a " + type + " (" + EnumNameList<V>() + ")", j);
    return false;
  } else if constexpr (detail::VectorOf<V>::value) {
    if (!j.is_array()) {
      ctx.Expected("an array", j);
      return false;
    }
    V list;
    list.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      // A bad element stays a default, so the positions of the others keep their meaning.
      typename detail::VectorOf<V>::Element item{};
      Read(item, j[i], ctx.Child(i));
      list.push_back(std::move(item));
    }
    out = std::move(list);
    return true;
  } else if constexpr (detail::OptionalOf<V>::value) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    typename detail::OptionalOf<V>::Element item = out ? *out : typename detail::OptionalOf<V>::Element{};
    if (!Read(item, j, ctx)) return false;
    out = std::move(item);
    return true;
  } else if constexpr (detail::SharedOf<V>::value) {
    using T = typename detail::SharedOf<V>::Element;
    static_assert(DescribedType<T> && !std::is_const_v<T>, "shared fields hold a described record");
    if (j.is_null()) {
      out.reset();
      return true;
    }
    // Loads into a fresh copy: whoever else shares the old record never sees data change it.
    T item = out ? *out : T{};
    if (!Read(item, j, ctx)) return false;
    out = std::make_shared<T>(std::move(item));
    return true;
  } else if constexpr (detail::RefOf<V>::value) {
    using T = typename detail::RefOf<V>::Target;
    static_assert(std::is_same_v<T, GameObject> || std::is_same_v<T, Transform> || std::is_base_of_v<Component, T>,
                  "object references point at a GameObject, a Transform or a component");
    if (j.is_null()) {
      out = V();
      return true;
    }
    GameObject* target = FindReferenced(j, ctx);
    if (!target) return false;
    if constexpr (std::is_same_v<T, GameObject>) {
      out = V(target);
    } else if constexpr (std::is_same_v<T, Transform>) {
      out = V(&target->transform());
    } else {
      T* component = target->GetComponent<T>();
      if (!component) {
        ctx.Error("\"" + j.get<std::string>() + "\" has no " + TypeName::Of<T>());
        return false;
      }
      out = V(component);
    }
    return true;
  } else if constexpr (detail::AssetRefOf<V>::value) {
    if (j.is_null()) {
      out = V();
      return true;
    }
    std::string name;
    if (!ReadAssetName(name, j, ctx)) return false;
    out = V(std::move(name));
    return true;
  } else if constexpr (DescribedType<V>) {
    return FieldList<V>::Of().Read(out, j, ctx);
  } else {
    static_assert(detail::kAlwaysFalse<V>, "this field type has no JSON encoding (see docs/data-formats.md)");
    return false;
  }
}

template <class V>
nlohmann::json FieldCodec::Write(const V& value, const WriteContext& ctx) {
  if constexpr (std::is_same_v<V, nlohmann::json>) {
    (void)ctx;
    return value;
  } else if constexpr (requires(V & v, const nlohmann::json& j, const LoadContext& c) { ValueCodec::Read(v, j, c); }) {
    return ValueCodec::Write(value);
  } else if constexpr (std::is_integral_v<V>) {
    if constexpr (std::is_unsigned_v<V>) {
      return static_cast<uint64_t>(value);
    } else {
      return static_cast<int64_t>(value);
    }
  } else if constexpr (std::is_enum_v<V>) {
    std::string_view name = EnumToName(value);
    if (name.empty()) return static_cast<int64_t>(value);
    return std::string(name);
  } else if constexpr (detail::VectorOf<V>::value) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& item : value) list.push_back(Write(static_cast<const typename V::value_type&>(item), ctx));
    return list;
  } else if constexpr (detail::OptionalOf<V>::value) {
    return value ? Write(*value, ctx) : nlohmann::json(nullptr);
  } else if constexpr (detail::SharedOf<V>::value) {
    return value ? Write(*value, ctx) : nlohmann::json(nullptr);
  } else if constexpr (detail::RefOf<V>::value) {
    if constexpr (std::is_same_v<typename detail::RefOf<V>::Target, GameObject>) {
      return PathOf(value.Get(), ctx);
    } else if constexpr (std::is_same_v<typename detail::RefOf<V>::Target, Transform>) {
      auto* t = value.Get();
      return PathOf(t ? &t->gameObject() : nullptr, ctx);
    } else {
      auto* component = value.Get();
      return PathOf(component ? &component->gameObject() : nullptr, ctx);
    }
  } else if constexpr (detail::AssetRefOf<V>::value) {
    return value.IsSet() ? nlohmann::json(value.name()) : nlohmann::json(nullptr);
  } else if constexpr (DescribedType<V>) {
    return FieldList<V>::Of().Write(value, ctx);
  } else {
    static_assert(detail::kAlwaysFalse<V>, "this field type has no JSON encoding (see docs/data-formats.md)");
    return nullptr;
  }
}

}  // namespace engine
