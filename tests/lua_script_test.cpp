// Loading scripts: SetScriptText, RunScript and RunScriptFile,
// and the decision on RunScript when no compiled chunk waits.
#include <filesystem>
#include <string>

#include "lua_helpers.h"

using luatest::EndsWith;
using luatest::EngineTest;
using luatest::g_engine;
using luatest::N;
using luatest::StartsWith;
using luatest::TempFolder;
using luatest::W;

namespace {

const std::u16string kNoScriptText = u"ScriptEngine: No script text to execute";

// The number held by a global of the engine's state (via a script call).
double GlobalNumber(ScriptEngine& engine, const std::u16string& name) {
  // Each query starts a queue of its own and goes through the host function getglobal that
  // ScriptTest registers. A failed call or a non-number result records a test failure and gives
  // -1, so a caller's comparison fails as well.
  engine.BeginLUAFunctionCall();
  engine.AddStringParameter(name);
  if (engine.CallFunction(u"getglobal", 1) != 1 || engine.GetResultType() != SE_TYPE_NUMBER) {
    ADD_FAILURE() << "global " << N(name) << " is not a number: " << N(engine.GetLastErrorString());
    return -1;
  }
  return engine.GetResultNumber();
}

// Reads argument 1 as text, narrows it with N and pushes that global onto the Lua stack. Returning
// 1 makes the pushed value the call's result. An unset global pushes nil, which GetResultType
// reports as -1 (see SecondSetScriptTextReplacesTheWaitingChunk).
int HostGetGlobal(lua_State* L) {
  const std::u16string name = g_engine->CheckString(L, 1);
  lua_getfield(L, LUA_GLOBALSINDEX, luatest::N(name).c_str());
  return 1;
}

}  // namespace

// Every script test's state has getglobal registered before the test body runs, so GlobalNumber
// works in any of them.
class ScriptTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.AddFunction(HostGetGlobal, u"getglobal");
  }
};

TEST_F(ScriptTest, RunScriptBeforeAnyText) {
  EXPECT_EQ(engine.RunScript(), 0);
  EXPECT_EQ(engine.GetLastErrorString(), kNoScriptText);
  // The no-text failure leaves the error number at 0, apart from the 1, 2 and 3 that the failures
  // below carry.
  EXPECT_EQ(engine.GetLastErrorNumber(), 0);
}

TEST_F(ScriptTest, EmptyTextCompilesButLeavesNoSource) {
  // An empty text reports success yet leaves m_source empty, so the RunScript that follows fails
  // as if no text had ever been given.
  EXPECT_EQ(engine.SetScriptText(u"", u"t"), 1);
  EXPECT_TRUE(engine.m_source.empty());
  EXPECT_EQ(engine.RunScript(), 0);
  EXPECT_EQ(engine.GetLastErrorString(), kNoScriptText);
  EXPECT_EQ(engine.GetLastErrorNumber(), 0);
}

TEST_F(ScriptTest, SyntaxErrorNamesTheChunkByItsText) {
  ASSERT_EQ(engine.SetScriptText(u"x = 1", u"t"), 1);  // a chunk waits; the failure drops it
  EXPECT_EQ(engine.SetScriptText(u"a = 1\nb = = 2\n", u"name is unused"), 0);
  EXPECT_EQ(engine.GetLastErrorNumber(), 3);
  // The chunk is named by its first line followed by "...", not by the name argument, and the
  // failure also clears m_source.
  EXPECT_EQ(engine.GetLastErrorString(), u"[string \"a = 1...\"]:2: unexpected symbol near '='");
  EXPECT_TRUE(engine.m_source.empty());
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(engine.RunScript(), 0);
  EXPECT_EQ(engine.GetLastErrorString(), kNoScriptText);
}

TEST_F(ScriptTest, CompileRunCall) {
  EXPECT_EQ(engine.SetScriptText(u"function twice(n) return 2 * n end", u"t"), 1);
  EXPECT_EQ(engine.m_source, u"function twice(n) return 2 * n end");
  EXPECT_EQ(Top(), 1) << "the compiled chunk waits on the stack";
  EXPECT_EQ(engine.RunScript(), 1);
  EXPECT_EQ(Top(), 0);
  engine.BeginLUAFunctionCall();
  engine.AddNumberParameter(21);
  EXPECT_EQ(engine.CallFunction(u"twice", 1), 1);
  EXPECT_EQ(engine.GetResultNumber(), 42);
  EXPECT_EQ(engine.m_source, u"function twice(n) return 2 * n end") << "kept after the run";
}

