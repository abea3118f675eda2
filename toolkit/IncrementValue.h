#pragma once
// A value that grows with a level index by addition, multiplication or power, with optional clamps.

#include <string>

#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldList.h"
#include "toolkit/RangeFloat.h"

namespace QuorvinExtra {

struct IncrementValue {
  enum class Type { Add = 0, Mult = 1, Pow = 2 };
  enum class ClampType { None = 0, Min = 1, Max = 2, Both = 3 };

  Type type = Type::Add;
  /// Value at x = 0 (Add and Mult); the base of Pow.
  float start = 0;
  /// Growth parameter.
  float delta = 0;
  ClampType clampType = ClampType::Both;
  /// Bounds of the clamp.
  RangeFloat range{0, 0};

  /// Add: start + delta*x; Mult: start * delta^x; Pow: start^(delta*x); then clamped. Single precision.
  float GetValue(int incre) const;
  /// Applies the clamp of clampType.
  float ClampValue(float val) const;
  /// Designer readout, e.g. "f(x) = 10 + 2*x , 10 <= f(x) <= 50".
  std::string GetFormula() const;

  static void Describe(engine::FieldList<IncrementValue>& f) {
    f.Add("type", &IncrementValue::type)
        .Add("start", &IncrementValue::start)
        .Add("delta", &IncrementValue::delta)
        .Add("clampType", &IncrementValue::clampType)
        .Add("range", &IncrementValue::range);
  }
};

/// Float text in the short default form ("10", "2.5", "0.1").
std::string DefaultFloatText(float v);

}  // namespace QuorvinExtra

BW_ENUM_NAMES(QuorvinExtra::IncrementValue::Type, {QuorvinExtra::IncrementValue::Type::Add, "Add"},
              {QuorvinExtra::IncrementValue::Type::Mult, "Mult"}, {QuorvinExtra::IncrementValue::Type::Pow, "Pow"});
BW_ENUM_NAMES(QuorvinExtra::IncrementValue::ClampType, {QuorvinExtra::IncrementValue::ClampType::None, "None"},
              {QuorvinExtra::IncrementValue::ClampType::Min, "Min"},
              {QuorvinExtra::IncrementValue::ClampType::Max, "Max"},
              {QuorvinExtra::IncrementValue::ClampType::Both, "Both"});
