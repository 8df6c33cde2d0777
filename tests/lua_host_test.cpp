// Host functions: the argument checks, their argument errors (with the host
// function's C++ destructors run), and the Return...ToLua operations.
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "lua_helpers.h"

using luatest::EndsWith;
using luatest::EngineTest;
using luatest::g_engine;
using luatest::kDescribeFunction;
using luatest::N;
using luatest::StartsWith;
using luatest::TempFolder;
using luatest::W;

namespace {

int g_destroyed = 0;

// A C++ object with a destructor that a refused check must not skip. It also
// owns heap memory, which a sanitizer build would report as leaked.
struct Guard {
  std::unique_ptr<std::vector<int>> heap = std::make_unique<std::vector<int>>(64, 1);
  ~Guard() { ++g_destroyed; }
};

int HostCheckBoolean(lua_State* L) {
  Guard guard;
  std::string local(100, 'x');
  const int value = g_engine->CheckBoolean(L, 1);
  g_engine->ReturnNumberToLua(L, value);
  return 1;
}

int HostCheckNumber(lua_State* L) {
  Guard guard;
  const double value = g_engine->CheckNumber(L, 1);
  g_engine->ReturnNumberToLua(L, value);
  return 1;
}

int HostCheckString(lua_State* L) {
  Guard guard;
  const std::u16string value = g_engine->CheckString(L, 1);
  g_engine->ReturnStringToLua(L, u"<" + value + u">");
  return 1;
}

// Three results of the three kinds, pushed onto the state it is given.
int HostThree(lua_State* L) {
  g_engine->ReturnStringToLua(L, u"s\u0141");
  g_engine->ReturnNumberToLua(L, 2.5);
  g_engine->ReturnBooleanToLua(L, 5);
  g_engine->ReturnBooleanToLua(L, 0);
  return 4;
}

// More results than the 20 that Lua guarantees a C function.
int HostMany(lua_State* L) {
  for (int i = 0; i < 300; ++i) {
    g_engine->ReturnNumberToLua(L, i);
  }
  return 300;
}

// A host function that calls back into the script.
int HostCallsBack(lua_State* L) {
  const double n = g_engine->CheckNumber(L, 1);
  g_engine->BeginLUAFunctionCall();
  g_engine->AddNumberParameter(n);
  if (g_engine->CallFunction(u"square", 1) != 1) {
    return 0;
  }
  g_engine->ReturnNumberToLua(L, g_engine->GetResultNumber() + 1);
  return 1;
}

}  // namespace

class HostTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.AddFunction(HostCheckBoolean, u"checkbool");
    engine.AddFunction(HostCheckNumber, u"checknum");
    engine.AddFunction(HostCheckString, u"checkstr");
    engine.AddFunction(HostThree, u"three");
    engine.AddFunction(HostMany, u"many");
    engine.AddFunction(HostCallsBack, u"callsback");
    Load(
        u"function via(name, ...) return _G[name](...) end\n"
        u"function convert(name, expr) return _G[name](loadstring('return ' .. expr)()) end\n"
        u"function square(n) return n * n end\n" +
        kDescribeFunction +
        u"function collect() return describe(three()) end\n"
        u"function in_coroutine() return coroutine.wrap(function() return describe(three()) end)() "
        u"end\n"
        u"function count_many() return select('#', many()) end\n");
    g_destroyed = 0;
  }
};

