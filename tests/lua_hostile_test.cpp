// Scripts and host functions that try to end or corrupt the host process:
// failing finalizers, Reset and ShutDown from inside a running script, and
// memory running out in the interpreter or in the engine's own text copies.
// Each must come back as an ordinary failure (0 and the last error) with the
// engine usable afterwards.
#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include <lauxlib.h>

#include "lua_helpers.h"

using luatest::EndsWith;
using luatest::EngineTest;
using luatest::g_engine;
using luatest::N;
using luatest::RefusedMemory;
using luatest::TempFolder;
using luatest::W;

// While set, the C++ heap of this test program refuses every allocation:
// the engine's copies of text out of the interpreter then meet std::bad_alloc.
// (Replacing the global allocation functions is the only way to reach that
// path; every form of new and delete is replaced so that they stay paired,
// on malloc and free, which GCC cannot tell apart from a mismatch.)
namespace {
bool g_refuseNew = false;
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (!g_refuseNew) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
      return block;
    }
  }
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return g_refuseNew ? nullptr : std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return ::operator new(size, tag);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
#pragma GCC diagnostic pop

namespace {

const std::u16string kRunning =
    u"ScriptEngine: Cannot reset or shut down while a script is running";

// What act() does inside the running script.
std::function<void()> g_whileRunning;

int HostAct(lua_State* L) {
  g_whileRunning();
  g_engine->ReturnNumberToLua(L, 7);
  return 1;
}

// A host function that calls back into the script, which calls act().
int HostNest(lua_State* L) {
  g_engine->BeginLUAFunctionCall();
  if (g_engine->CallFunction(u"direct", 1) != 1) {
    return 0;
  }
  g_engine->ReturnNumberToLua(L, g_engine->GetResultNumber());
  return 1;
}

}  // namespace

class HostileTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_whileRunning = [] {};
    engine.AddFunction(HostAct, u"act");
    engine.AddFunction(HostNest, u"nest");
    Load(
        u"function direct() return act() + 1 end\n"
        u"function in_coroutine() return coroutine.wrap(function() return act() + 2 end)() end\n"
        u"function nested() return nest() + 10 end\n"
        u"function echo(...) return table.concat({...}, ',') end\n"
        u"function count(...) return select('#', ...) end\n"  // allocates nothing
        u"function number() return 42 end\n"
        u"function long_text() return string.rep('x', 300) end\n"
        u"function long_failure() error(string.rep('y', 600), 0) end\n");
  }
  void TearDown() override {
    g_refuseNew = false;
    g_whileRunning = nullptr;
    EngineTest::TearDown();
  }

  // The call that shows the engine is usable: fresh string arguments,
  // pushed and joined by the script.
  void ExpectAFollowingCallWorks() {
    const int top = Top();
    engine.BeginLUAFunctionCall();
    engine.AddStringParameter(u"after");
    engine.AddNumberParameter(1);
    ASSERT_EQ(engine.CallFunction(u"echo", 1), 1) << N(engine.GetLastErrorString());
    EXPECT_EQ(engine.GetResultString(), u"after,1");
    // A coroutine too: the main thread's state is as before.
    ASSERT_EQ(engine.CallFunction(u"in_coroutine", 1), 1) << N(engine.GetLastErrorString());
    EXPECT_EQ(engine.GetResultNumber(), 9);
    EXPECT_EQ(Top(), top);
  }
};

int HostThrows(lua_State*) { throw std::runtime_error("host failure"); }