// A runtime error gives number 1, empties the stack and keeps m_source, unlike a compile failure.
TEST_F(ScriptTest, RuntimeErrorInRunScript) {
  ASSERT_EQ(engine.SetScriptText(u"x = 1\nerror('boom')", u"t"), 1);
  EXPECT_EQ(engine.RunScript(), 0);
  EXPECT_EQ(engine.GetLastErrorNumber(), 1);
  EXPECT_EQ(engine.GetLastErrorString(), u"[string \"x = 1...\"]:2: boom");
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(engine.m_source, u"x = 1\nerror('boom')");
}

// Compiling alone defines nothing; the failed call empties the stack, the
// waiting chunk with it. RunScript then compiles m_source again (decision).
TEST_F(ScriptTest, CallBeforeRunFailsAndRunScriptCompilesAgain) {
  ASSERT_EQ(engine.SetScriptText(u"function g() return 5 end", u"t"), 1);
  engine.BeginLUAFunctionCall();
  EXPECT_EQ(engine.CallFunction(u"g", 1), 0);
  EXPECT_EQ(engine.GetLastErrorNumber(), 1);
  EXPECT_EQ(Top(), 0);
  // No chunk waits here, so RunScript compiles m_source again and runs it, which defines g. The
  // call below reuses the queue begun above, which is still empty.
  EXPECT_EQ(engine.RunScript(), 1);
  EXPECT_EQ(engine.CallFunction(u"g", 1), 1);
  EXPECT_EQ(engine.GetResultNumber(), 5);
}

// A successful call between SetScriptText and RunScript leaves the chunk
// waiting on top: RunScript runs it.
TEST_F(ScriptTest, SuccessfulCallKeepsTheWaitingChunk) {
  Load(u"function h() return {} end");  // a table result: never typed, removed
  ASSERT_EQ(engine.SetScriptText(u"count = (count or 0) + 1", u"t"), 1);
  engine.BeginLUAFunctionCall();
  EXPECT_EQ(engine.CallFunction(u"h", 1), 1);
  // Asking for every result also counts as success, and neither call disturbs the chunk waiting
  // beneath.
  EXPECT_EQ(engine.CallFunction(u"h", LUA_MULTRET), 1);
  EXPECT_EQ(Top(), 1);
  EXPECT_EQ(engine.RunScript(), 1);
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(GlobalNumber(engine, u"count"), 1);
}

// Decision: RunScript with text but no waiting chunk compiles m_source again,
// so a second RunScript runs the script again.
TEST_F(ScriptTest, RunScriptTwiceRunsTheTextTwice) {
  ASSERT_EQ(engine.SetScriptText(u"count = (count or 0) + 1", u"t"), 1);
  EXPECT_EQ(engine.RunScript(), 1);
  EXPECT_EQ(engine.RunScript(), 1);
  EXPECT_EQ(Top(), 0);
  // A count of 2 shows that the second RunScript compiled and ran the text again, rather than
  // doing nothing.
  EXPECT_EQ(GlobalNumber(engine, u"count"), 2);
}

TEST_F(ScriptTest, RunScriptAfterResetLoadsTheScriptAgain) {
  ASSERT_EQ(engine.SetScriptText(u"function k() return 'back' end", u"t"), 1);
  ASSERT_EQ(engine.RunScript(), 1);
  // After Reset the global k is gone, as the failing call shows, but m_source survives: RunScript
  // rebuilds k from it.
  engine.Reset();
  engine.BeginLUAFunctionCall();
  EXPECT_EQ(engine.CallFunction(u"k", 1), 0);
  EXPECT_EQ(engine.RunScript(), 1) << N(engine.GetLastErrorString());
  EXPECT_EQ(engine.CallFunction(u"k", 1), 1);
  EXPECT_EQ(engine.GetResultString(), u"back");
}

// A second SetScriptText replaces a chunk that was never run: only the
// second text ever runs, and the stack holds one chunk.
TEST_F(ScriptTest, SecondSetScriptTextReplacesTheWaitingChunk) {
  ASSERT_EQ(engine.SetScriptText(u"first = (first or 0) + 1", u"t"), 1);
  ASSERT_EQ(engine.SetScriptText(u"second = (second or 0) + 1", u"t"), 1);
  EXPECT_EQ(Top(), 1);
  EXPECT_EQ(engine.RunScript(), 1);
  // The first RunScript runs the waiting chunk; the second compiles m_source, now the second text,
  // which makes second equal 2.
  EXPECT_EQ(engine.RunScript(), 1);
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(GlobalNumber(engine, u"second"), 2);
  engine.BeginLUAFunctionCall();
  engine.AddStringParameter(u"first");
  ASSERT_EQ(engine.CallFunction(u"getglobal", 1), 1);
  EXPECT_EQ(engine.GetResultType(), -1) << "the first text never ran";
}