// What the checks accept and give, fed by script expressions.
TEST_F(HostTest, CheckConversions) {
  struct Case {
    const char16_t* check;
    const char16_t* expression;
    int type;
    double number;
    std::u16string string;
  };
  const Case cases[] = {
      {u"checkbool", u"2.7", SE_TYPE_NUMBER, 2, u""},
      {u"checkbool", u"-2.7", SE_TYPE_NUMBER, -2, u""},
      {u"checkbool", u"'5'", SE_TYPE_NUMBER, 5, u""},
      {u"checkbool", u"' 0x10 '", SE_TYPE_NUMBER, 16, u""},
      {u"checkbool", u"1e10", SE_TYPE_NUMBER, INT_MAX, u""},  // decision: clamped
      {u"checkbool", u"-1e10", SE_TYPE_NUMBER, INT_MIN, u""},
      {u"checkbool", u"0/0", SE_TYPE_NUMBER, 0, u""},  // NaN gives 0
      {u"checknum", u"2.7", SE_TYPE_NUMBER, 2.7, u""},
      {u"checknum", u"'3.25'", SE_TYPE_NUMBER, 3.25, u""},
      {u"checknum", u"'1e3'", SE_TYPE_NUMBER, 1000, u""},
      {u"checkstr", u"3", SE_TYPE_STRING, 0, u"<3>"},
      {u"checkstr", u"0.5", SE_TYPE_STRING, 0, u"<0.5>"},
      {u"checkstr", u"1/3", SE_TYPE_STRING, 0, u"<0.33333333333333>"},  // "%.14g"
      {u"checkstr", u"1e100", SE_TYPE_STRING, 0, u"<1e+100>"},
      {u"checkstr", u"'text'", SE_TYPE_STRING, 0, u"<text>"},
      {u"checkstr", u"'a\\0b'", SE_TYPE_STRING, 0, u"<a>"},  // cut at the zero byte
      {u"checkstr", u"'\\233'", SE_TYPE_STRING, 0, u"<\u00e9>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(N(c.check) + "(" + N(c.expression) + ")");
    engine.BeginLUAFunctionCall();
    engine.AddStringParameter(c.check);
    engine.AddStringParameter(c.expression);
    ASSERT_EQ(engine.CallFunction(u"convert", 1), 1) << N(engine.GetLastErrorString());
    EXPECT_EQ(engine.GetResultType(), c.type);
    EXPECT_EQ(engine.GetResultNumber(), c.number);
    EXPECT_EQ(engine.GetResultString(), c.string);
  }
  EXPECT_EQ(g_destroyed, static_cast<int>(std::size(cases)));
}

// The checks as the host's own queued arguments reach them (a host function
// called by CallFunction directly).
TEST_F(HostTest, ChecksOfQueuedArguments) {
  engine.BeginLUAFunctionCall();
  engine.AddStringParameter(u"5");
  ASSERT_EQ(engine.CallFunction(u"checkbool", 1), 1);
  EXPECT_EQ(engine.GetResultNumber(), 5);
  engine.BeginLUAFunctionCall();
  engine.AddNumberParameter(3);
  ASSERT_EQ(engine.CallFunction(u"checkstr", 1), 1);
  EXPECT_EQ(engine.GetResultString(), u"<3>");
}

// A refused argument: the check raises Lua's argument error, the host
// function's destructors run, and the call fails with number 1.
TEST_F(HostTest, ArgumentErrors) {
  struct Case {
    const char16_t* check;
    const char16_t* expression;  // nil for "no argument"
    std::string message;
  };
  const Case cases[] = {
      {u"checkbool", u"true", "bad argument #1 to 'checkbool' (number expected, got boolean)"},
      {u"checkbool", u"false", "bad argument #1 to 'checkbool' (number expected, got boolean)"},
      {u"checkbool", u"'abc'", "bad argument #1 to 'checkbool' (number expected, got string)"},
      {u"checknum", u"true", "bad argument #1 to 'checknum' (number expected, got boolean)"},
      {u"checknum", u"{}", "bad argument #1 to 'checknum' (number expected, got table)"},
      {u"checknum", u"nil", "bad argument #1 to 'checknum' (number expected, got nil)"},
      {u"checkstr", u"true", "bad argument #1 to 'checkstr' (string expected, got boolean)"},
      {u"checkstr", u"print", "bad argument #1 to 'checkstr' (string expected, got function)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(N(c.check) + "(" + N(c.expression) + ")");
    g_destroyed = 0;
    const std::u16string script =
        std::u16string(u"function p() return ") + c.check + u"(" + c.expression + u") end";
    ASSERT_EQ(engine.SetScriptText(script, u"t"), 1);
    ASSERT_EQ(engine.RunScript(), 1);
    engine.BeginLUAFunctionCall();
    EXPECT_EQ(engine.CallFunction(u"p", 1), 0);
    EXPECT_EQ(engine.GetLastErrorNumber(), 1);
    EXPECT_EQ(N(engine.GetLastErrorString()), "[string \"" + N(script) + "\"]:1: " + c.message);
    EXPECT_EQ(g_destroyed, 1) << "the host function's destructor ran";
    EXPECT_EQ(Top(), 0);
  }
}

TEST_F(HostTest, MissingArgumentCalledDirectly) {
  engine.BeginLUAFunctionCall();
  EXPECT_EQ(engine.CallFunction(u"checknum", 1), 0);
  EXPECT_EQ(engine.GetLastErrorNumber(), 1);
  EXPECT_EQ(engine.GetLastErrorString(), u"bad argument #1 to '?' (number expected, got no value)");
  EXPECT_EQ(g_destroyed, 1);
}

TEST_F(HostTest, ArgumentErrorWhileRunningAScript) {
  ASSERT_EQ(engine.SetScriptText(u"checkstr({})", u"t"), 1);
  EXPECT_EQ(engine.RunScript(), 0);
  EXPECT_EQ(engine.GetLastErrorNumber(), 1);
  EXPECT_TRUE(EndsWith(engine.GetLastErrorString(), "(string expected, got table)"));
  EXPECT_EQ(g_destroyed, 1);

  TempFolder folder;
  folder.Write("bad.lua", "checkbool(true)\n");
  luatest::WorkingFolder here(folder.path());
  EXPECT_EQ(engine.RunScriptFile(u"bad.lua"), 0);
  EXPECT_EQ(engine.GetLastErrorNumber(), 1);
  EXPECT_EQ(N(engine.GetLastErrorString()),
            "bad.lua:1: bad argument #1 to 'checkbool' (number expected, got boolean)");
  EXPECT_EQ(g_destroyed, 2);
  EXPECT_EQ(Top(), 0);
}

TEST_F(HostTest, ReturnOperationsPushOntoTheGivenState) {
  engine.BeginLUAFunctionCall();
  ASSERT_EQ(engine.CallFunction(u"collect", 1), 1) << N(engine.GetLastErrorString());
  EXPECT_EQ(engine.GetResultString(), u"string:sA;number:2.5;boolean:true;boolean:false;");
  // Inside a coroutine the host function is given the coroutine's state.
  ASSERT_EQ(engine.CallFunction(u"in_coroutine", 1), 1) << N(engine.GetLastErrorString());
  EXPECT_EQ(engine.GetResultString(), u"string:sA;number:2.5;boolean:true;boolean:false;");
  // More than 20 results.
  ASSERT_EQ(engine.CallFunction(u"count_many", 1), 1) << N(engine.GetLastErrorString());
  EXPECT_EQ(engine.GetResultNumber(), 300);
  // A host function's last result is typed like a script's.
  ASSERT_EQ(engine.CallFunction(u"three", 1), 1);
  EXPECT_EQ(engine.GetResultType(), SE_TYPE_STRING) << "one result asked: the first";
  ASSERT_EQ(engine.CallFunction(u"three", 4), 1);
  EXPECT_EQ(engine.GetResultType(), SE_TYPE_BOOLEAN);
  EXPECT_EQ(engine.GetResultBoolean(), 0);
  EXPECT_EQ(Top(), 0);
}

TEST_F(HostTest, HostFunctionCanCallBackIntoTheScript) {
  engine.BeginLUAFunctionCall();
  engine.AddStringParameter(u"callsback");
  engine.AddNumberParameter(6);
  ASSERT_EQ(engine.CallFunction(u"via", 1), 1) << N(engine.GetLastErrorString());
  // The nested call ran BeginLUAFunctionCall; the outer result is typed last.
  EXPECT_EQ(engine.GetResultType(), SE_TYPE_NUMBER);
  EXPECT_EQ(engine.GetResultNumber(), 37);
  EXPECT_EQ(Top(), 0);
}
