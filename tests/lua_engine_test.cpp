// The script engine's life: construction, the libraries, the engine that is
// not started, ShutDown and Reset, the module's initialiser.
#include <functional>
#include <stdexcept>

#include "lua_helpers.h"

using luatest::EngineTest;
using luatest::g_engine;
using luatest::N;

namespace {

// The exact text that each failing operation on a stopped engine leaves, always with error number
// 0.
const std::u16string kNotStarted = u"ScriptEngine: Engine is not started";

// Registered as "seven" to show that host functions belong to one Lua state and disappear with it.
int HostSeven(lua_State* L) {
  g_engine->ReturnNumberToLua(L, 7);
  return 1;
}

// Lets a C++ exception leave a function that Lua calls; the last test shows what the call then
// reports.
int HostThrows(lua_State*) { throw std::runtime_error("host failure"); }

}  // namespace

TEST(LuaModule, InitialiserRunsOnce) {
  // The first result is not checked because another test may already have run the initialiser;
  // after that every call returns 0.
  luascript_init();  // whether this one or an earlier call ran it
  EXPECT_EQ(luascript_init(), 0);
  EXPECT_EQ(luascript_init(), 0);
}

TEST(LuaModule, ConstantsHaveTheirFixedValues) {
  EXPECT_EQ(SE_TYPE_NUMBER, 0);
  EXPECT_EQ(SE_TYPE_STRING, 1);
  EXPECT_EQ(SE_TYPE_BOOLEAN, 2);
  EXPECT_EQ(SE_TYPE_TABLE, 3);
}

TEST(LuaModule, ParameterConstructionValues) {
  // A default parameter has type 0, the value of SE_TYPE_NUMBER, with a zero number, an empty
  // string and a false boolean.
  SE_Parameter parameter;
  EXPECT_EQ(parameter.m_paramType, 0);
  EXPECT_EQ(parameter.m_valueNumber, 0);
  EXPECT_TRUE(parameter.m_valueString.empty());
  EXPECT_EQ(parameter.m_valueBoolean, 0);
}

TEST_F(EngineTest, NewEngineIsStartedWithConstructionValues) {
  EXPECT_EQ(engine.Started(), 1);
  EXPECT_NE(engine.m_lua_state, nullptr);
  // A result type of -1 means no result has been recorded yet.
  EXPECT_EQ(engine.GetResultType(), -1);
  EXPECT_EQ(engine.GetResultNumber(), 0);
  EXPECT_EQ(engine.GetResultBoolean(), 0);
  EXPECT_TRUE(engine.GetResultString().empty());
  EXPECT_EQ(engine.GetLastErrorNumber(), 0);
  EXPECT_TRUE(engine.GetLastErrorString().empty());
  EXPECT_TRUE(engine.m_source.empty());
  EXPECT_TRUE(engine.m_paramList.empty());
  EXPECT_EQ(Top(), 0) << "the library openers leave nothing on the stack";
}

TEST_F(EngineTest, OpensExactlyTheFiveLibraries) {
  // Only the base, coroutine, table, io, string and math libraries may be present; debug, package,
  // require and os must be nil.
  Load(
      u"function libs()\n"
      u"  return type(print) == 'function' and type(coroutine) == 'table'\n"
      u"     and type(table) == 'table' and type(table.insert) == 'function'\n"
      u"     and type(io) == 'table' and type(io.write) == 'function'\n"
      u"     and type(string) == 'table' and type(string.format) == 'function'\n"
      u"     and type(math) == 'table' and type(math.floor) == 'function'\n"
      u"     and debug == nil and package == nil and require == nil and os == nil\n"
      u"end");
  engine.BeginLUAFunctionCall();
  ASSERT_EQ(engine.CallFunction(u"libs", 1), 1) << N(engine.GetLastErrorString());
  EXPECT_EQ(engine.GetResultType(), SE_TYPE_BOOLEAN);
  EXPECT_EQ(engine.GetResultBoolean(), 1);
  EXPECT_EQ(Top(), 0);
}

