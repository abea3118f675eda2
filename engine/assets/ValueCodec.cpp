/*
 * Converts between JSON and the engine's numbers, text, vectors, rotations and colours. The Read
 * overloads check the JSON's kind, gather compound values in locals and assign the result last,
 * reporting problems through the LoadContext. The vector types and the quaternion share
 * ReadFloats, and colour text goes through ParseColorText. In the other direction, float-based
 * types are written component by component through Write(float).
 */
#include "engine/assets/ValueCodec.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/math/MathUtil.h"

namespace engine {
namespace {

// The position in this table is also the index into the float array, so the order must match the
// x, y, z, w layout.
constexpr const char* kAxes[] = {"x", "y", "z", "w"};

bool ReadNumber(double& out, const nlohmann::json& j, const LoadContext& ctx) {
  if (!j.is_number()) {
    ctx.Expected("a number", j);
    return false;
  }
  out = j.get<double>();
  return true;
}

// Checked before any get<float>, so 1e39 is refused rather than converted out of range. NaN and
// infinity fail the comparison too.
bool IsFloat(const nlohmann::json& j) {
  return j.is_number() && std::abs(j.get<double>()) <= std::numeric_limits<float>::max();
}

// Fixed-size float vectors: an array of exactly n numbers, or an object naming some of the axes.
bool ReadFloats(float* out, int n, const nlohmann::json& j, const LoadContext& ctx) {
  // Indexed by n, which must be 2 to 4; the two empty entries only pad the table so that
  // kShapes[3] is the three-axis shape.
  static constexpr const char* kShapes[] = {"", "", "[x, y]", "[x, y, z]", "[x, y, z, w]"};
  const std::string shape = kShapes[n];
  if (j.is_array()) {
    if (j.size() != static_cast<size_t>(n)) {
      ctx.Error("expected " + shape + " (" + std::to_string(n) + " numbers), got an array of " +
                std::to_string(j.size()));
      return false;
    }
    // Gathered here first, so a bad third number does not leave out with two new values and one
    // old.
    float values[4] = {};
    for (int i = 0; i < n; ++i) {
      const nlohmann::json& e = j[static_cast<size_t>(i)];
      if (!IsFloat(e)) {
        ctx.Child(static_cast<size_t>(i)).Expected("a number that fits a float", e);
        return false;
      }
      values[i] = e.get<float>();
    }
    for (int i = 0; i < n; ++i) out[i] = values[i];
    return true;
  }
  if (j.is_object()) {
    // The object form starts from the current values: {"y": 5} read over (1, 2, 3) gives (1, 5,
    // 3). The n checks keep it from reading past a two- or three-float target.
    float values[4] = {out[0], out[1], n > 2 ? out[2] : 0, n > 3 ? out[3] : 0};
    for (auto it = j.begin(); it != j.end(); ++it) {
      int axis = -1;
      for (int i = 0; i < n; ++i) {
        if (it.key() == kAxes[i]) axis = i;
      }
      // An unknown key, such as "z" for a two-axis vector, is only a warning and the remaining
      // members are still read.
      if (axis < 0) {
        ctx.Child(it.key()).Warning("unknown member \"" + it.key() + "\" of " + shape + "; ignored");
        continue;
      }
      if (!IsFloat(*it)) {
        ctx.Child(it.key()).Expected("a number that fits a float", *it);
        return false;
      }
      values[axis] = it->get<float>();
    }
    for (int i = 0; i < n; ++i) out[i] = values[i];
    return true;
  }
  ctx.Expected(shape, j);
  return false;
}

// Returns 0 to 15, or -1 for a character that is not a hexadecimal digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseColorName(std::string_view text, Color& out) {
  struct Named {
    std::string_view name;
    Color color;
  };
  // The names rich text and layouts commonly use; anything fancier is written in hex.
  static const Named kNamed[] = {
      {"white", Color::White()}, {"black", Color::Black()},     {"red", Color::Red()},
      {"green", Color::Green()}, {"blue", Color::Blue()},       {"yellow", Color::Yellow()},
      {"cyan", Color::Cyan()},   {"magenta", Color::Magenta()}, {"grey", Color::Gray()},
      {"gray", Color::Gray()},   {"orange", {1, 0.647f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
      {"clear", Color::Clear()},
  };
  // Only the input is lowered, so a name in kNamed must be lower case to be found.
  std::string lower(text);
  // The cast matters because tolower is undefined for negative char values, which non-ASCII bytes
  // can be.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Named& n : kNamed) {
    if (n.name == lower) {
      out = n.color;
      return true;
    }
  }
  return false;
}

// Picks the message by what went wrong: "#12G" has a valid length, so its digits are blamed, while
// "#12345" gets the list of accepted forms.
bool ReadHexColor(Color& out, const std::string& text, const LoadContext& ctx) {
  if (ValueCodec::ParseColorText(text, out)) return true;
  if (!text.empty() && text[0] == '#' && (text.size() == 4 || text.size() == 7 || text.size() == 9)) {
    ctx.Error("expected hexadecimal digits in the colour \"" + text + "\"");
    return false;
  }
  ctx.Error("expected a colour \"#RRGGBB\", \"#RRGGBBAA\", \"#RGB\" or a name (white, black, red...), got \"" + text +
            "\"");
  return false;
}

}  // namespace

bool ValueCodec::ParseColorText(std::string_view text, Color& out) {
  if (text.empty()) return false;
  if (text[0] != '#') return ParseColorName(text, out);
  std::string_view hex = text.substr(1);
  int digits[8];
  // Stops at 8 so that longer text cannot overrun digits; the switch then refuses it by length. It
  // also refuses lengths such as 4 or 5, so unfilled entries are not read.
  for (size_t i = 0; i < hex.size() && i < 8; ++i) {
    digits[i] = HexDigit(hex[i]);
    if (digits[i] < 0) return false;
  }
  // Joins two digits into one channel: "80" is 8 * 16 + 0 = 128, about 0.502.
  auto byte = [&](int i) { return static_cast<float>(digits[i] * 16 + digits[i + 1]) / 255.0f; };
  // Multiplying by 17 repeats the digit, so "8" means "88" (136) and "f" reaches the full 255.
  auto nibble = [&](int i) { return static_cast<float>(digits[i] * 17) / 255.0f; };
  switch (hex.size()) {
    case 3: out = {nibble(0), nibble(1), nibble(2), 1}; return true;
    case 6: out = {byte(0), byte(2), byte(4), 1}; return true;
    case 8: out = {byte(0), byte(2), byte(4), byte(6)}; return true;
    default: return false;
  }
}

bool ValueCodec::Read(bool& out, const nlohmann::json& j, const LoadContext& ctx) {
  if (!j.is_boolean()) {
    ctx.Expected("true or false", j);
    return false;
  }
  out = j.get<bool>();
  return true;
}

bool ValueCodec::Read(float& out, const nlohmann::json& j, const LoadContext& ctx) {
  double d = 0;
  if (!ReadNumber(d, j, ctx)) return false;
  // The shortest text of the largest float ("3.4028235e+38", as Write gives it) is a little above it as a
  // double; anything that still rounds to it is that float, so "no cap" values read back.
  constexpr double kFirstOverflow = 3.4028235677973366e38;  // halfway between FLT_MAX and 2^128
  // Written as a negated "less than" so that NaN is refused as well.
  if (!(std::abs(d) < kFirstOverflow)) {
    ctx.Error("expected a number that fits a float, got " + LoadContext::Describe(j));
    return false;
  }
  // Values between the largest float and the limit above are pulled in before the cast, so the
  // cast stays in range: 3.4028235e+38 becomes exactly the largest float.
  constexpr double kMax = std::numeric_limits<float>::max();
  out = static_cast<float>(std::clamp(d, -kMax, kMax));
  return true;
}

bool ValueCodec::Read(double& out, const nlohmann::json& j, const LoadContext& ctx) { return ReadNumber(out, j, ctx); }

bool ValueCodec::Read(std::string& out, const nlohmann::json& j, const LoadContext& ctx) {
  if (!j.is_string()) {
    ctx.Expected("a string", j);
    return false;
  }
  out = j.get<std::string>();
  return true;
}

// Hands &out.x over as an array, which relies on the vector's members lying next to each other in
// memory. The Vec3 and Vec4 overloads do the same.
bool ValueCodec::Read(Vec2& out, const nlohmann::json& j, const LoadContext& ctx) {
  return ReadFloats(&out.x, 2, j, ctx);
}

bool ValueCodec::Read(Vec3& out, const nlohmann::json& j, const LoadContext& ctx) {
  return ReadFloats(&out.x, 3, j, ctx);
}

namespace {
// Reads through floats to share ReadFloats, so both the array and the object form work and 3.0 is
// accepted as 3.
template <int N, class V>
bool ReadWholeVector(V& out, const nlohmann::json& j, const LoadContext& ctx) {
  float values[4] = {};
  for (int i = 0; i < N; ++i) values[i] = static_cast<float>(out[i]);  // the object form keeps unnamed members
  if (!ReadFloats(values, N, j, ctx)) return false;
  for (int i = 0; i < N; ++i) {
    // The 2.0e9 limit lies below the largest 32-bit int (2147483647), so the casts below cannot
    // overflow.
    if (values[i] != std::trunc(values[i]) || std::fabs(values[i]) > 2.0e9f) {
      ctx.Error("expected whole numbers, got " + std::to_string(values[i]) + " at component " + std::to_string(i));
      return false;
    }
  }
  for (int i = 0; i < N; ++i) out[i] = static_cast<int>(values[i]);
  return true;
}
}  // namespace

bool ValueCodec::Read(glm::ivec2& out, const nlohmann::json& j, const LoadContext& ctx) {
  return ReadWholeVector<2>(out, j, ctx);
}

bool ValueCodec::Read(glm::ivec3& out, const nlohmann::json& j, const LoadContext& ctx) {
  return ReadWholeVector<3>(out, j, ctx);
}

bool ValueCodec::Read(Vec4& out, const nlohmann::json& j, const LoadContext& ctx) {
  return ReadFloats(&out.x, 4, j, ctx);
}

// The JSON kind selects the meaning: an array is Euler degrees, an object is a quaternion.
bool ValueCodec::Read(Quat& out, const nlohmann::json& j, const LoadContext& ctx) {
  if (j.is_array()) {
    Vec3 euler(0);
    // ReadFloats would refuse a wrong length too, but checking here lets the message point someone
    // who wrote four numbers to the object form.
    if (j.size() != 3) {
      ctx.Error("expected Euler degrees [x, y, z], got an array of " + std::to_string(j.size()) +
                " (a quaternion is written {\"x\", \"y\", \"z\", \"w\"})");
      return false;
    }
    if (!ReadFloats(&euler.x, 3, j, ctx)) return false;
    out = math::FromEuler(euler);
    return true;
  }
  if (j.is_object()) {
    // ReadFloats lets members be missing, which would quietly leave them at 0, so all four are
    // demanded first.
    for (const char* axis : kAxes) {
      if (!j.contains(axis)) {
        ctx.Error(std::string("a quaternion needs all of x, y, z and w; \"") + axis + "\" is missing");
        return false;
      }
    }
    Vec4 v(0);
    if (!ReadFloats(&v.x, 4, j, ctx)) return false;
    float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w);
    // Guards the division below; the negated comparison also catches NaN.
    if (!(length > 1e-6f)) {
      ctx.Error("a quaternion of length zero is not a rotation");
      return false;
    }
    // Normalises, so {0, 0, 0, 2} becomes {0, 0, 0, 1}. The constructor takes w first, unlike the
    // order in v.
    out = Quat(v.w / length, v.x / length, v.y / length, v.z / length);
    return true;
  }
  ctx.Expected("Euler degrees [x, y, z] or a quaternion {\"x\", \"y\", \"z\", \"w\"}", j);
  return false;
}

