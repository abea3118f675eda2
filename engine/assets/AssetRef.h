#pragma once
// A reference to a data asset by name, as designers write it ("CoinConfig"). It loads the asset the first
// time it is followed, so a template can name assets that are never needed in a given run.

#include <string>
#include <utility>

namespace engine {

/// T is a DataAsset<T> type; the name is the file name under assets/data/ without ".json".
template <class T>
class AssetRef {
 public:
  /// An unset reference.
  AssetRef() = default;
  /// A reference to the asset called `name`.
  explicit AssetRef(std::string name) : name_(std::move(name)) {}

  /// The asset's name ("" when unset).
  const std::string& name() const { return name_; }
  /// True when a name was given (whether or not its file exists).
  bool IsSet() const { return !name_.empty(); }
  /// The asset, loaded and cached on first use; null when unset or when its file is missing.
  const T* Get() const { return name_.empty() ? nullptr : T::Get(name_); }
  /// Member access on the asset (check it first when it may be missing).
  const T* operator->() const { return Get(); }
  /// True when the asset can be loaded.
  explicit operator bool() const { return Get() != nullptr; }

  friend bool operator==(const AssetRef&, const AssetRef&) = default;

 private:
  std::string name_;
};

}  // namespace engine