// The engine never calls a value other than its compiled chunk, even when the
// host put a function on top of the stack itself.
TEST_F(ScriptTest, RunScriptNeverCallsAnotherValue) {
  // A static counter lets the captureless lambda, which can convert to a lua_CFunction, count its
  // calls.
  static int calls = 0;
  calls = 0;
  ASSERT_EQ(engine.SetScriptText(u"ran = 1", u"t"), 1);
  ASSERT_EQ(engine.RunScript(), 1);
  lua_pushcfunction(engine.m_lua_state, [](lua_State*) -> int {
    ++calls;
    return 0;
  });
  EXPECT_EQ(engine.RunScript(), 1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(GlobalNumber(engine, u"ran"), 1);
  // Removes the pushed function, so later stack checks start from an empty stack.
  lua_settop(engine.m_lua_state, 0);
}

class ScriptFileTest : public ScriptTest {
 protected:
  TempFolder folder;
};

TEST_F(ScriptFileTest, FailuresByKind) {
  folder.Write("good.lua", "function fromfile() return 'file' end\nreturn 1, 2, 3\n");
  folder.Write("syntax.lua", "x = 1\nif then\n");
  folder.Write("runtime.lua", "x = 1\nerror('file boom')\n");
  std::filesystem::create_directory(folder.path() / "dir");
  const std::string missing = (folder.path() / "missing.lua").string();
  // Changes the working folder for this scope, so the relative paths in the cases resolve inside
  // the temporary folder.
  luatest::WorkingFolder here(folder.path());
  struct Case {
    std::string path;
    int result;
    int number;
    std::string message;
  };
  // Unreadable paths give number 2, compile failures 3 and runtime errors 1. Each message begins
  // with the path exactly as given.
  const Case cases[] = {
      {missing, 0, 2, "cannot read " + missing + ": No such file or directory"},
      {"missing.lua", 0, 2, "cannot read missing.lua: No such file or directory"},
      {"dir", 0, 2, "cannot read dir: Is a directory"},
      {"syntax.lua", 0, 3, "syntax.lua:2: unexpected symbol near 'then'"},
      {"runtime.lua", 0, 1, "runtime.lua:2: file boom"},
      {"good.lua", 1, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Clears the error fields, so the success case's expected 0 and empty message are its own and
    // not left over from the previous failure.
    engine.m_lastErrorString.clear();
    engine.m_lastErrorNumber = 0;
    EXPECT_EQ(engine.RunScriptFile(W(c.path)), c.result);
    EXPECT_EQ(engine.GetLastErrorNumber(), c.number);
    EXPECT_EQ(N(engine.GetLastErrorString()), c.message);
    EXPECT_EQ(Top(), 0) << "failures empty the stack; a file's return values are removed";
  }
  // Only good.lua defines fromfile. Its definition outlives the removal of the file's three return
  // values.
  engine.BeginLUAFunctionCall();
  EXPECT_EQ(engine.CallFunction(u"fromfile", 1), 1);
  EXPECT_EQ(engine.GetResultString(), u"file");
}

TEST_F(ScriptFileTest, RunScriptFileLeavesSourceAndWaitingChunk) {
  const std::string file = folder.Write("defs.lua", "function d() return 3 end\n").string();
  ASSERT_EQ(engine.SetScriptText(u"count = 1", u"t"), 1);
  // RunScriptFile neither replaces m_source nor touches the chunk waiting from SetScriptText. That
  // chunk stays on top and the next RunScript runs it, which leaves count at 1.
  EXPECT_EQ(engine.RunScriptFile(W(file)), 1);
  EXPECT_EQ(engine.m_source, u"count = 1");
  EXPECT_EQ(Top(), 1);
  EXPECT_EQ(engine.RunScript(), 1);
  EXPECT_EQ(GlobalNumber(engine, u"count"), 1);
}

TEST_F(ScriptFileTest, RelativePathResolvesAgainstWorkingFolder) {
  folder.Write("relative.lua", "function rel() return 'here' end\n");
  int result = 0;
  {
    luatest::WorkingFolder here(folder.path());
    // The working folder is restored when the block ends, after the file has run.
    result = engine.RunScriptFile(u"relative.lua");
  }
  ASSERT_EQ(result, 1) << N(engine.GetLastErrorString());
  engine.BeginLUAFunctionCall();
  ASSERT_EQ(engine.CallFunction(u"rel", 1), 1);
  EXPECT_EQ(engine.GetResultString(), u"here");
}

TEST_F(ScriptFileTest, PathEndsAtACharacterWhoseLowBitsAreZero) {
  const std::string file = folder.Write("cut.lua", "function cut() return 'cut' end\n").string();
  // The test expects the path to end at U+0100, whose low byte is zero, so ".ignored" is dropped
  // and cut.lua itself is run.
  EXPECT_EQ(engine.RunScriptFile(W(file) + u"\u0100.ignored"), 1) << N(engine.GetLastErrorString());
}