// Every operation on an engine that is not started.
TEST_F(EngineTest, FailingOperationsReportNotStarted) {
  struct Case {
    const char* name;
    std::function<int(ScriptEngine&)> run;
  };
  const Case cases[] = {
      {"CallFunction", [](ScriptEngine& e) { return e.CallFunction(u"f", 1); }},
      {"SetScriptText", [](ScriptEngine& e) { return e.SetScriptText(u"x = 1", u"t"); }},
      {"RunScriptFile", [](ScriptEngine& e) { return e.RunScriptFile(u"nothing.lua"); }},
      {"RunScript with m_source empty",
       [](ScriptEngine& e) {
         // RunScript reports not started whether or not a source is stored.
         e.m_source.clear();
         return e.RunScript();
       }},
      {"RunScript with m_source set",
       [](ScriptEngine& e) {
         e.m_source = u"x = 1";
         return e.RunScript();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case uses a fresh engine that has been shut down and holds a stale error, so an
    // operation that skipped its report would leave "earlier" and 3 behind.
    ScriptEngine stopped;
    stopped.ShutDown();
    stopped.m_lastErrorString = u"earlier";
    stopped.m_lastErrorNumber = 3;
    EXPECT_EQ(c.run(stopped), 0);
    EXPECT_EQ(stopped.GetLastErrorString(), kNotStarted);
    EXPECT_EQ(stopped.GetLastErrorNumber(), 0);
    EXPECT_EQ(stopped.m_lua_state, nullptr);
  }
}

TEST_F(EngineTest, CallFunctionNotStartedChangesNothingElse) {
  engine.ShutDown();
  engine.BeginLUAFunctionCall();
  engine.AddNumberParameter(1);
  engine.m_resultType = SE_TYPE_NUMBER;
  engine.m_resultNumber = 9;
  // Failing while stopped leaves the queue and the recorded result untouched.
  EXPECT_EQ(engine.CallFunction(u"f", 1), 0);
  EXPECT_EQ(engine.m_paramList.size(), 1u);
  EXPECT_EQ(engine.GetResultType(), SE_TYPE_NUMBER);
  EXPECT_EQ(engine.GetResultNumber(), 9);
}

TEST_F(EngineTest, NotStartedOperationsThatReportNothing) {
  ScriptEngine stopped;
  stopped.ShutDown();
  EXPECT_EQ(stopped.Started(), 0);

  // AddFunction does nothing.
  stopped.AddFunction(HostSeven, u"seven");
  EXPECT_EQ(stopped.m_lua_state, nullptr);
  EXPECT_EQ(stopped.GetLastErrorNumber(), 0);
  EXPECT_TRUE(stopped.GetLastErrorString().empty());

  // The Return...ToLua operations push nothing, even onto a live state.
  lua_State* live = engine.m_lua_state;
  // The Return...ToLua operations test the engine's own started state, not the state passed in, so
  // nothing reaches the live stack.
  stopped.ReturnStringToLua(live, u"text");
  stopped.ReturnNumberToLua(live, 1);
  stopped.ReturnBooleanToLua(live, 1);
  EXPECT_EQ(lua_gettop(live), 0);

  // The queue, the result reset and the getters work as usual.
  stopped.AddNumberParameter(1.5);
  stopped.AddStringParameter(u"s");
  stopped.AddBooleanParameter(1);
  ASSERT_EQ(stopped.m_paramList.size(), 3u);
  EXPECT_EQ(stopped.m_paramList[0].m_paramType, SE_TYPE_NUMBER);
  EXPECT_EQ(stopped.m_paramList[1].m_paramType, SE_TYPE_STRING);
  EXPECT_EQ(stopped.m_paramList[2].m_paramType, SE_TYPE_BOOLEAN);
  stopped.m_resultType = SE_TYPE_STRING;
  stopped.m_resultString.assign(1, u'x');
  // BeginLUAFunctionCall empties the queue and resets the result type to -1 and the string to
  // empty even while the engine is stopped.
  stopped.BeginLUAFunctionCall();
  EXPECT_TRUE(stopped.m_paramList.empty());
  EXPECT_EQ(stopped.GetResultType(), -1);
  EXPECT_TRUE(stopped.GetResultString().empty());
}

// The checks of an engine that is not started read a live state as usual.
TEST_F(EngineTest, ChecksWorkOnAnEngineThatIsNotStarted) {
  // Static so that the lambda, which captures nothing, can reach it; it is reset at the end so
  // that it does not outlive other.
  static ScriptEngine* stopped = nullptr;
  ScriptEngine other;
  other.ShutDown();
  stopped = &other;
  engine.AddFunction(
      [](lua_State* L) -> int {
        const double n = stopped->CheckNumber(L, 1);
        const int b = stopped->CheckBoolean(L, 2);
        const std::u16string s = stopped->CheckString(L, 3);
        g_engine->ReturnStringToLua(L, luatest::W(std::to_string(n + b)) + s);
        return 1;
      },
      u"probe");
  engine.BeginLUAFunctionCall();
  engine.AddNumberParameter(1);
  engine.AddNumberParameter(2.9);
  engine.AddStringParameter(u"!");
  ASSERT_EQ(engine.CallFunction(u"probe", 1), 1) << N(engine.GetLastErrorString());
  // n is 1, CheckBoolean reads 2.9 as 2, the sum is 3.0, and to_string gives "3.000000" before "!"
  // is appended.
  EXPECT_EQ(engine.GetResultString(), u"3.000000!");
  stopped = nullptr;
}

TEST_F(EngineTest, SetScriptTextNotStartedEmptiesSource) {
  ASSERT_EQ(engine.SetScriptText(u"x = 1", u"t"), 1);
  ASSERT_EQ(engine.m_source, u"x = 1");
  engine.ShutDown();
  // A failed SetScriptText while stopped also empties m_source, so no earlier text is kept for
  // RunScript.
  EXPECT_EQ(engine.SetScriptText(u"y = 2", u"t"), 0);
  EXPECT_TRUE(engine.m_source.empty());
}

TEST_F(EngineTest, ShutDownTwiceAndResetAfterShutDown) {
  engine.AddFunction(HostSeven, u"seven");
  engine.ShutDown();
  EXPECT_EQ(engine.Started(), 0);
  EXPECT_EQ(engine.m_lua_state, nullptr);
  // ShutDown has already set m_lua_state to null, so the second call has nothing to close.
  engine.ShutDown();  // closes nothing twice
  EXPECT_EQ(engine.Started(), 0);
  EXPECT_EQ(engine.m_lua_state, nullptr);

  // Reset opens a fresh state, so the engine counts as started again.
  engine.Reset();
  EXPECT_EQ(engine.Started(), 1);
  ASSERT_NE(engine.m_lua_state, nullptr);
  EXPECT_EQ(Top(), 0);
  // The new state has no host functions.
  engine.BeginLUAFunctionCall();
  EXPECT_EQ(engine.CallFunction(u"seven", 1), 0);
  EXPECT_EQ(engine.GetLastErrorNumber(), 1);
  EXPECT_EQ(engine.GetLastErrorString(), u"attempt to call a nil value");
}

TEST_F(EngineTest, ResetKeepsSourceErrorResultsAndQueue) {
  engine.AddFunction(HostSeven, u"seven");
  Load(u"function f() return 'kept' end");
  engine.BeginLUAFunctionCall();
  ASSERT_EQ(engine.CallFunction(u"f", 1), 1);
  engine.AddNumberParameter(4);
  engine.AddStringParameter(u"q");
  ASSERT_EQ(engine.CallFunction(u"missing", 1), 0);
  const std::u16string error = engine.GetLastErrorString();
  ASSERT_EQ(engine.GetLastErrorNumber(), 1);
  lua_State* before = engine.m_lua_state;
  (void)before;

  // Reset replaces only the Lua state: the source, the last error, the recorded result and the
  // queue all stay as they were.
  engine.Reset();

  EXPECT_EQ(engine.Started(), 1);
  EXPECT_EQ(engine.m_source, u"function f() return 'kept' end");
  EXPECT_EQ(engine.GetLastErrorString(), error);
  EXPECT_EQ(engine.GetLastErrorNumber(), 1);
  EXPECT_EQ(engine.GetResultType(), SE_TYPE_STRING);
  EXPECT_EQ(engine.GetResultString(), u"kept");
  ASSERT_EQ(engine.m_paramList.size(), 2u);
  EXPECT_EQ(engine.m_paramList[0].m_valueNumber, 4);
  EXPECT_EQ(engine.m_paramList[1].m_valueString, u"q");
  EXPECT_EQ(Top(), 0);
  // The old state ended with its globals and host functions.
  EXPECT_EQ(engine.CallFunction(u"seven", 1), 0);
  EXPECT_EQ(engine.CallFunction(u"f", 1), 0);
}

// A C++ exception that a host function lets escape is swallowed by Lua: the
// call fails with number 1 and an empty message, and the state stays usable.
TEST_F(EngineTest, HostExceptionFailsTheCallWithNumberOne) {
  engine.AddFunction(HostThrows, u"throws");
  engine.AddFunction(HostSeven, u"seven");
  Load(u"function f() return throws() end");
  engine.BeginLUAFunctionCall();
  // Lua catches the escaping exception, so the call reports number 1 with an empty message, and
  // seven still works in the same state afterwards.
  EXPECT_EQ(engine.CallFunction(u"f", 1), 0);
  EXPECT_EQ(engine.GetLastErrorNumber(), 1);
  EXPECT_TRUE(engine.GetLastErrorString().empty()) << N(engine.GetLastErrorString());
  EXPECT_EQ(Top(), 0);
  ASSERT_EQ(engine.CallFunction(u"seven", 1), 1);
  EXPECT_EQ(engine.GetResultNumber(), 7);
}
