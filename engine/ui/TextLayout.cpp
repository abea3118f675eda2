/*
 * Turns a string into positioned glyph quads. Build decodes the text into one flat list of
 * characters, each with its size and colour, so a word may span several runs. Arranger::Run breaks
 * that list into lines and measures them at a given scale; under best fit it is repeated while
 * Fits guides a search for the size. Emit then fetches the glyphs for the chosen arrangement and
 * places them. Measuring is done in screen pixels, and positions are divided by pixelsPerUnit on
 * the way out.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

struct Char {
  uint32_t codepoint;
  float size;  // canvas units before best-fit scaling
  std::optional<Color> color;
};

struct Line {
  size_t begin = 0, end = 0;  // chars [begin, end)
  float width = 0;            // pixels, trailing spaces excluded
  float ascender = 0, descender = 0, gap = 0, baseline = 0;
};

// One trial layout at one scale. penX and px run parallel to the character list, and lines refer
// to it by index, so the arrangement is meaningful only with that same list.
struct Arrangement {
  std::vector<Line> lines;
  std::vector<float> penX;  // per char, pixels from the line's start
  std::vector<int> px;      // per char pixel size
  float width = 0, height = 0;
  bool brokeWord = false;
};

bool IsSpace(uint32_t c) { return c == ' ' || c == '\t'; }

// UTF-8 to code points; broken sequences become U+FFFD rather than stopping the text.
void Decode(std::string_view s, float size, const std::optional<Color>& color, std::vector<Char>& out) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0xFFFD;
    // Sequence length from the lead byte; 0 marks a stray continuation byte or an invalid lead.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 1) {
      cp = c;
    } else if (len > 1 && i + len <= s.size()) {
      // Keeps the payload bits of the lead byte. For C3 A9 the length is 2 and the mask 0x1F,
      // leaving 3; the loop then gives 3 << 6 | 0x29 = 0xE9.
      cp = c & (0xFF >> (len + 1));
      for (size_t k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 0x2) {
          cp = 0xFFFD;
          // Consumes only the bytes before the one that broke the sequence, so C3 41 yields U+FFFD
          // and then 'A' instead of losing the letter.
          len = k;
          break;
        }
        cp = cp << 6 | (cc & 0x3F);
      }
    } else {
      len = 1;
    }
    // Dropping carriage returns makes CRLF a single line break.
    if (cp != '\r') out.push_back({cp, size, color});
    i += len;
  }
}

// Breaks the characters into lines and judges the result. It keeps references to the characters
// and settings, so both must outlive it, and Run may be called repeatedly with different scales.
class Arranger {
 public:
  Arranger(const std::vector<Char>& chars, const TextLayoutSettings& s) : chars_(chars), s_(s) {}

  Arrangement Run(float sizeScale) {
    Arrangement a;
    const size_t n = chars_.size();
    a.penX.assign(n, 0);
    a.px.resize(n);
    for (size_t i = 0; i < n; ++i) {
      // Each size is rounded to whole pixels on its own: 36 units at scale 0.5 and 1.5 pixels per
      // unit give 27.
      a.px[i] = std::clamp(static_cast<int>(std::lround(chars_[i].size * sizeScale * s_.pixelsPerUnit)), 1, 512);
    }
    // Infinity without wrapping makes the width tests below fail, so lines break only at newlines.
    const float maxWidth =
        s_.wrap ? std::max(s_.box.x * s_.pixelsPerUnit, 1.0f) : std::numeric_limits<float>::infinity();
    Line line;
    float x = 0;
    // Closes the current line and opens the next. A newline passes nextBegin one past itself and
    // so belongs to neither line; a wrap passes the same index twice.
    auto finish = [&](size_t end, size_t nextBegin) {
      line.end = end;
      a.lines.push_back(line);
      line = Line{};
      line.begin = nextBegin;
      x = 0;
    };
    size_t i = 0;
    while (i < n) {
      uint32_t cp = chars_[i].codepoint;
      if (cp == '\n') {
        finish(i, i + 1);
        ++i;
        continue;
      }
      // Spaces advance the pen but not line.width, so trailing spaces do not shift centred or
      // right-aligned lines.
      if (IsSpace(cp)) {
        a.penX[i] = x;
        x += Advance(i, a);
        ++i;
        continue;
      }
      // Measures the whole word first, since whether it wraps must be known before its first
      // letter is placed.
      size_t j = i;
      float wordWidth = 0;
      while (j < n && chars_[j].codepoint != '\n' && !IsSpace(chars_[j].codepoint)) {
        wordWidth += Advance(j, a) + (j > i ? Kern(j - 1, j, a) : 0);
        ++j;
      }
      // Leading spaces do not count as a word; otherwise an overlong first word would leave a
      // blank line above it.
      bool lineHasWord = line.width > 0 || HasVisible(line.begin, i);
      if (lineHasWord && x + wordWidth > maxWidth) finish(i, i);  // the spaces before stay on the old line
      if (wordWidth > maxWidth) a.brokeWord = true;
      for (size_t k = i; k < j; ++k) {
        float adv = Advance(k, a);
        float kern = k > i ? Kern(k - 1, k, a) : 0;
        // A word wider than the box breaks between letters.
        if (x > 0 && x + kern + adv > maxWidth && k > line.begin && HasVisible(line.begin, k)) {
          finish(k, k);
          kern = 0;
        }
        x += kern;
        a.penX[k] = x;
        x += adv;
        line.width = x;
      }
      i = j;
    }
    // The last line is closed unconditionally, so empty text has one line and "a\n" has two.
    finish(n, n);

    Font& font = *s_.font;
    const int basePx = std::clamp(static_cast<int>(std::lround(s_.fontSize * sizeScale * s_.pixelsPerUnit)), 1, 512);
    float y = 0;
    for (size_t l = 0; l < a.lines.size(); ++l) {
      Line& ln = a.lines[l];
      int biggest = 0;
      for (size_t k = ln.begin; k < ln.end; ++k) biggest = std::max(biggest, a.px[k]);
      // A line without characters still needs a height: it takes the size of the newline before
      // it, or the base size for a first or final empty line.
      if (biggest == 0) biggest = ln.begin < n && ln.begin > 0 ? a.px[ln.begin - 1] : basePx;
      const Font::Metrics& m = font.GetMetrics(biggest);
      ln.ascender = m.ascender;
      ln.descender = m.descender;
      ln.gap = std::max(0.0f, m.lineHeight - m.ascender - m.descender);
      // The first baseline sits one ascender below the top, unaffected by lineSpacing. Later ones
      // add the scaled distance: descender 5, ascender 20 and gap 3 at spacing 1.5 move down 42
      // pixels.
      if (l == 0) {
        y = ln.ascender;
      } else {
        const Line& prev = a.lines[l - 1];
        y += (prev.descender + ln.ascender + ln.gap) * s_.lineSpacing;
      }
      ln.baseline = y;
      a.width = std::max(a.width, ln.width);
    }
    a.height = a.lines.empty() ? 0 : a.lines.back().baseline + a.lines.back().descender;
    return a;
  }

  // With wrapping, width can only fail through a word that had to be split, so that flag stands in
  // for a width test. The half pixel of slack absorbs rounding.
  bool Fits(const Arrangement& a) const {
    const float slack = 0.5f;
    if (a.height > s_.box.y * s_.pixelsPerUnit + slack) return false;
    return s_.wrap ? !a.brokeWord : a.width <= s_.box.x * s_.pixelsPerUnit + slack;
  }

 private:
  float Advance(size_t i, const Arrangement& a) {
    uint32_t cp = chars_[i].codepoint;
    if (cp == '\t') return s_.font->Advance(' ', a.px[i]) * 4;
    return s_.font->Advance(cp, a.px[i]);
  }
  float Kern(size_t left, size_t right, const Arrangement& a) {
    // Kerning is looked up for one pixel size, so letters of different sizes get none.
    if (a.px[left] != a.px[right]) return 0;
    return s_.font->Kerning(chars_[left].codepoint, chars_[right].codepoint, a.px[right]);
  }
  bool HasVisible(size_t begin, size_t end) const {
    for (size_t k = begin; k < end; ++k) {
      if (!IsSpace(chars_[k].codepoint)) return true;
    }
    return false;
  }

  const std::vector<Char>& chars_;
  const TextLayoutSettings& s_;
};

// Fetches and places the glyphs of a finished arrangement. It clears the output first because
// Build may call it twice.
void Emit(const std::vector<Char>& chars, const Arrangement& a, const TextLayoutSettings& s, float sizeScale,
          TextLayoutResult& out) {
  out.glyphs.clear();
  out.outlines.clear();
  Font& font = *s.font;
  const float ppu = s.pixelsPerUnit;
  const Vec2 f = AnchorFraction(s.alignment);
  // Free space times the anchor fraction; when the text is taller than the box this is negative,
  // so centred text spills equally above and below.
  const float top = (s.box.y * ppu - a.height) * f.y;
  // The outline scales with best fit but never rounds down to nothing.
  const int outlinePx =
      s.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(s.outlineWidth * sizeScale * ppu))) : 0;
  auto place = [&](const Glyph& g, Vec2 pen, const std::optional<Color>& color, std::vector<PlacedGlyph>& into) {
    if (g.size.x <= 0 || g.size.y <= 0) return;
    Vec2 lo = (pen + g.offset) / ppu;
    into.push_back({lo, lo + g.size / ppu, g.uvMin, g.uvMax, color});
  };
  for (const Line& ln : a.lines) {
    const float left = (s.box.x * ppu - ln.width) * f.x;
    for (size_t k = ln.begin; k < ln.end; ++k) {
      uint32_t cp = chars[k].codepoint;
      if (IsSpace(cp) || cp == '\n') continue;
      Vec2 pen(left + a.penX[k], top + ln.baseline);
      if (outlinePx > 0) place(font.GetGlyph(cp, a.px[k], outlinePx), pen, chars[k].color, out.outlines);
      place(font.GetGlyph(cp, a.px[k], 0), pen, chars[k].color, out.glyphs);
    }
  }
}

}  // namespace

TextLayoutResult TextLayout::Build(std::string_view text, const TextLayoutSettings& s) {
  TextLayoutResult result;
  if (!s.font || s.pixelsPerUnit <= 0) return result;
  // Kept above zero because the scale is computed by dividing by it.
  const float base = s.fontSize > 0 ? s.fontSize : 1.0f;
  std::vector<Char> chars;
  if (s.richText) {
    for (const RichTextRun& run : RichText::Parse(text)) Decode(run.text, run.size.value_or(base), run.color, chars);
  } else {
    Decode(text, base, std::nullopt, chars);
  }

  Arranger arranger(chars, s);
  float used = base;
  if (s.bestFit) {
    // Whole sizes only: every distinct size is another set of glyphs in the atlas.
    int lo = static_cast<int>(std::ceil(std::max(1.0f, std::min(s.minSize, s.maxSize))));
    int hi = static_cast<int>(std::floor(std::max(s.minSize, s.maxSize)));
    // A range without a whole number, such as 10.2 to 10.8, gives lo 11 and hi 10; raising hi
    // leaves the single candidate 11.
    hi = std::max(hi, lo);
    // Stays at the smallest size if nothing fits.
    int best = lo;
    // Binary search, assuming that a text which fits at one size fits at smaller ones. From 10 to
    // 40 it tries 25; if that fits, the next try is 33.
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      if (arranger.Fits(arranger.Run(static_cast<float>(mid) / base))) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    used = static_cast<float>(best);
  }
  const float scale = used / base;
  // Arranged again because the last size tried need not be the best one. Tagged sizes scale by the
  // same factor and keep their proportion to the base.
  Arrangement a = arranger.Run(scale);
  uint64_t generation = s.font->atlasGeneration();
  Emit(chars, a, s, scale, result);
  // The atlas filled up part way: the glyphs placed before the reset point at old coordinates.
  if (s.font->atlasGeneration() != generation) Emit(chars, a, s, scale, result);
  result.size = Vec2(a.width, a.height) / s.pixelsPerUnit;
  result.lineCount = static_cast<int>(a.lines.size());
  result.fontSize = used;
  return result;
}

}  // namespace engine
