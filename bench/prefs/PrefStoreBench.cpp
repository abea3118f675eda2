// Cost of the preference store on a real file: every write is a committed SQLite transaction, so this is what a
// level end (about a dozen writes) costs the frame it happens in.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;

// The game's own key names, so key lengths and page layout are realistic.
const std::array<std::string, 12> kKeys{
    "COIN",          "LEVEL_LAST_PLAYED",        "LEVEL_LAST_FINISHED",       "DAILY_COIN",
    "LEVEL_STACKED", "PROGRESS_CHEST_KEYS",      "PROGRESS_BONUS_LEVEL",      "BONUS_LEVEL_LAST_PLAYED",
    "USER_RATED",    "DAILY_COIN_LAST_RECEIVED", "BONUS_LEVEL_LAST_FINISHED", "APP_LAST_OPEN_VERSION"};

// A store on a fresh file in its own temp folder, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    static int counter = 0;
    engine::Log::SetConsoleEcho(false);
    dir = fs::temp_directory_path() / ("bw-bench-prefs-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    store = PrefStore::Open(dir / "prefs.sqlite");
    for (size_t i = 0; i < kKeys.size(); ++i) store->SetInt(kKeys[i], static_cast<int>(i));
  }
  ~BenchStore() {
    store.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  PrefStore& operator*() { return *store; }
  void Close() { store.reset(); }
  const fs::path& folder() const { return dir; }

 private:
  fs::path dir;
  std::unique_ptr<PrefStore> store;
};

void BM_SetInt(benchmark::State& state) {
  BenchStore store;
  int i = 0;
  for (auto _ : state) {
    (*store).SetInt(kKeys[static_cast<size_t>(i) % kKeys.size()], i);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetInt);

void BM_SetFloat(benchmark::State& state) {
  BenchStore store;
  float value = 0.0f;
  for (auto _ : state) {
    (*store).SetFloat("PROGRESS_BONUS_LEVEL", value);
    value += 0.001f;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetFloat);

void BM_SetString(benchmark::State& state) {
  BenchStore store;
  const std::array<std::string, 2> stacks{"1,3,0,2,2,1", "3,3,2"};
  size_t i = 0;
  for (auto _ : state) (*store).SetString("LEVEL_STACKED", stacks[i++ & 1]);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetString);

void BM_GetInt(benchmark::State& state) {
  BenchStore store;
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize((*store).GetInt(kKeys[i++ % kKeys.size()], -1));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
  BenchStore store;
  (*store).SetString("LEVEL_STACKED", "1,3,0,2,2,1");
  for (auto _ : state) benchmark::DoNotOptimize((*store).GetString("LEVEL_STACKED"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetString);

// What a level end does: a dozen mixed writes in one frame. worst_ms is the slowest burst seen, which includes
// the occasional WAL checkpoint (every ~1000 pages written).
void BM_LevelEndBurst(benchmark::State& state) {
  BenchStore store;
  double worst = 0.0;
  int level = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (size_t k = 0; k < 10; ++k) (*store).SetInt(kKeys[k], level + static_cast<int>(k));
    (*store).SetFloat("PROGRESS_BONUS_LEVEL", static_cast<float>(level % 10) / 10.0f);
    (*store).SetString("LEVEL_STACKED", "1,3,0");
    worst =
        std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    ++level;
  }
  state.counters["worst_ms"] = worst;
  state.SetItemsProcessed(state.iterations() * 12);
}
BENCHMARK(BM_LevelEndBurst)->Unit(benchmark::kMicrosecond);

// Start-up: opening an existing profile (integrity check and statement preparation included).
void BM_OpenExisting(benchmark::State& state) {
  BenchStore seed;
  for (int i = 0; i < 200; ++i) (*seed).SetInt("key" + std::to_string(i), i);
  seed.Close();  // at start-up nothing else has the file open
  const fs::path file = seed.folder() / "prefs.sqlite";
  for (auto _ : state) benchmark::DoNotOptimize(PrefStore::Open(file));
}
BENCHMARK(BM_OpenExisting)->Unit(benchmark::kMicrosecond);

}  // namespace
