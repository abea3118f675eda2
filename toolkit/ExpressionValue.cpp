/*
 * Evaluates a short arithmetic formula in x while reading it, without building a tree. GetValue
 * runs one Parser over the text; each grammar level calls the next tighter one and passes an empty
 * optional up on failure. All levels share the read position, the nesting depth and the first
 * error, which GetValue logs before returning 0.
 */
#include "toolkit/ExpressionValue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace QuorvinExtra {
namespace {

// Recursive descent over  sum := product (('+'|'-') product)* ; product := power (('*'|'/') power)* ;
// power := unary ('^' power)? ; unary := '-' unary | atom ; atom := number | 'x' | '(' sum ')'.
class Parser {
 public:
  // Keeps a reference to the text, so the string must outlive the parser.
  Parser(const std::string& text, double x) : s_(text), x_(x) {}

  std::optional<double> Parse() {
    std::optional<double> v = Sum();
    Skip();
    // Sum stops at whatever it cannot use. For "2 3" it returns 2 with the position at the 3,
    // reported as character 3.
    if (v && pos_ != s_.size()) return Fail(std::string("unexpected '") + s_[pos_] + "'");
    // Catches what pow or overflow can produce, such as (-1)^0.5, which is NaN.
    if (v && !std::isfinite(*v)) return Fail("the result is not a finite number");
    return v;
  }
  /// What went wrong first, and at which character (1-based).
  const std::string& error() const { return error_; }
  size_t errorAt() const { return errorAt_; }

 private:
  // Deep nesting is a mistake, not a formula; it must not exhaust the stack.
  static constexpr int kMaxDepth = 64;

  // Only the first call records anything, so the innermost cause is kept.
  std::nullopt_t Fail(const std::string& why) {
    if (error_.empty()) {
      error_ = why;
      errorAt_ = pos_ + 1;
    }
    return std::nullopt;
  }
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
    // Looping makes the operators group from the left: 8-3-2 is 5-2 = 3. A failed operand empties
    // v and ends the loop.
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
        // Refused here because an infinity could vanish later: 1/(1/0) would end as a finite 0.
        if (r && *r == 0) return Fail("division by zero");
        v = r ? std::optional<double>(*v / *r) : std::nullopt;
      } else {
        break;
      }
    }
    return v;
  }
  std::optional<double> Power() {
    std::optional<double> base = Unary();
    if (!base || !Eat('^')) return base;
    if (++depth_ > kMaxDepth) return Fail("nested too deeply");
    // Recursing on the right groups powers from the right: 2^3^2 is 2^9 = 512. The base comes from
    // Unary, so a minus binds tighter than the power and -2^2 is 4.
    std::optional<double> exponent = Power();
    --depth_;
    if (!exponent) return std::nullopt;
    return std::pow(*base, *exponent);
  }
  std::optional<double> Unary() {
    if (!Eat('-')) return Atom();
    // Signs count as nesting as well, since a long run of them recurses just as deeply as
    // brackets.
    if (++depth_ > kMaxDepth) return Fail("nested too deeply");
    std::optional<double> v = Unary();
    --depth_;
    return v ? std::optional<double>(-*v) : std::nullopt;
  }
  std::optional<double> Atom() {
    Skip();
    if (pos_ >= s_.size()) return Fail("the formula ends where a number, x or '(' should follow");
    if (s_[pos_] == 'x' || s_[pos_] == 'X') {
      ++pos_;
      return x_;
    }
    if (Eat('(')) {
      if (++depth_ > kMaxDepth) {
        --pos_;  // at the '(' that goes one level too deep
        return Fail("nested too deeply");
      }
      std::optional<double> v = Sum();
      --depth_;
      if (!v) return std::nullopt;
      return Eat(')') ? v : Fail("a '(' is not closed");
    }
    double v = 0;
    // Reads the longest number at this position, regardless of locale. There is no implied
    // multiplication: "2x" reads 2 and then fails on the x.
    const auto [end, ec] = std::from_chars(s_.data() + pos_, s_.data() + s_.size(), v);
    if (ec != std::errc()) return Fail(std::string("unexpected '") + s_[pos_] + "'");
    pos_ = static_cast<size_t>(end - s_.data());
    return v;
  }

  const std::string& s_;
  double x_;
  size_t pos_ = 0;
  int depth_ = 0;
  std::string error_;
  size_t errorAt_ = 0;
};

}  // namespace

float ExpressionValue::GetValue(const std::string& expression, float x) {
  // An empty formula is a plain 0, without a warning.
  if (expression.empty()) return 0;
  Parser parser(expression, x);
  std::optional<double> v = parser.Parse();
  if (v) return static_cast<float>(*v);
  engine::Log::Warning("ExpressionValue: cannot read \"" + expression + "\" at character " +
                       std::to_string(parser.errorAt()) + ": " + parser.error() + "; using 0");
  return 0.0f;
}

}  // namespace QuorvinExtra