bool ValueCodec::Read(Color& out, const nlohmann::json& j, const LoadContext& ctx) {
  if (j.is_string()) return ReadHexColor(out, j.get<std::string>(), ctx);
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
    ctx.Expected("a colour [r, g, b], [r, g, b, a] in 0..1, \"#RRGGBB\", \"#RRGGBBAA\" or a name", j);
    return false;
  }
  // Alpha starts at 1, so a three-number colour is opaque.
  float channels[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    const nlohmann::json& e = j[i];
    if (!IsFloat(e)) {
      ctx.Child(i).Expected("a number that fits a float", e);
      return false;
    }
    channels[i] = e.get<float>();
    // Only a warning: the value is kept unclamped, so [255, 0, 0] is read with a red of 255.
    if (channels[i] < 0 || channels[i] > 1) {
      ctx.Child(i).Warning("colour channels go from 0 to 1; " + LoadContext::Describe(e) +
                           " looks like a 0..255 value");
    }
  }
  out = Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

// The JSON library stores numbers as unsigned, floating or signed, and each kind needs its own
// range test before it can be converted to int64_t.
bool ValueCodec::ReadInteger(int64_t& out, const nlohmann::json& j, const LoadContext& ctx, int64_t min, int64_t max) {
  // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) about "[" + std::string.
  auto outOfRange = [&] {
    std::string message = "expected a whole number in [";
    message += std::to_string(min);
    message += ", ";
    message += std::to_string(max);
    message += "], got ";
    message += LoadContext::Describe(j);
    ctx.Error(message);
  };
  if (!j.is_number()) {
    ctx.Expected("a whole number", j);
    return false;
  }
  if (j.is_number_unsigned()) {
    uint64_t u = j.get<uint64_t>();
    // Compared as unsigned because casting first would turn 18446744073709551615 into -1, which
    // passes an upper bound.
    if (u > static_cast<uint64_t>(max)) {
      outOfRange();
      return false;
    }
    out = static_cast<int64_t>(u);
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // Refuses 3.5 and NaN; 3.0 goes on and becomes 3.
    if (d != std::floor(d)) {
      ctx.Expected("a whole number", j);
      return false;
    }
    // Compare in double: values beyond int64 must not be cast first.
    if (d < static_cast<double>(min) || d >= static_cast<double>(max) + 1.0) {
      outOfRange();
      return false;
    }
    // The bounds test makes this cast valid: with the largest int64_t as max, the upper bound in
    // double is 2^63, and that value is already refused.
    out = static_cast<int64_t>(d);
    return true;
  }
  // What remains is stored as signed; the parser uses this kind for negative numbers.
  int64_t v = j.get<int64_t>();
  if (v < min || v > max) {
    outOfRange();
    return false;
  }
  out = v;
  return true;
}