// A garbage-collection step can run while the engine pushes the function name
// or a string argument (the function called allocates nothing, so the steps
// come from the pushes), and with it a finalizer that raises an error or
// calls a host function that throws. Either fails the call in progress (as it
// would fail a script that happened to trigger the step); neither reaches
// Lua's panic or leaves CallFunction.
TEST_F(HostileTest, FailingFinalizersFailTheCallInProgress) {
  engine.AddFunction(HostThrows, u"throws");
  struct Case {
    const char16_t* finalizer;
    const char* messageEnd;
  };
  const Case cases[] = {{u"error('gc')", ": gc"}, {u"throws()", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(N(c.finalizer));
    Load(
        u"collectgarbage('stop')\n"  // all 1000 are made before any runs
        u"for i = 1, 1000 do\n"
        u"  local p = newproxy(true)\n"
        u"  getmetatable(p).__gc = function() " +
        std::u16string(c.finalizer) +
        u" end\n"
        u"end\n"
        u"collectgarbage('restart')\n");
    int failures = 0;
    int calls = 0;
    for (; calls < 20000 && failures < 1000; ++calls) {
      engine.BeginLUAFunctionCall();
      const std::string n = std::to_string(calls);
      engine.AddStringParameter(W("a" + n));
      engine.AddStringParameter(W("b" + n));
      engine.AddStringParameter(W("c" + n));
      const int result = engine.CallFunction(u"count", 1);
      ASSERT_EQ(Top(), 0);
      if (result == 1) {
        ASSERT_EQ(engine.GetResultNumber(), 3);
        continue;
      }
      ++failures;
      ASSERT_EQ(engine.GetLastErrorNumber(), 1);
      ASSERT_TRUE(EndsWith(engine.GetLastErrorString(), c.messageEnd))
          << N(engine.GetLastErrorString());
    }
    EXPECT_GT(failures, 0) << "no finalizer ran during " << calls << " calls";
    // Every finalizer runs once: a full collection fails at most once for
    // each that is left, and then the engine goes on as before.
    ASSERT_EQ(engine.SetScriptText(u"collectgarbage()", u"t"), 1);
    int collections = 1;
    for (; engine.RunScript() == 0 && collections <= 1000; ++collections) {
      ASSERT_TRUE(EndsWith(engine.GetLastErrorString(), c.messageEnd))
          << N(engine.GetLastErrorString());
    }
    EXPECT_LE(collections + failures, 1001);
    ExpectAFollowingCallWorks();
  }
}

// Reset and ShutDown from a host function, while the script that called it
// runs, are refused: the state is not closed under the running call, the
// script goes on, and the last error says why.
TEST_F(HostileTest, ResetOrShutDownWhileAScriptRunsIsRefused) {
  struct Action {
    const char* name;
    std::function<void()> run;
  };
  const Action actions[] = {
      {"Reset", [] { g_engine->Reset(); }},
      {"ShutDown", [] { g_engine->ShutDown(); }},
  };
  struct Path {
    const char16_t* function;
    double result;
  };
  const Path paths[] = {{u"direct", 8}, {u"in_coroutine", 9}, {u"nested", 18}};
  for (const Action& action : actions) {
    for (const Path& path : paths) {
      SCOPED_TRACE(std::string(action.name) + " from " + N(path.function));
      lua_State* const before = engine.m_lua_state;
      engine.m_lastErrorString.clear();
      g_whileRunning = action.run;
      engine.BeginLUAFunctionCall();
      ASSERT_EQ(engine.CallFunction(path.function, 1), 1) << N(engine.GetLastErrorString());
      g_whileRunning = [] {};
      EXPECT_EQ(engine.GetResultNumber(), path.result);
      EXPECT_EQ(engine.GetLastErrorString(), kRunning);
      EXPECT_EQ(engine.GetLastErrorNumber(), 0);
      EXPECT_EQ(engine.Started(), 1);
      EXPECT_EQ(engine.m_lua_state, before);
      ExpectAFollowingCallWorks();
    }
  }
  // From the host's own level both work as ever.
  engine.Reset();
  EXPECT_EQ(engine.Started(), 1);
  engine.BeginLUAFunctionCall();
  EXPECT_EQ(engine.CallFunction(u"direct", 1), 0) << "a fresh state";
  engine.ShutDown();
  EXPECT_EQ(engine.Started(), 0);
}

// A finalizer runs while ShutDown closes the state and asks for a Reset: it is
// refused like any other request from a running script, and ShutDown ends.
TEST_F(HostileTest, ResetFromAFinalizerWhileTheStateCloses) {
  Load(
      u"keep = newproxy(true)\n"
      u"getmetatable(keep).__gc = function() act() end\n");
  int requests = 0;
  g_whileRunning = [&requests] {
    ++requests;
    g_engine->Reset();
  };
  engine.ShutDown();
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(engine.Started(), 0);
  EXPECT_EQ(engine.m_lua_state, nullptr);
  EXPECT_EQ(engine.GetLastErrorString(), kRunning);
  engine.Reset();
  EXPECT_EQ(engine.Started(), 1);
}

namespace {

int HostSeven(lua_State* L) {
  g_engine->ReturnNumberToLua(L, 7);
  return 1;
}

}  // namespace

// The interpreter refuses to grow while the engine pushes a name or an
// argument, converts text into it, compiles or runs: the operation fails
// with number 4 and "not enough memory", the stack is empty, the queue and
// the result fields are as they were, and the next operation works.
TEST_F(HostileTest, MemoryRunningOutFailsEveryOperationWithNumberFour) {
  TempFolder folder;
  const std::u16string path = W(folder.Write("script.lua", "x = 1\n").string());
  const std::u16string longText(300, u'z');
  struct Case {
    const char* name;
    std::function<void(ScriptEngine&)> prepare;  // before memory runs out
    std::function<int(ScriptEngine&)> run;
    int withMemory;  // what run gives when memory does not run out
  };
  const Case cases[] = {
      {"a name the state has never seen", [](ScriptEngine&) {},
       [](ScriptEngine& e) { return e.CallFunction(u"no_such_function_anywhere", 1); }, 0},
      {"a short string argument", [](ScriptEngine& e) { e.AddStringParameter(u"fresh"); },
       [](ScriptEngine& e) { return e.CallFunction(u"count", 1); }, 1},
      {"a long string argument", [&](ScriptEngine& e) { e.AddStringParameter(longText); },
       [](ScriptEngine& e) { return e.CallFunction(u"count", 1); }, 1},
      {"a long function name", [](ScriptEngine&) {},
       [&](ScriptEngine& e) { return e.CallFunction(longText, 1); }, 0},
      {"SetScriptText", [](ScriptEngine&) {},
       [&](ScriptEngine& e) { return e.SetScriptText(u"y = '" + longText + u"'", u"t"); }, 1},
      {"RunScript compiling the kept text again",
       [&](ScriptEngine& e) {
         ASSERT_EQ(e.SetScriptText(u"y = '" + longText + u"'", u"t"), 1);
         ASSERT_EQ(e.RunScript(), 1);
       },
       [](ScriptEngine& e) { return e.RunScript(); }, 1},
      {"RunScriptFile", [](ScriptEngine&) {},
       [&](ScriptEngine& e) { return e.RunScriptFile(path); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.BeginLUAFunctionCall();
    ASSERT_EQ(engine.CallFunction(u"number", 1), 1);
    c.prepare(engine);
    const std::size_t queued = engine.m_paramList.size();
    int result = -1;
    {
      RefusedMemory memory(engine.m_lua_state);
      result = c.run(engine);
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(engine.GetLastErrorNumber(), 4);
    EXPECT_EQ(engine.GetLastErrorString(), u"not enough memory");
    EXPECT_EQ(Top(), 0);
    EXPECT_EQ(engine.m_paramList.size(), queued);
    EXPECT_EQ(engine.GetResultType(), SE_TYPE_NUMBER);
    EXPECT_EQ(engine.GetResultNumber(), 42);
    EXPECT_EQ(c.run(engine), c.withMemory)
        << "with memory again: " << N(engine.GetLastErrorString());
    ExpectAFollowingCallWorks();
  }
}

// An error raised with a number and no position leaves the number itself as
// the message; reading it must not allocate (lua_tostring would convert it in
// place) when memory has run out.
TEST_F(HostileTest, NumberErrorReadWhenMemoryHasRunOut) {
  Load(u"function fail_number() error(12345.5, 0) end");
  int result = -1;
  {
    RefusedMemory memory(engine.m_lua_state);
    engine.BeginLUAFunctionCall();
    result = engine.CallFunction(u"fail_number", 1);
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(engine.GetLastErrorNumber(), 1);
  EXPECT_EQ(engine.GetLastErrorString(), u"12345.5");
  EXPECT_EQ(Top(), 0);
  ExpectAFollowingCallWorks();
}

// AddFunction reports nothing; when memory runs out it registers nothing.
TEST_F(HostileTest, MemoryRunningOutInAddFunction) {
  {
    RefusedMemory memory(engine.m_lua_state);
    engine.AddFunction(HostSeven, u"seven_never_seen");
  }
  EXPECT_EQ(Top(), 0);
  engine.BeginLUAFunctionCall();
  EXPECT_EQ(engine.CallFunction(u"seven_never_seen", 1), 0);
  engine.AddFunction(HostSeven, u"seven_never_seen");
  ASSERT_EQ(engine.CallFunction(u"seven_never_seen", 1), 1);
  EXPECT_EQ(engine.GetResultNumber(), 7);
}

namespace {

// What the nested call in HostNestedCall gave, and the number of values left
// in the host function's own frame after it.
int g_nestedResult = -1;
int g_nestedFrame = -1;

// Calls count with a fresh string argument from inside a running script.
int HostNestedCall(lua_State* L) {
  static int calls = 0;
  g_engine->ReturnNumberToLua(L, 1);  // a value of its own in its frame
  g_engine->BeginLUAFunctionCall();
  g_engine->AddStringParameter(W("nested fresh text " + std::to_string(++calls)));
  g_nestedResult = g_engine->CallFunction(u"count", 1);
  g_nestedFrame = lua_gettop(L);
  return 0;
}

}  // namespace

// A call made from a host function runs its pushes in a protected call of its
// own: memory running out there fails that call alone (number 4), and, as
// every failure does, empties the stack, which is the host function's frame.
TEST_F(HostileTest, MemoryRunningOutInACallFromAHostFunction) {
  engine.AddFunction(HostNestedCall, u"nested_call");
  Load(u"function outer() nested_call() return 'outer done' end");
  engine.BeginLUAFunctionCall();
  ASSERT_EQ(engine.CallFunction(u"outer", 1), 1);
  EXPECT_EQ(g_nestedResult, 1);
  EXPECT_EQ(g_nestedFrame, 1) << "with memory, the frame keeps its value";
  int result = -1;
  {
    RefusedMemory memory(engine.m_lua_state);
    result = engine.CallFunction(u"outer", 1);
  }
  EXPECT_EQ(result, 1) << N(engine.GetLastErrorString());
  EXPECT_EQ(engine.GetResultString(), u"outer done");
  EXPECT_EQ(g_nestedResult, 0);
  EXPECT_EQ(g_nestedFrame, 0) << "the failure emptied the host function's frame";
  EXPECT_EQ(engine.GetLastErrorNumber(), 4);
  EXPECT_EQ(engine.GetLastErrorString(), u"not enough memory");
  EXPECT_EQ(Top(), 0);
  ExpectAFollowingCallWorks();
}

namespace {

// Inside a coroutine: a call back into the script that fails, then a full
// collection run from the main thread. Gives the failed call's result and
// the number of values left in its own frame, where it pushed one.
int HostFailThenCollect(lua_State* L) {
  lua_pushboolean(L, 1);
  g_engine->BeginLUAFunctionCall();
  const int result = g_engine->CallFunction(u"inner_fail", 0);
  const int frame = lua_gettop(L);
  g_engine->CallFunction(u"collect", 0);
  g_engine->ReturnNumberToLua(L, result);
  g_engine->ReturnNumberToLua(L, frame);
  return 2;
}

}  // namespace

// A failure empties the main thread's current frame, which, while a host
// function runs inside a coroutine, belongs to coroutine.resume (or to a
// function that coroutine.wrap made) and holds the running coroutine. There
// the failure removes only what it left, so the coroutine is not collected
// while it runs.
TEST_F(HostileTest, ACallFailingInsideACoroutineLeavesTheCoroutineAlive) {
  engine.AddFunction(HostFailThenCollect, u"fail_then_collect");
  Load(
      u"function inner_fail() error('inner', 0) end\n"
      u"function collect() collectgarbage() collectgarbage() end\n"
      u"local function body()\n"
      u"  local r, f = fail_then_collect()\n"
      u"  local t = {} for i = 1, 100 do t[i] = { i } end\n"
      u"  return 'alive ' .. r .. ' ' .. f\n"
      u"end\n"
      u"function via_resume() return select(2, coroutine.resume(coroutine.create(body))) end\n"
      u"function via_wrap() return coroutine.wrap(body)() end\n");
  for (const char16_t* function : {u"via_resume", u"via_wrap"}) {
    SCOPED_TRACE(N(function));
    engine.BeginLUAFunctionCall();
    ASSERT_EQ(engine.CallFunction(function, 1), 1) << N(engine.GetLastErrorString());
    EXPECT_EQ(engine.GetResultString(), u"alive 0 1")
        << "the host function's own frame is the coroutine's";
    EXPECT_EQ(engine.GetLastErrorString(), u"inner");
    EXPECT_EQ(engine.GetLastErrorNumber(), 1);
    EXPECT_EQ(Top(), 0);
  }
}

namespace {

// The pattern that docs/luascript.md gives for a host function whose own code
// throws: catch the host's own exception types only, and raise a Lua error
// after the catch block.
int HostOwnFailure(lua_State* L) {
  const std::u16string what = g_engine->CheckString(L, 1);  // Lua's error passes through
  std::string failure;
  try {
    if (what == u"throw") {
      throw std::runtime_error("the level is missing");
    }
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) {
    return luaL_error(L, "%s", failure.c_str());
  }
  g_engine->ReturnBooleanToLua(L, 1);
  return 1;
}

}  // namespace

TEST_F(HostileTest, HostFunctionTurnsItsOwnExceptionIntoALuaError) {
  engine.AddFunction(HostOwnFailure, u"own_failure");
  struct Case {
    std::u16string argument;  // empty: a table, which the check refuses
    int result;
    std::string message;  // its ending: Lua puts the script's position first
  };
  const Case cases[] = {
      {u"fine", 1, ""},
      {u"throw", 0, "the level is missing"},
      {u"", 0, "bad argument #1 to 'own_failure' (string expected, got table)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ASSERT_EQ(
        engine.SetScriptText(
            c.argument.empty() ? u"own_failure({})" : u"own_failure('" + c.argument + u"')", u"t"),
        1);
    engine.m_lastErrorString.clear();
    EXPECT_EQ(engine.RunScript(), c.result);
    EXPECT_TRUE(EndsWith(engine.GetLastErrorString(), c.message)) << N(engine.GetLastErrorString());
    EXPECT_EQ(engine.GetLastErrorNumber(), c.result == 1 ? 0 : 1);
    EXPECT_EQ(Top(), 0);
  }
}

// The engine's copies of text out of the interpreter (the result, the
// message) allocate on the C++ heap: std::bad_alloc there fails the call
// with number 4 instead of leaving CallFunction.
TEST_F(HostileTest, HeapRunningOutCopyingTextOutFailsWithNumberFour) {
  engine.BeginLUAFunctionCall();
  ASSERT_EQ(engine.CallFunction(u"number", 1), 1);
  for (const char16_t* function : {u"long_text", u"long_failure"}) {
    SCOPED_TRACE(N(function));
    // Room for "not enough memory" but not for the 600-byte message.
    engine.m_lastErrorString = std::u16string(300, u'-');
    const std::u16string name = function;
    int result = -1;
    g_refuseNew = true;
    try {
      result = engine.CallFunction(name, 1);
    } catch (...) {
      g_refuseNew = false;
      ADD_FAILURE() << "an exception left CallFunction";
    }
    g_refuseNew = false;
    EXPECT_EQ(result, 0);
    EXPECT_EQ(engine.GetLastErrorNumber(), 4);
    EXPECT_EQ(engine.GetLastErrorString(), u"not enough memory");
    EXPECT_EQ(Top(), 0);
    EXPECT_EQ(engine.GetResultType(), SE_TYPE_NUMBER);
    EXPECT_EQ(engine.GetResultNumber(), 42);
  }
  ASSERT_EQ(engine.CallFunction(u"long_text", 1), 1);
  EXPECT_EQ(engine.GetResultString(), std::u16string(300, u'x'));
  ExpectAFollowingCallWorks();
}
