#pragma once
// A type's designer fields, described once: JSON key -> member. The same description loads the type from
// JSON and writes it back. A component or record describes itself with a static function:
//
//   struct Trampoline : engine::Component {
//     float power = 1;
//     engine::Ref<engine::GameObject> pad;
//     static void Describe(engine::FieldList<Trampoline>& f) { f.Add("power", &Trampoline::power).Add("pad",
//     &Trampoline::pad); }
//   };
//
// Keys missing from the JSON keep the member's C++ default; unknown keys are warned about.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/NameSuggestion.h"
#include "engine/assets/WriteContext.h"
#include "engine/core/Assert.h"

namespace engine {

template <class T>
class FieldList {
 public:
  /// Reads one field of an object from JSON.
  using Reader = std::function<bool(T&, const nlohmann::json&, const LoadContext&)>;
  /// Writes one field of an object to JSON.
  using Writer = std::function<nlohmann::json(const T&, const WriteContext&)>;
  /// One described field.
  struct Field {
    std::string name;
    Reader read;
    Writer write;
  };

  /// Describes the member `member` under the JSON key `name` (members of base classes work too).
  template <class M, class C>
  requires(std::is_base_of_v<C, T> && !std::is_function_v<M>) FieldList& Add(std::string name, M C::*member) {
    BW_ASSERT(Find(name) == nullptr, "a field is described twice");
    fields_.push_back(
        {std::move(name),
         [member](T& object, const nlohmann::json& j, const LoadContext& ctx) {
           return FieldCodec::Read(object.*member, j, ctx);
         },
         [member](const T& object, const WriteContext& ctx) { return FieldCodec::Write(object.*member, ctx); }});
    return *this;
  }

  /// Describes a property under the JSON key `name`: read through `get` (a const member function or a
  /// callable taking const T&) and applied through `set` (a member function or callable taking T& and the
  /// value), so a type that guards its state behind setters keeps doing so for data. Reading starts from
  /// the current value, so a record-typed property merges like a member does.
  template <class Get, class Set>
  requires(std::is_invocable_v<const Get&, const T&>) FieldList& AddProperty(std::string name, Get get, Set set) {
    using V = std::remove_cvref_t<std::invoke_result_t<const Get&, const T&>>;
    static_assert(std::is_invocable_v<const Set&, T&, V>, "the setter takes the type the getter returns");
    BW_ASSERT(Find(name) == nullptr, "a field is described twice");
    fields_.push_back(
        {std::move(name),
         [get, set](T& object, const nlohmann::json& j, const LoadContext& ctx) {
           V value = std::invoke(get, std::as_const(object));
           if (!FieldCodec::Read(value, j, ctx)) return false;
           std::invoke(set, object, std::move(value));
           return true;
         },
         [get](const T& object, const WriteContext& ctx) { return FieldCodec::Write(std::invoke(get, object), ctx); }});
    return *this;
  }

  /// Describes a field with its own encoding (a value FieldCodec cannot encode, such as a shared
  /// resource built from data): `read` reports its own problems at the context it gets.
  FieldList& AddCustom(std::string name, Reader read, Writer write) {
    BW_ASSERT(Find(name) == nullptr, "a field is described twice");
    fields_.push_back({std::move(name), std::move(read), std::move(write)});
    return *this;
  }

  /// Adds the fields a base type describes, so a derived type only describes what it adds.
  template <class B>
  requires(std::is_base_of_v<B, T>&& DescribedType<B>) FieldList& Inherit() {
    for (const auto& f : FieldList<B>::Of().fields()) {
      BW_ASSERT(Find(f.name) == nullptr, "a field is described twice");
      fields_.push_back({f.name,
                         [read = f.read](T& object, const nlohmann::json& j, const LoadContext& ctx) {
                           return read(static_cast<B&>(object), j, ctx);
                         },
                         [write = f.write](const T& object, const WriteContext& ctx) {
                           return write(static_cast<const B&>(object), ctx);
                         }});
    }
    return *this;
  }

  /// The fields in the order described.
  const std::vector<Field>& fields() const { return fields_; }
  /// The field with this key, or null.
  const Field* Find(std::string_view name) const {
    for (const Field& f : fields_) {
      if (f.name == name) return &f;
    }
    return nullptr;
  }
  /// The JSON keys.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Field& f : fields_) names.push_back(f.name);
    return names;
  }

  /// Loads the members named in a JSON object onto `object`. Keys in `reserved` belong to the caller
  /// (a component entry's "type"); other unknown keys are warned about. False when `j` is not an object.
  bool Read(T& object, const nlohmann::json& j, const LoadContext& ctx,
            std::initializer_list<std::string_view> reserved = {}) const {
    if (!j.is_object()) {
      ctx.Expected("an object", j);
      return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (const Field* f = Find(key)) {
        f->read(object, *it, ctx.Child(key));
        continue;
      }
      bool isReserved = false;
      for (std::string_view r : reserved) isReserved = isReserved || r == key;
      if (!isReserved) WarnUnknown(key, ctx.Child(key), reserved);
    }
    return true;
  }

  /// Every described member as a JSON object.
  nlohmann::json Write(const T& object, const WriteContext& ctx = {}) const {
    nlohmann::json out = nlohmann::json::object();
    for (const Field& f : fields_) out[f.name] = f.write(object, ctx);
    return out;
  }

  /// The description of T, built by T::Describe on first use and kept for the life of the process.
  static const FieldList& Of() {
    static const FieldList list = [] {
      FieldList f;
      T::Describe(f);
      return f;
    }();
    return list;
  }

 private:
  void WarnUnknown(const std::string& key, const LoadContext& ctx,
                   std::initializer_list<std::string_view> reserved) const {
    std::vector<std::string> known = Names();
    for (std::string_view r : reserved) known.emplace_back(r);
    std::string hint = NameSuggestion::Hint(key, known);
    if (hint.empty()) {
      std::string list;
      for (const std::string& k : known) list += (list.empty() ? "" : ", ") + k;
      hint = list.empty() ? " (this has no fields)" : " (known: " + list + ")";
    }
    ctx.Warning("unknown field \"" + key + "\" ignored" + hint);
  }

  std::vector<Field> fields_;
};

}  // namespace engine
