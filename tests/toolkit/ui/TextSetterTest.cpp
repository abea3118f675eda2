/*
 * Follows a value on its way into a label: TextTemplate::Format fills the placeholders of a
 * pattern, and a setter keeps such a pattern in replaceTemplate and writes the result to the Text
 * on its own object. The first tests check the formatting alone, the next ones the setters, and
 * the last ones how a layout or a template supplies the pattern. Tests that build from layout or
 * template data call ToolkitUiLayout::Register first.
 */
#include "toolkit/ui/TextSetter.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/ui/UiLayoutLoader.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/QuietLog.h"
#include "toolkit/ui/TextSetter_TMP.h"
#include "toolkit/ui/TextSetter_TextMesh.h"
#include "toolkit/ui/TextTemplate.h"
#include "toolkit/ui/ToolkitUiLayout.h"

namespace QuorvinExtra {
namespace {

// One row of the table. The number in a placeholder indexes args from zero, so "{1} of {0}" with 3
// and 10 gives "10 of 3".
struct FormatCase {
  const char* pattern;
  std::vector<TextArg> args;
  const char* expected;
};

class TextTemplateTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TextTemplateTest, FillsTheDesignersWording) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(TextTemplate::Format(c.pattern, c.args), c.expected) << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextTemplateTest,
    ::testing::Values(FormatCase{"LEVEL {0}", {12}, "LEVEL 12"}, FormatCase{"{1} of {0}", {3, 10}, "10 of 3"},
                      FormatCase{"{0} and {0}", {"x"}, "x and x"}, FormatCase{"+{0:N0} COINS", {1250}, "+1,250 COINS"},
                      FormatCase{"{0:N2}", {-1234.5}, "-1,234.50"}, FormatCase{"{0:N0}", {999}, "999"},
                      FormatCase{"{0:F1}s", {2.25}, "2.3s"}, FormatCase{"{0:F0}", {2.5}, "3"},
                      FormatCase{"{0:F}", {1.0f}, "1.00"}, FormatCase{"{0:D3}", {7}, "007"},
                      FormatCase{"{0:0.0}", {3}, "3.0"}, FormatCase{"{0:0.##}", {2.5}, "2.5"},
                      FormatCase{"{0:#,0}", {1234567}, "1,234,567"}, FormatCase{"{0:00}:{1:00}", {5, 7}, "05:07"},
                      FormatCase{"{0:0%}", {42}, "42%"}, FormatCase{"{0}", {0.1}, "0.1"},
                      FormatCase{"{0}", {-3.0}, "-3"}, FormatCase{"{0,4}|{1,-3}|", {7, 8}, "   7|8  |"},
                      FormatCase{"[{0}]", {nullptr}, "[]"},
                      FormatCase{"[{0:N0}]", {static_cast<const char*>(nullptr)}, "[]"},
                      FormatCase{"{0}", {true}, "True"}, FormatCase{"{{{0}}}", {"a"}, "{a}"},
                      FormatCase{"<size=110>LEVEL</size> <color=#FFD43B>{0}</color>",
                                 {4},
                                 "<size=110>LEVEL</size> <color=#FFD43B>4</color>"}));

TEST(TextTemplateBadData, MalformedTemplatesShowAsWrittenWithAWarning) {
  support::QuietLog quiet;
  // In order: a brace never closed, an index past the single argument, a closing brace on its own,
  // a name in place of an index, and a width that is no number.
  for (const char* pattern : {"{0", "x {2}", "a } b", "{x}", "{0,x}"}) {
    size_t lines = engine::Log::RunLog().size();
    EXPECT_EQ(TextTemplate::Format(pattern, {1}), pattern);
    ASSERT_GT(engine::Log::RunLog().size(), lines) << pattern;
    // The warning has to be the last line logged and must quote the pattern, so that the faulty
    // wording can be found.
    EXPECT_NE(engine::Log::RunLog().back().text.find(pattern), std::string::npos);
  }
}

class TextSetterTest : public engine::test::UiFixture {
 protected:
  // Builds a new canvas and label on each call and points text at the new label, so checks after a
  // second Make no longer look at the first one.
  template <class T>
  T* Make(const std::string& tmpl) {
    engine::Canvas* canvas = MakeCanvas();
    auto* rt = Element("Label", &canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 200});
    text = rt->gameObject().AddComponent<engine::Text>();
    text->text = "authored";
    T* setter = rt->gameObject().template AddComponent<T>();
    setter->replaceTemplate = tmpl;
    return setter;
  }
  engine::Text* text = nullptr;
};

