// Stack balance (decision: the engine keeps the host's level of the stack
// bounded): a million CallFunction calls over every result kind and failure.
#include <string>

#include "lua_helpers.h"

using luatest::EngineTest;
using luatest::g_engine;
using luatest::kResultKindFunctions;
using luatest::N;

namespace {

// Returns argument 1 plus one. With a boolean argument the number check fails, which is why
// via_host given a boolean is listed as a failing kind.
int HostNumber(lua_State* L) {
  g_engine->ReturnNumberToLua(L, g_engine->CheckNumber(L, 1) + 1);
  return 1;
}

}  // namespace

TEST_F(EngineTest, StackStaysBoundedOverAMillionCalls) {
  engine.AddFunction(HostNumber, u"host");
  Load(
      u"function number(n) return n end\n"
      u"function numeric_string() return '42' end\n"
      u"function text(s) return s end\n" +
      kResultKindFunctions +
      u"function several() return 1, 2, {}, 'x', nil end\n"
      u"function fail() error('boom') end\n"
      u"function fail_table() error({}) end\n"
      u"function via_host(n) return host(n) end\n");
  struct Kind {
    const char16_t* function;
    int wantResult;
    int argument;  // 0 none, 1 a number, 2 a string, 3 a boolean
    int succeeds;
  };
  const Kind kinds[] = {
      {u"number", 1, 1, 1},     {u"numeric_string", 1, 0, 1},
      {u"text", 1, 2, 1},       {u"empty", 1, 0, 1},
      {u"yes", 1, 0, 1},        {u"no", 1, 3, 1},
      {u"nothing", 1, 0, 1},    {u"null", 1, 0, 1},
      {u"tbl", 1, 0, 1},        {u"several", LUA_MULTRET, 0, 1},
      {u"several", 3, 0, 1},    {u"several", 0, 0, 1},
      {u"host", 1, 1, 1},       {u"via_host", 1, 1, 1},
      {u"via_host", 1, 3, 0},   {u"fail", 1, 0, 0},
      {u"fail_table", 1, 0, 0}, {u"missing", 1, 1, 0},
  };
  // The calls cycle through the 18 kinds by i % 18, so each kind runs at least 1000000 / 18 =
  // 55555 times.
  constexpr int kCalls = 1000000;
  const int kinds_count = static_cast<int>(std::size(kinds));
  int highest = 0;
  int failures = 0;
  // A full collection before the count gives a baseline that no leftover garbage inflates.
  lua_gc(engine.m_lua_state, LUA_GCCOLLECT, 0);
  const int kilobytes_before = lua_gc(engine.m_lua_state, LUA_GCCOUNT, 0);
  for (int i = 0; i < kCalls; ++i) {
    const Kind& kind = kinds[i % kinds_count];
    engine.BeginLUAFunctionCall();
    switch (kind.argument) {
      case 1: engine.AddNumberParameter(i); break;
      case 2: engine.AddStringParameter(u"abc"); break;
      case 3: engine.AddBooleanParameter(1); break;
      default: break;
    }
    const int result = engine.CallFunction(kind.function, kind.wantResult);
    if (result != kind.succeeds) {
      FAIL() << "call " << i << " of " << N(kind.function) << ": "
             << N(engine.GetLastErrorString());
    }
    failures += result == 0;
    // The stack is read after every call, successful or not. Any value left on the host's level
    // raises highest above 0.
    const int top = lua_gettop(engine.m_lua_state);
    if (top > highest) {
      highest = top;
    }
  }
  EXPECT_EQ(highest, 0) << "no call leaves anything on the stack";
  // Four kinds fail: via_host with a boolean, fail, fail_table and missing. Running each at least
  // 55555 times gives at least 4 * 55555 = 222220 failures, and the expression here evaluates to
  // 222219.
  EXPECT_GT(failures, kCalls / kinds_count * 4 - 1);
  lua_gc(engine.m_lua_state, LUA_GCCOLLECT, 0);
  const int kilobytes_after = lua_gc(engine.m_lua_state, LUA_GCCOUNT, 0);
  // After a second full collection the state may hold at most 64 kilobytes more than the baseline
  // over the million calls.
  EXPECT_LT(kilobytes_after, kilobytes_before + 64) << "the state's memory does not grow";
}
