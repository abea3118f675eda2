// What loading designer data costs: reading a level book's fields from parsed JSON, and building a
// level-sized template (the per-level load the player waits for).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldList.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"

namespace {

using nlohmann::json;

struct Level {
  int stackRequire = 10;
  float speed = 1;
  engine::Vec3 spawn{0};
  std::vector<int> rewards;
  // Ties each JSON key to a member. Book lists a vector of Level, so a single Read of a book goes
  // through these fields for every level.
  static void Describe(engine::FieldList<Level>& f) {
    f.Add("stackRequire", &Level::stackRequire)
        .Add("speed", &Level::speed)
        .Add("spawn", &Level::spawn)
        .Add("rewards", &Level::rewards);
  }
};

struct Book {
  std::string title;
  std::vector<Level> levels;
  static void Describe(engine::FieldList<Book>& f) { f.Add("title", &Book::title).Add("levels", &Book::levels); }
};

// Holds a plain number and a reference to another object, so instantiating covers both kinds of
// field.
struct Pad : engine::Component {
  float power = 1;
  engine::Ref<engine::GameObject> target;
  static void Describe(engine::FieldList<Pad>& f) { f.Add("power", &Pad::power).Add("target", &Pad::target); }
};

void BM_ReadBookFields(benchmark::State& state) {
  json doc = {{"title", "Book"}, {"levels", json::array()}};
  for (int i = 0; i < state.range(0); ++i) {
    doc["levels"].push_back({{"stackRequire", i}, {"speed", 1.5}, {"spawn", {1, 2, 3}}, {"rewards", {1, 2, 3}}});
  }
  for (auto _ : state) {
    // The report and book are new on each pass, so the read starts from an empty vector; creating
    // and freeing them counts towards the time.
    engine::LoadReport report;
    Book book;
    engine::FieldList<Book>::Of().Read(book, doc, engine::LoadContext(report, "bench.json"));
    benchmark::DoNotOptimize(book.levels.data());
  }
  // Reports the rate per level rather than per book, which makes the 100 and 1000 runs comparable.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadBookFields)->Arg(100)->Arg(1000);

void BM_InstantiateLevel(benchmark::State& state) {
  engine::Log::SetConsoleEcho(false);
  engine::Engine engine;
  engine::ComponentRegistry::Register<Pad>("Pad");
  json root = {{"name", "Level"}, {"children", json::array()}};
  for (int i = 0; i < state.range(0); ++i) {
    // The extra braces make "components" an array holding one object. Each pad names Pad0 as its
    // target, Pad0 itself included.
    root["children"].push_back({{"name", "Pad" + std::to_string(i)},
                                {"position", {i, 0, 0}},
                                {"components", {{{"type", "Pad"}, {"power", 2}, {"target", "Pad0"}}}}});
  }
  // Built once before the loop, so the cost of turning JSON into a template is not measured.
  engine::Template level = engine::Template::FromJson("Level", root);
  for (auto _ : state) {
    engine::GameObject* made = engine::Instantiate(level);
    benchmark::DoNotOptimize(made);
    // Removing the copy and running a frame happen off the clock. Without the removal, copies
    // would pile up and later passes would run in a fuller engine.
    state.PauseTiming();
    engine::DestroyImmediate(made);
    engine.Frame(1.0 / 60.0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InstantiateLevel)->Arg(50)->Arg(500);

}  // namespace