TEST_F(TextSetterTest, ValuesFillTheTemplateAndNoValuesShowItRaw) {
  TextSetter* s = Make<TextSetter>("LEVEL {0}");
  s->Set(7);
  EXPECT_EQ(text->text, "LEVEL 7");
  // With no values the pattern comes back untouched and replaces the earlier "LEVEL 7", which
  // shows that Set did not overwrite the template itself.
  s->Set();
  EXPECT_EQ(text->text, "LEVEL {0}") << "braces included";
  // Bypasses the template: the braces in the given text are not treated as a placeholder.
  s->OverrideSet("{0} as is");
  EXPECT_EQ(text->text, "{0} as is");
  EXPECT_EQ(s->text(), text);
}

TEST_F(TextSetterTest, TheVariantsFormatAlikeAndTheRichOneLaysOutAtOnce) {
  TextSetter_TextMesh* mesh = Make<TextSetter_TextMesh>("{0:N0} pts");
  mesh->Set(12000);
  EXPECT_EQ(text->text, "12,000 pts");
  // No frame has run since Set, so the plain variant still has no size, while the TMP one below
  // must have measured its text already.
  EXPECT_EQ(text->renderedSize().x, 0.0f) << "a plain text lays out in the next UI pass";

  TextSetter_TMP* tmp = Make<TextSetter_TMP>("{0:N0} pts");
  tmp->Set(12000);
  EXPECT_EQ(text->text, "12,000 pts");
  EXPECT_GT(text->renderedSize().x, 0.0f) << "readable in the same frame";
  tmp->Set();
  EXPECT_EQ(text->text, "{0:N0} pts");
}

TEST_F(TextSetterTest, WithoutATextItWarnsAndDoesNothing) {
  // The object has no Text beside the setter, so Set must log and return without writing anywhere.
  auto* s = engine::GameObject::Create("Bare")->AddComponent<TextSetter>();
  s->replaceTemplate = "x {0}";
  size_t lines = engine::Log::RunLog().size();
  s->Set(1);
  EXPECT_EQ(s->text(), nullptr);
  EXPECT_GT(engine::Log::RunLog().size(), lines);
}

TEST_F(TextSetterTest, ALayoutBlockCarriesTheTemplateAndShowsItUntilValuesCome) {
  ToolkitUiLayout::Register();
  // Score pairs an empty text with a valid template; Odd gives a number where a string is
  // expected, to test the fallback.
  nlohmann::json layout = {
      {"name", "Root"},
      {"canvas", nlohmann::json::object()},
      {"children",
       {{{"name", "Score"}, {"text", {{"text", ""}}}, {"textSetter", {{"replaceTemplate", "SCORE {0}"}}}},
        {{"name", "Odd"}, {"text", {{"text", "kept"}}}, {"textSetter", {{"replaceTemplate", 5}}}}}}};
  engine::GameObject* root = engine::UiLayoutLoader::Build(layout, nullptr, "test");
  ASSERT_NE(root, nullptr);
  auto* score = root->transform().Find("Score")->gameObject().GetComponent<TextSetter>();
  ASSERT_NE(score, nullptr);
  // Nothing has called Set yet, so the raw template must have replaced the empty text during the
  // build.
  EXPECT_EQ(score->text()->text, "SCORE {0}");
  score->Set(40);
  EXPECT_EQ(score->text()->text, "SCORE 40");
  auto* odd = root->transform().Find("Odd")->gameObject().GetComponent<TextSetter>();
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->replaceTemplate, "") << "a template that is not a text falls back to empty";
}

}  // namespace
}  // namespace QuorvinExtra

namespace QuorvinExtra {
namespace {

// Same wording by the other route, a component entry in a template. The recipe lists no Text, so
// the test checks the stored field and not a displayed result.
TEST_F(TextSetterTest, TemplatesCarryTheWordingToo) {
  ToolkitUiLayout::Register();
  engine::Template recipe = engine::Template::FromJson(
      "ScoreLabel", {{"name", "Score"}, {"components", {{{"type", "TextSetter"}, {"replaceTemplate", "SCORE {0}"}}}}});
  engine::GameObject* g = engine::Instantiate(recipe);
  ASSERT_NE(g, nullptr);
  auto* setter = g->GetComponent<TextSetter>();
  ASSERT_NE(setter, nullptr);
  EXPECT_EQ(setter->replaceTemplate, "SCORE {0}");
}

}  // namespace
}  // namespace QuorvinExtra
