#include "toolkit/ExpressionValue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace QuorvinExtra {
namespace {

// Recursive descent over  sum := product (('+'|'-') product)* ; product := power (('*'|'/') power)* ;
// power := unary ('^' power)? ; unary := '-' unary | atom ; atom := number | 'x' | '(' sum ')'.
class Parser {
 public:
  Parser(const std::string& text, double x) : s_(text), x_(x) {}

  std::optional<double> Parse() {
    std::optional<double> v = Sum();
    Skip();
    if (!v || pos_ != s_.size() || !std::isfinite(*v)) return std::nullopt;
    return v;
  }

 private:
  // Deep nesting is a mistake, not a formula; it must not exhaust the stack.
  static constexpr int kMaxDepth = 64;

  void Skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  bool Eat(char c) {
    Skip();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  std::optional<double> Sum() {
    std::optional<double> v = Product();
    while (v) {
      if (Eat('+')) {
        std::optional<double> r = Product();
        v = r ? std::optional<double>(*v + *r) : std::nullopt;
      } else if (Eat('-')) {
        std::optional<double> r = Product();
        v = r ? std::optional<double>(*v - *r) : std::nullopt;
      } else {
        break;
      }
    }
    return v;
  }
  std::optional<double> Product() {
    std::optional<double> v = Power();
    while (v) {
      if (Eat('*')) {
        std::optional<double> r = Power();
        v = r ? std::optional<double>(*v * *r) : std::nullopt;
      } else if (Eat('/')) {
        std::optional<double> r = Power();
        v = r && *r != 0 ? std::optional<double>(*v / *r) : std::nullopt;
      } else {
        break;
      }
    }
    return v;
  }
  std::optional<double> Power() {
    std::optional<double> base = Unary();
    if (!base || !Eat('^')) return base;
    if (++depth_ > kMaxDepth) return std::nullopt;
    std::optional<double> exponent = Power();
    --depth_;
    if (!exponent) return std::nullopt;
    return std::pow(*base, *exponent);
  }
  std::optional<double> Unary() {
    if (!Eat('-')) return Atom();
    if (++depth_ > kMaxDepth) return std::nullopt;
    std::optional<double> v = Unary();
    --depth_;
    return v ? std::optional<double>(-*v) : std::nullopt;
  }
  std::optional<double> Atom() {
    Skip();
    if (pos_ >= s_.size()) return std::nullopt;
    if (s_[pos_] == 'x' || s_[pos_] == 'X') {
      ++pos_;
      return x_;
    }
    if (Eat('(')) {
      if (++depth_ > kMaxDepth) return std::nullopt;
      std::optional<double> v = Sum();
      --depth_;
      return v && Eat(')') ? v : std::nullopt;
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(s_.data() + pos_, s_.data() + s_.size(), v);
    if (ec != std::errc()) return std::nullopt;
    pos_ = static_cast<size_t>(end - s_.data());
    return v;
  }

  const std::string& s_;
  double x_;
  size_t pos_ = 0;
  int depth_ = 0;
};

}  // namespace

float ExpressionValue::GetValue(const std::string& expression, float x) {
  if (expression.empty()) return 0;
  std::optional<double> v = Parser(expression, x).Parse();
  return v ? static_cast<float>(*v) : 0.0f;
}

}  // namespace QuorvinExtra
