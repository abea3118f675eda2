// The zone number of a far level with the shipped catalogue: what the HUD asks when a level starts. It used to
// walk every level up to the index (a minute and half a gigabyte at level 100,000,000); now the first call
// costs one pass over the catalogue and later ones nothing.

#include <benchmark/benchmark.h>

#include "boot/GameAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/GameBook.h"

namespace {

void BM_ZoneNumberOfAFarLevel(benchmark::State& state) {
  engine::Log::SetConsoleEcho(false);
  engine::Engine engine;
  GameAssets::Register();
  const GameBook* shipped = GameBook::Book();
  if (!shipped || shipped->levels.empty()) {
    state.SkipWithError("no shipped catalogue");
    return;
  }
  const int index = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    GameBook book;  // a fresh one: its first call does the catalogue pass
    book.levels = shipped->levels;
    state.ResumeTiming();
    benchmark::DoNotOptimize(book.GetZoneNumber(index));
  }
}
BENCHMARK(BM_ZoneNumberOfAFarLevel)->Arg(100)->Arg(100000000)->Arg(2147483647);

}  // namespace
