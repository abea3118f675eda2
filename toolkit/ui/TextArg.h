#pragma once
// One value handed to a text template: none, a text, an integer or a real number. Designers write the
// wording and the format specifiers ("{0:N0} coins"); code passes only the values.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace QuorvinExtra {

class TextArg {
 public:
  /// What the value is.
  enum class Kind { None, Text, Integer, Real };

  /// No value: formats as empty text.
  TextArg() = default;
  /// No value (a missing object): formats as empty text.
  TextArg(std::nullptr_t) {}
  /// A text; a null pointer counts as no value.
  TextArg(const char* s) : kind_(s ? Kind::Text : Kind::None), text_(s ? s : "") {}
  /// A text.
  TextArg(std::string s) : kind_(Kind::Text), text_(std::move(s)) {}
  /// A text.
  TextArg(std::string_view s) : kind_(Kind::Text), text_(s) {}
  /// True or False, as the designers' tools print them.
  TextArg(bool b) : kind_(Kind::Text), text_(b ? "True" : "False") {}
  /// Any integer.
  template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
  TextArg(I i) : kind_(Kind::Integer), integer_(static_cast<int64_t>(i)) {}
  /// Any real number.
  template <class F, std::enable_if_t<std::is_floating_point_v<F>, int> = 0>
  TextArg(F f) : kind_(Kind::Real), real_(static_cast<double>(f)) {}

  /// The kind of value held.
  Kind kind() const { return kind_; }
  /// The value as text under a format specifier: N[d] grouped, F[d] fixed, D[d] zero-padded, or a custom
  /// pattern of 0, #, "," and "." ("0.0", "#,0", "00"). Texts ignore the specifier; none gives "".
  std::string Format(std::string_view pattern = {}) const;

 private:
  Kind kind_ = Kind::None;
  std::string text_;
  int64_t integer_ = 0;
  double real_ = 0;
};

}  // namespace QuorvinExtra