// Writes the shortest text that identifies the float and parses it as a double, so 0.1f is stored
// as 0.1 rather than 0.10000000149011612.
nlohmann::json ValueCodec::Write(float value) {
  char buffer[32];
  // to_chars adds no terminator, so one is placed at end for strtod; the shortest form of a float
  // is far below 32 characters.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  if (ec != std::errc()) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(buffer, nullptr);
}

nlohmann::json ValueCodec::Write(const Vec2& v) { return nlohmann::json::array({Write(v.x), Write(v.y)}); }

nlohmann::json ValueCodec::Write(const Vec3& v) { return nlohmann::json::array({Write(v.x), Write(v.y), Write(v.z)}); }

nlohmann::json ValueCodec::Write(const Vec4& v) {
  return nlohmann::json::array({Write(v.x), Write(v.y), Write(v.z), Write(v.w)});
}

// Goes through Euler degrees, giving the three-number array that Read(Quat) turns back with
// FromEuler. The rotation is kept, not the four original components.
nlohmann::json ValueCodec::Write(const Quat& q) { return Write(math::Euler(q)); }

// Alpha is written even when it is 1, giving the four-number form Read(Color) accepts.
nlohmann::json ValueCodec::Write(const Color& c) {
  return nlohmann::json::array({Write(c.r), Write(c.g), Write(c.b), Write(c.a)});
}

}  // namespace engine
