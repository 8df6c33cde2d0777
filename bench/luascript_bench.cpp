// The cost of ScriptEngine::CallFunction against the same call made directly
// with the Lua C API: a script function with a number, a string and a boolean
// argument and a number result. Both run in one program; at the end the
// program prints the ratio engine / direct (target: at most 1.5), both from
// the fastest runs of the two benchmarks and from interleaved batches.
//
//   bin/luascript_bench [--benchmark_repetitions=5 ...]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <lauxlib.h>
#include <lualib.h>

#include "luascript/luascript.h"

namespace {

const char kScript[] =
    "function f(n, s, b)\n"
    "  if b then return n + #s end\n"
    "  return n\n"
    "end\n";

std::u16string Widen(const char* text) {
  std::u16string out;
  for (; *text != '\0'; ++text) {
    out += static_cast<char16_t>(static_cast<unsigned char>(*text));
  }
  return out;
}

// The engine side: one call by the host protocol (step 4: begin, queue the
// arguments, call, read the typed result).
struct EngineSide {
  ScriptEngine engine;
  const std::u16string name = u"f";
  const std::u16string text = u"hello";
  bool ok = false;

  EngineSide() {
    ok = engine.SetScriptText(Widen(kScript), u"bench") == 1 && engine.RunScript() == 1;
  }
  ~EngineSide() { engine.ShutDown(); }

  double Call() {
    engine.BeginLUAFunctionCall();
    engine.AddNumberParameter(1.5);
    engine.AddStringParameter(text);
    engine.AddBooleanParameter(1);
    if (engine.CallFunction(name, 1) == 1 && engine.GetResultType() == SE_TYPE_NUMBER) {
      return engine.GetResultNumber();
    }
    return 0;
  }
};

// The direct side: the same call with the Lua C API, on a state with the
// same five libraries.
struct DirectSide {
  lua_State* L = luaL_newstate();
  bool ok = false;

  DirectSide() {
    const lua_CFunction openers[] = {luaopen_base, luaopen_table, luaopen_io, luaopen_string,
                                     luaopen_math};
    for (lua_CFunction opener : openers) {
      lua_pushcfunction(L, opener);
      lua_call(L, 0, 0);
    }
    ok = luaL_loadbuffer(L, kScript, sizeof(kScript) - 1, kScript) == 0 &&
         lua_pcall(L, 0, 0, 0) == 0;
  }
  ~DirectSide() { lua_close(L); }

  double Call() {
    double result = 0;
    lua_getglobal(L, "f");
    lua_pushnumber(L, 1.5);
    lua_pushstring(L, "hello");
    lua_pushboolean(L, 1);
    if (lua_pcall(L, 3, 1, 0) == 0 && lua_isnumber(L, -1)) {
      result = lua_tonumber(L, -1);
    }
    lua_pop(L, 1);
    return result;
  }
};

template <typename Side>
void RunSide(benchmark::State& state) {
  Side side;
  if (!side.ok) {
    state.SkipWithError("the script did not load");
    return;
  }
  double sum = 0;
  for (auto _ : state) {
    sum += side.Call();
  }
  benchmark::DoNotOptimize(sum);
  if (sum != 6.5 * static_cast<double>(state.iterations())) {
    state.SkipWithError("wrong result");
  }
}

void BM_DirectLuaCall(benchmark::State& state) { RunSide<DirectSide>(state); }

void BM_EngineCallFunction(benchmark::State& state) { RunSide<EngineSide>(state); }

// The ratio measured in one run: batches of engine calls and of direct calls
// alternate (each side first in turn), so a change in the machine's load hits
// both sides alike; the ratio is the median of the per-pair ratios.
double g_interleavedRatio = 0;

void BM_InterleavedRatio(benchmark::State& state) {
  EngineSide engineSide;
  DirectSide directSide;
  if (!engineSide.ok || !directSide.ok) {
    state.SkipWithError("the script did not load");
    return;
  }
  constexpr int kBatch = 1000;
  using Clock = std::chrono::steady_clock;
  std::vector<double> ratios;
  double sum = 0;
  bool engineFirst = true;
  for (auto _ : state) {
    double engineNs = 0;
    double directNs = 0;
    for (int side = 0; side < 2; ++side) {
      const bool engine = (side == 0) == engineFirst;
      const auto start = Clock::now();
      for (int i = 0; i < kBatch; ++i) {
        sum += engine ? engineSide.Call() : directSide.Call();
      }
      const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
      (engine ? engineNs : directNs) = ns;
    }
    engineFirst = !engineFirst;
    ratios.push_back(engineNs / directNs);
  }
  benchmark::DoNotOptimize(sum);
  std::sort(ratios.begin(), ratios.end());
  g_interleavedRatio = ratios.empty() ? 0 : ratios[ratios.size() / 2];
  state.counters["engine/direct"] = g_interleavedRatio;
}

BENCHMARK(BM_DirectLuaCall);
BENCHMARK(BM_EngineCallFunction);
BENCHMARK(BM_InterleavedRatio)->Iterations(2000)->Unit(benchmark::kMillisecond);

// Console output as usual; also keeps the fastest time per call of each
// benchmark (over repetitions) for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) {
        continue;
      }
      const double ns = run.GetAdjustedRealTime();
      auto [it, inserted] = best_.emplace(run.run_name.function_name, ns);
      if (!inserted && ns < it->second) {
        it->second = ns;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Best(const std::string& name) const {
    const auto it = best_.find(name);
    return it == best_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> best_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double direct = reporter.Best("BM_DirectLuaCall");
  const double engine = reporter.Best("BM_EngineCallFunction");
  if (direct > 0 && engine > 0) {
    std::printf("\nCallFunction %.1f ns, direct Lua C API %.1f ns (fastest runs): ratio %.2f\n",
                engine, direct, engine / direct);
  }
  if (g_interleavedRatio > 0) {
    std::printf("Interleaved batches, median engine/direct: %.2f (target <= 1.50)\n",
                g_interleavedRatio);
  }
  return 0;
}
