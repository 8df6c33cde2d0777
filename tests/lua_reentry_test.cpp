// Host functions that run while an operation is in progress: from a
// finalizer or a metamethod during CallFunction's pushes and lookup, or
// called by the script and breaking the order SetScriptText then RunScript.
// Texts handed to an operation that are the engine's own fields, and a null
// host function.
#include <functional>
#include <string>

#include "lua_helpers.h"

using luatest::EngineTest;
using luatest::g_engine;
using luatest::N;

namespace {

// The host function of a script that re-enters the engine: a call of its own
// with 64 arguments, enough to grow the queue past anything the host queued.
int g_emits = 0;

int HostEmit(lua_State*) {
  ++g_emits;
  g_engine->BeginLUAFunctionCall();
  for (int i = 0; i < 64; ++i) {
    g_engine->AddStringParameter(u"x");
  }
  g_engine->CallFunction(u"sink", 0);
  return 0;
}

// measure(...) gives the count of its arguments times 100000 plus the sum of
// their lengths: which arguments arrived, in one number.
const std::u16string kScript =
    u"function sink() end\n"
    u"function measure(...)\n"
    u"  local length = 0\n"
    u"  for i = 1, select('#', ...) do length = length + #select(i, ...) end\n"
    u"  return select('#', ...) * 100000 + length\n"
    u"end\n";

}  // namespace

class ReentryTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_emits = 0;
    engine.AddFunction(HostEmit, u"emit");
    Load(kScript);
  }

  // Queues the host's arguments: `count` texts of `length` characters.
  void QueueTexts(int count, std::size_t length) {
    engine.BeginLUAFunctionCall();
    for (int i = 0; i < count; ++i) {
      engine.AddStringParameter(std::u16string(length, static_cast<char16_t>(u'a' + i)));
    }
  }

  // The call passed exactly the host's queue, and the queue is still the
  // host's afterwards.
  void ExpectTheHostsQueue(int count, std::size_t length) {
    EXPECT_EQ(engine.GetResultNumber(), count * 100000.0 + count * static_cast<double>(length));
    ASSERT_EQ(engine.m_paramList.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(engine.m_paramList[i].m_valueString,
                std::u16string(length, static_cast<char16_t>(u'a' + i)));
    }
    EXPECT_EQ(Top(), 0);
  }
};

// A finalizer that re-arms itself runs in the garbage-collection steps of
// the pushes of long texts, and its host function begins, queues and calls
// on its own. The outer call still sends the four texts the host queued.
TEST_F(ReentryTest, HostFunctionRunByAFinalizerDuringThePushes) {
  Load(
      u"local function arm()\n"
      u"  getmetatable(newproxy(true)).__gc = function() emit() arm() end\n"
      u"end\n"
      u"arm()\n");
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    QueueTexts(4, 4096);
    ASSERT_EQ(engine.CallFunction(u"measure", 1), 1) << N(engine.GetLastErrorString());
    ExpectTheHostsQueue(4, 4096);
    // The host's second call without BeginLUAFunctionCall sends it again.
    ASSERT_EQ(engine.CallFunction(u"measure", 1), 1) << N(engine.GetLastErrorString());
    ExpectTheHostsQueue(4, 4096);
    if (HasFailure()) {
      break;
    }
  }
  EXPECT_GT(g_emits, 0) << "no finalizer ran during the calls";
}

// __index on the globals runs during the name lookup, before the arguments
// are pushed; its host function's queue is its own.
TEST_F(ReentryTest, HostFunctionRunByTheNameLookup) {
  Load(
      u"setmetatable(_G, { __index = function(_, name)\n"
      u"  if name == 'via_index' then emit() return measure end\n"
      u"end })\n");
  QueueTexts(2, 3);
  ASSERT_EQ(engine.CallFunction(u"via_index", 1), 1) << N(engine.GetLastErrorString());
  EXPECT_EQ(g_emits, 1);
  ExpectTheHostsQueue(2, 3);
}

namespace {

// Returns the engine's own result field to the script, after a call of its
// own that leaves a long text there.
int HostPassResult(lua_State* L) {
  g_engine->BeginLUAFunctionCall();
  if (g_engine->CallFunction(u"long_text", 1) != 1) {
    return 0;
  }
  g_engine->ReturnStringToLua(L, g_engine->m_resultString);
  return 1;
}

// What the script's finalizer runs.
std::function<void()> g_onCollect;

int HostOnCollect(lua_State*) {
  g_onCollect();
  return 0;
}

// While set, every allocation check of the state runs a full collection,
// and with it the finalizer, which re-arms itself: the finalizer runs inside
// the first conversion or compile of the operation in progress.
void CollectAtEveryAllocation(ScriptEngine& e, bool on) {
  ASSERT_EQ(e.SetScriptText(on ? u"collectgarbage('setpause', 0)\n"
                                 u"collectgarbage('setstepmul', 0)\n"
                                 u"collectgarbage()\n"
                               : u"collectgarbage('setpause', 200)\n"
                                 u"collectgarbage('setstepmul', 200)\n",
                            u"t"),
            1);
  ASSERT_EQ(e.RunScript(), 1) << N(e.GetLastErrorString());
}

}  // namespace

// An operation given one of the engine's own texts works on the text as it
// was when the operation began, whatever the operation (or what runs during
// it) does to that field.
TEST_F(ReentryTest, TextsThatAreTheEnginesOwnFields) {
  g_onCollect = [] {};
  engine.AddFunction(HostPassResult, u"pass_result");
  engine.AddFunction(HostOnCollect, u"on_collect");
  Load(
      u"function long_text() return string.rep('l', 300) end\n"
      u"function other_text() return string.rep('o', 500) end\n"
      u"function through_host() return pass_result() end\n"
      u"function read_global(name) return _G[name] end\n"
      u"local function arm()\n"
      u"  getmetatable(newproxy(true)).__gc = function() on_collect() arm() end\n"
      u"end\n"
      u"arm()\n");
  const auto readGlobal = [](ScriptEngine& e, const char16_t* name) {
    e.BeginLUAFunctionCall();
    e.AddStringParameter(name);
    EXPECT_EQ(e.CallFunction(u"read_global", 1), 1) << N(e.GetLastErrorString());
    return e.GetResultType() == SE_TYPE_STRING ? e.GetResultString()
                                               : luatest::W(std::to_string(e.GetResultNumber()));
  };
  struct Case {
    const char* name;
    std::function<void(ScriptEngine&)> run;
  };
  const std::u16string longText(200, u'q');
  const std::u16string padding(300, u'-');
  const Case cases[] = {
      {"a queued text queued again while the queue grows",
       [&](ScriptEngine& e) {
         e.BeginLUAFunctionCall();
         e.AddStringParameter(longText);
         for (int i = 0; i < 40; ++i) {
           e.AddStringParameter(e.m_paramList[0].m_valueString);
         }
         ASSERT_EQ(e.m_paramList.size(), 41u);
         for (const SE_Parameter& parameter : e.m_paramList) {
           ASSERT_EQ(parameter.m_valueString, longText);
         }
       }},
      {"m_source compiled again",
       [&](ScriptEngine& e) {
         ASSERT_EQ(e.SetScriptText(u"compiled = (compiled or 0) + 1", u"t"), 1);
         ASSERT_EQ(e.RunScript(), 1);
         ASSERT_EQ(e.SetScriptText(e.m_source, u"t"), 1) << N(e.GetLastErrorString());
         EXPECT_EQ(e.m_source, u"compiled = (compiled or 0) + 1");
         ASSERT_EQ(e.RunScript(), 1) << N(e.GetLastErrorString());
         EXPECT_EQ(readGlobal(e, u"compiled"), u"2.000000");
       }},
      {"m_source replaced while RunScript compiles it again",
       [&](ScriptEngine& e) {
         CollectAtEveryAllocation(e, true);
         ASSERT_EQ(e.SetScriptText(u"ran = 'kept' --" + padding, u"t"), 1);
         ASSERT_EQ(e.RunScript(), 1) << N(e.GetLastErrorString());
         g_onCollect = [&] {
           g_engine->SetScriptText(u"ran = 'replacement' --" + padding + padding, u"t");
         };
         ASSERT_EQ(e.RunScript(), 1) << N(e.GetLastErrorString());  // compiles m_source again
         g_onCollect = [] {};
         EXPECT_EQ(readGlobal(e, u"ran"), u"kept");
         CollectAtEveryAllocation(e, false);
       }},
      {"the result returned to the script while a finalizer replaces it",
       [](ScriptEngine& e) {
         CollectAtEveryAllocation(e, true);
         g_onCollect = [] {
           g_engine->BeginLUAFunctionCall();
           g_engine->CallFunction(u"other_text", 1);
         };
         for (int round = 0; round < 5; ++round) {
           e.BeginLUAFunctionCall();
           ASSERT_EQ(e.CallFunction(u"through_host", 1), 1) << N(e.GetLastErrorString());
           ASSERT_EQ(e.GetResultString(), std::u16string(300, u'l'));
         }
         g_onCollect = [] {};
         CollectAtEveryAllocation(e, false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run(engine);
    EXPECT_EQ(Top(), 0);
  }
  g_onCollect = [] {};  // the finalizer runs again when the state closes
}

// A null host function is refused: the global keeps what it held, and a call
// of a name that holds nothing fails as an ordinary call of nil.
TEST_F(ReentryTest, NullHostFunctionRegistersNothing) {
  engine.AddFunction(nullptr, u"sink");
  engine.AddFunction(nullptr, u"never_registered");
  EXPECT_EQ(Top(), 0);
  engine.BeginLUAFunctionCall();
  EXPECT_EQ(engine.CallFunction(u"sink", 1), 1) << "the script's function is still there";
  EXPECT_EQ(engine.CallFunction(u"never_registered", 1), 0);
  EXPECT_EQ(engine.GetLastErrorNumber(), 1);
  EXPECT_NE(N(engine.GetLastErrorString()).find("attempt to call a nil value"), std::string::npos)
      << N(engine.GetLastErrorString());
  EXPECT_EQ(Top(), 0);
}

namespace {

// What the host function `nested` does with the script operations while the
// host's own compiled chunk waits one level below it.
enum class Nested { kRunScript, kSetScriptTextThenRunScript, kSetScriptTextAlone };
Nested g_nested = Nested::kRunScript;

int HostNested(lua_State*) {
  if (g_nested != Nested::kRunScript) {
    g_engine->SetScriptText(u"nested_runs = (nested_runs or 0) + 1", u"nested");
  }
  if (g_nested != Nested::kSetScriptTextAlone) {
    g_engine->RunScript();
  }
  return 0;
}

}  // namespace

// A host function that compiles or runs script text while the host's chunk
// waits for RunScript: the stack stays bounded round after round (the host's
// level holds the one waiting chunk), and the host's RunScript runs its own
// chunk. A RunScript with no chunk waiting at its own level compiles
// m_source again.
TEST_F(ReentryTest, ScriptOperationsInAHostFunctionWhileTheHostsChunkWaits) {
  struct Case {
    const char* name;
    Nested nested;
    double hostRuns;  // after the rounds and the host's RunScript
    double nestedRuns;
  };
  constexpr int kRounds = 200;
  const Case cases[] = {
      {"RunScript", Nested::kRunScript, kRounds + 1, 0},
      {"SetScriptText then RunScript", Nested::kSetScriptTextThenRunScript, 1, kRounds},
      {"SetScriptText alone", Nested::kSetScriptTextAlone, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_nested = c.nested;
    engine.Reset();
    engine.AddFunction(HostNested, u"nested");
    Load(u"function count_runs() return (host_runs or 0) * 1000 + (nested_runs or 0) end");
    int kilobytes = 0;
    for (int round = 0; round < kRounds; ++round) {
      ASSERT_EQ(engine.SetScriptText(u"host_runs = (host_runs or 0) + 1", u"host"), 1);
      engine.BeginLUAFunctionCall();
      ASSERT_EQ(engine.CallFunction(u"nested", 0), 1) << N(engine.GetLastErrorString());
      ASSERT_EQ(Top(), 1) << "round " << round << ": only the host's chunk waits";
      lua_gc(engine.m_lua_state, LUA_GCCOLLECT, 0);
      if (round == 0) {
        kilobytes = lua_gc(engine.m_lua_state, LUA_GCCOUNT, 0);
      }
    }
    EXPECT_LT(lua_gc(engine.m_lua_state, LUA_GCCOUNT, 0), kilobytes + 8)
        << "the chunks that ended with their frames are collected";
    ASSERT_EQ(engine.RunScript(), 1) << N(engine.GetLastErrorString());
    EXPECT_EQ(Top(), 0);
    ASSERT_EQ(engine.CallFunction(u"count_runs", 1), 1);
    EXPECT_EQ(engine.GetResultNumber(), c.hostRuns * 1000 + c.nestedRuns);
  }
}
