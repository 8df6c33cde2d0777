// Calling script functions: arguments, result typing, failures, the text
// conversion, AddFunction, and room on the stack.
#include <cstdlib>
#include <string>

#include "lua_helpers.h"

using luatest::EndsWith;
using luatest::EngineTest;
using luatest::g_engine;
using luatest::kDescribeFunction;
using luatest::kResultKindFunctions;
using luatest::N;
using luatest::StartsWith;

namespace {

// A host function for AddFunction: it pushes the number 2 through the shared engine and returns 1,
// so Lua takes exactly one result from the stack.
int HostTwo(lua_State* L) {
  g_engine->ReturnNumberToLua(L, 2);
  return 1;
}

// On entry lua_gettop equals the number of arguments Lua passed, so with 3000 queued parameters
// the script gets back 3000.
int HostCountArguments(lua_State* L) {
  g_engine->ReturnNumberToLua(L, lua_gettop(L));
  return 1;
}

}  // namespace

// Fixture whose SetUp loads one chunk of script functions that the tests below call by name; each
// covers one return shape (number, numeric text, text, boolean, nil, table, function, several
// values) or one way of raising an error.
class CallTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The chunk's first line, "function number() return 42 end", is what Lua quotes as the chunk
    // name in the error positions that Failures checks, so it must stay first; not_a_function is a
    // number global used to show how calling a non-function fails.
    Load(
        u"function number() return 42 end\n"
        u"function fraction() return 1.5 end\n"
        u"function numeric_string() return '42' end\n"
        u"function text() return 'abc' end\n" +
        kResultKindFunctions +
        u"function fn() return print end\n"
        u"function two() return 1, 'x' end\n"
        u"function echo(...) return ... end\n"
        u"function count(...) return select('#', ...) end\n" +
        kDescribeFunction +
        u"function bytes(s) local t = {} for i = 1, #s do t[i] = s:byte(i) end return "
        u"table.concat(t, ',') end\n"
        u"function zero() return 'ab\\0cd' end\n"
        u"function high() return '\\128\\233\\255' end\n"
        u"function fail() error('boom') end\n"
        u"function fail_table() error({}) end\n"
        u"function fail_number() error(42) end\n"
        u"function fail_bare() error('bare', 0) end\n"
        u"not_a_function = 7\n");
  }
};

TEST_F(CallTest, ResultTyping) {
  // One row per script function: the expected type, or -1 when the value is nil, a table or a
  // function, and what each of the three value getters must then return.
  struct Case {
    const char16_t* function;
    int type;
    double number;
    int boolean;
    std::u16string string;
  };
  // numeric_string shows that text convertible to a number is typed SE_TYPE_NUMBER and read as 42,
  // with the string getter left empty.
  const Case cases[] = {
      {u"number", SE_TYPE_NUMBER, 42, 0, u""},
      {u"fraction", SE_TYPE_NUMBER, 1.5, 0, u""},
      {u"numeric_string", SE_TYPE_NUMBER, 42, 0, u""},
      {u"text", SE_TYPE_STRING, 0, 0, u"abc"},
      {u"empty", SE_TYPE_STRING, 0, 0, u""},
      {u"yes", SE_TYPE_BOOLEAN, 0, 1, u""},
      {u"no", SE_TYPE_BOOLEAN, 0, 0, u""},
      {u"nothing", -1, 0, 0, u""},
      {u"null", -1, 0, 0, u""},
      {u"tbl", -1, 0, 0, u""},
      {u"fn", -1, 0, 0, u""},
      {u"two", SE_TYPE_NUMBER, 1, 0, u""},  // one result asked: the first
  };
  // Every call asks for one result and must leave the stack empty, so the result is popped once it
  // has been recorded.
  for (const Case& c : cases) {
    SCOPED_TRACE(N(c.function));
    engine.BeginLUAFunctionCall();
    EXPECT_EQ(engine.CallFunction(c.function, 1), 1) << N(engine.GetLastErrorString());
    EXPECT_EQ(engine.GetResultType(), c.type);
    EXPECT_EQ(engine.GetResultNumber(), c.number);
    EXPECT_EQ(engine.GetResultBoolean(), c.boolean);
    EXPECT_EQ(engine.GetResultString(), c.string);
    EXPECT_EQ(Top(), 0);
  }
}

TEST_F(CallTest, TheLastResultIsTyped) {
  struct Case {
    int wantResult;
    int type;
  };
  // two returns 1 and 'x': asking for 2, LUA_MULTRET or -7 makes 'x' the last value, typed as a
  // string; asking for 3 or 500 pads with nil, so the last value is nil and the type stays -1.
  const Case cases[] = {
      {2, SE_TYPE_STRING}, {LUA_MULTRET, SE_TYPE_STRING}, {3, -1}, {500, -1}, {-7, SE_TYPE_STRING}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wantResult);
    engine.BeginLUAFunctionCall();
    EXPECT_EQ(engine.CallFunction(u"two", c.wantResult), 1) << N(engine.GetLastErrorString());
    EXPECT_EQ(engine.GetResultType(), c.type);
    EXPECT_EQ(Top(), 0) << "every result is removed";
  }
}

TEST_F(CallTest, UntypedResultKeepsThePreviousResult) {
  engine.BeginLUAFunctionCall();
  ASSERT_EQ(engine.CallFunction(u"number", 1), 1);
  // tbl returns a table, which records nothing, so the 42 from number stays readable; a call that
  // returns no value at all keeps it too.
  ASSERT_EQ(engine.CallFunction(u"tbl", 1), 1);
  EXPECT_EQ(engine.GetResultType(), SE_TYPE_NUMBER);
  EXPECT_EQ(engine.GetResultNumber(), 42);
  ASSERT_EQ(engine.CallFunction(u"nothing", LUA_MULTRET), 1);
  EXPECT_EQ(engine.GetResultType(), SE_TYPE_NUMBER);
}

TEST_F(CallTest, WantResultZeroRecordsNothing) {
  engine.BeginLUAFunctionCall();
  // Although text returns 'abc', asking for zero results records nothing, so the type stays at the
  // -1 that BeginLUAFunctionCall has just set.
  EXPECT_EQ(engine.CallFunction(u"text", 0), 1);
  EXPECT_EQ(engine.GetResultType(), -1);
  EXPECT_TRUE(engine.GetResultString().empty());
  EXPECT_EQ(Top(), 0);
}

TEST_F(CallTest, ArgumentsArriveInOrderWithTheirTypes) {
  engine.BeginLUAFunctionCall();
  engine.AddNumberParameter(1.5);
  engine.AddStringParameter(u"hello");
  engine.AddBooleanParameter(1);
  engine.AddBooleanParameter(0);
  // Any nonzero boolean, here -3, arrives as true, and an empty string arrives as an empty string
  // rather than nil.
  engine.AddBooleanParameter(-3);
  engine.AddStringParameter(u"");
  ASSERT_EQ(engine.CallFunction(u"describe", 1), 1) << N(engine.GetLastErrorString());
  EXPECT_EQ(engine.GetResultString(),
            u"number:1.5;string:hello;boolean:true;boolean:false;boolean:true;string:;");
}

// CallFunction does not consume the queue: the second count still gets both arguments, and only
// BeginLUAFunctionCall empties it.
TEST_F(CallTest, TheQueueIsKeptUntilBeginLUAFunctionCall) {
  engine.BeginLUAFunctionCall();
  engine.AddNumberParameter(1);
  engine.AddNumberParameter(2);
  ASSERT_EQ(engine.CallFunction(u"count", 1), 1);
  EXPECT_EQ(engine.GetResultNumber(), 2);
  ASSERT_EQ(engine.CallFunction(u"count", 1), 1);
  EXPECT_EQ(engine.GetResultNumber(), 2);
  engine.BeginLUAFunctionCall();
  ASSERT_EQ(engine.CallFunction(u"count", 1), 1);
  EXPECT_EQ(engine.GetResultNumber(), 0);
}

TEST_F(CallTest, StringsReachTheScriptAsLowBytes) {
  struct Case {
    std::u16string argument;
    std::u16string bytes;
  };
  // Each UTF-16 unit is cut to its low byte: U+0141 becomes 0x41, 'A', while U+0100 becomes 0x00
  // and ends the text there.
  const Case cases[] = {
      {u"\u0141bc", u"65,98,99"},     // U+0141 reaches the script as 'A'
      {u"ab\u0100cd", u"97,98"},      // U+0100 ends the text
      {u"\u00e9\u00ff", u"233,255"},  // Latin-1 passes as is
      {u"x\u0000y", u"120"},          // a zero character ends the text too
      {u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(N(c.bytes));
    engine.BeginLUAFunctionCall();
    engine.AddStringParameter(c.argument);
    ASSERT_EQ(engine.CallFunction(u"bytes", 1), 1) << N(engine.GetLastErrorString());
    if (c.bytes.empty()) {
      EXPECT_EQ(engine.GetResultType(), SE_TYPE_STRING);
      EXPECT_EQ(engine.GetResultString(), u"");
    } else if (c.bytes.find(u',') == std::u16string::npos) {
      EXPECT_EQ(engine.GetResultType(), SE_TYPE_NUMBER);  // a single byte reads as a number
      EXPECT_EQ(engine.GetResultNumber(), std::atof(N(c.bytes).c_str()));
    } else {
      EXPECT_EQ(engine.GetResultString(), c.bytes);
    }
  }
}

TEST_F(CallTest, StringsComeBackByteForByteCutAtZero) {
  engine.BeginLUAFunctionCall();
  // zero returns 'ab\0cd' but only "ab" comes back; high shows bytes 128 to 255 widening to the
  // same code values.
  ASSERT_EQ(engine.CallFunction(u"zero", 1), 1);
  EXPECT_EQ(engine.GetResultString(), u"ab");
  ASSERT_EQ(engine.CallFunction(u"high", 1), 1);
  EXPECT_EQ(engine.GetResultString(), u"\u0080\u00e9\u00ff");
}

TEST_F(CallTest, TheFunctionNameEndsAtALowZero) {
  engine.BeginLUAFunctionCall();
  // The name goes through the same low-byte conversion: U+0100 becomes a zero byte and cuts the
  // name to "text".
  ASSERT_EQ(engine.CallFunction(u"text\u0100ignored", 1), 1) << N(engine.GetLastErrorString());
  EXPECT_EQ(engine.GetResultString(), u"abc");
  // U+0174 reduces to 't': "\u0174ext" names "text".
  ASSERT_EQ(engine.CallFunction(u"\u0174ext", 1), 1) << N(engine.GetLastErrorString());
}

TEST_F(CallTest, Failures) {
  struct Case {
    const char16_t* function;
    std::string message;  // exact, or the ending after the chunk's position
    bool exact;
  };
  // Lua prefixes string and number messages with the chunk name and line; level 0 in fail_bare
  // suppresses that, and a table error leaves an empty message.
  const Case cases[] = {
      {u"missing", "attempt to call a nil value", true},
      {u"not_a_function", "attempt to call a number value", true},
      {u"fail", ": boom", false},
      {u"fail_table", "", true},        // an error raised with a table: empty message
      {u"fail_number", ": 42", false},  // a number message gets the position too
      {u"fail_bare", "bare", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(N(c.function));
    engine.BeginLUAFunctionCall();
    // Each case first records 42 from number and queues one argument, so the checks after the
    // failing call show that a failure changes neither.
    ASSERT_EQ(engine.CallFunction(u"number", 1), 1);
    engine.AddStringParameter(u"queued");
    EXPECT_EQ(engine.CallFunction(c.function, 1), 0);
    // Number 1 marks an error raised during the call; the engine's own stack check below reports 0
    // and an allocation failure reports 4.
    EXPECT_EQ(engine.GetLastErrorNumber(), 1);
    if (c.exact) {
      EXPECT_EQ(N(engine.GetLastErrorString()), c.message);
    } else {
      EXPECT_TRUE(StartsWith(engine.GetLastErrorString(),
                             "[string \"function number() return 42 end...\"]:"));
      EXPECT_TRUE(EndsWith(engine.GetLastErrorString(), c.message))
          << N(engine.GetLastErrorString());
    }
    EXPECT_EQ(Top(), 0);
    // The queue and the result fields are as they were before the call.
    EXPECT_EQ(engine.m_paramList.size(), 1u);
    EXPECT_EQ(engine.GetResultType(), SE_TYPE_NUMBER);
    EXPECT_EQ(engine.GetResultNumber(), 42);
  }
}

// Neither a later successful call nor a successful RunScript clears the last error text or number.
TEST_F(CallTest, SuccessAfterFailureKeepsTheFailure) {
  engine.BeginLUAFunctionCall();
  ASSERT_EQ(engine.CallFunction(u"missing", 1), 0);
  ASSERT_EQ(engine.CallFunction(u"text", 1), 1);
  EXPECT_EQ(engine.GetLastErrorString(), u"attempt to call a nil value");
  EXPECT_EQ(engine.GetLastErrorNumber(), 1);
  ASSERT_EQ(engine.SetScriptText(u"y = 1", u"t"), 1);
  ASSERT_EQ(engine.RunScript(), 1);
  EXPECT_EQ(engine.GetLastErrorString(), u"attempt to call a nil value");
  EXPECT_EQ(engine.GetLastErrorNumber(), 1);
}

// AddFunction overwrites a script function, a number global and a library function alike.
TEST_F(CallTest, AddFunctionReplacesAnExistingGlobal) {
  for (const char16_t* name : {u"number", u"not_a_function", u"print"}) {
    SCOPED_TRACE(N(name));
    ASSERT_EQ(engine.SetScriptText(u"x = 1", u"t"), 1);  // a chunk waits
    engine.AddFunction(HostTwo, name);
    // SetScriptText leaves the compiled chunk on the stack, so the depth is 1 here; RunScript
    // succeeding afterwards shows the waiting chunk survived AddFunction.
    EXPECT_EQ(Top(), 1) << "AddFunction leaves the stack as it was";
    engine.BeginLUAFunctionCall();
    ASSERT_EQ(engine.CallFunction(name, 1), 1) << N(engine.GetLastErrorString());
    EXPECT_EQ(engine.GetResultNumber(), 2);
    ASSERT_EQ(engine.RunScript(), 1);
  }
}

// Decision: room on the stack for many queued arguments.
TEST_F(CallTest, ManyArgumentsGetRoom) {
  // A script function and a host function must both receive all 3000 arguments, far more than the
  // stack room Lua guarantees by default, so the engine grows the stack before pushing.
  engine.AddFunction(HostCountArguments, u"host_count");
  for (const char16_t* function : {u"count", u"host_count"}) {
    SCOPED_TRACE(N(function));
    engine.BeginLUAFunctionCall();
    for (int i = 0; i < 3000; ++i) {
      engine.AddNumberParameter(i);
    }
    ASSERT_EQ(engine.CallFunction(function, 1), 1) << N(engine.GetLastErrorString());
    EXPECT_EQ(engine.GetResultNumber(), 3000);
    EXPECT_EQ(Top(), 0);
  }
}

// 9000 arguments are more than the engine can reserve: the call fails before pushing anything,
// with number 0 and the engine's own message, and the queue, the earlier result 'abc' and the
// waiting chunk are untouched.
TEST_F(CallTest, TooManyArgumentsFailWithNothingPushed) {
  ASSERT_EQ(engine.SetScriptText(u"x = 1", u"t"), 1);  // a chunk waits
  engine.BeginLUAFunctionCall();
  ASSERT_EQ(engine.CallFunction(u"text", 1), 1);
  for (int i = 0; i < 9000; ++i) {
    engine.AddBooleanParameter(1);
  }
  EXPECT_EQ(engine.CallFunction(u"count", 1), 0);
  EXPECT_EQ(engine.GetLastErrorString(),
            u"ScriptEngine: Not enough stack space for the function and its parameters");
  EXPECT_EQ(engine.GetLastErrorNumber(), 0);
  EXPECT_EQ(Top(), 1) << "nothing pushed, nothing removed";
  EXPECT_EQ(engine.m_paramList.size(), 9000u);
  EXPECT_EQ(engine.GetResultString(), u"abc");
  // Too many results asked fail the same way.
  engine.BeginLUAFunctionCall();
  // A request for 9000 results is checked the same way, and RunScript can still run the waiting
  // chunk afterwards.
  EXPECT_EQ(engine.CallFunction(u"count", 9000), 0);
  EXPECT_EQ(engine.GetLastErrorNumber(), 0);
  EXPECT_EQ(Top(), 1);
  EXPECT_EQ(engine.RunScript(), 1);
}

// When the globals table has a metatable, the lookup and the arguments are
// pushed inside the protected call: an error raised by its __index fails the
// call (number 1) instead of ending the program through Lua's panic.
TEST_F(CallTest, ErrorInTheGlobalLookupFailsTheCall) {
  // The handler raises with level 0, so the message is exactly 'undeclared nowhere'; text is
  // defined, so the later call never reaches __index.
  Load(u"setmetatable(_G, { __index = function(t, k) error('undeclared ' .. k, 0) end })");
  engine.BeginLUAFunctionCall();
  EXPECT_EQ(engine.CallFunction(u"nowhere", 1), 0);
  EXPECT_EQ(engine.GetLastErrorNumber(), 1);
  EXPECT_EQ(engine.GetLastErrorString(), u"undeclared nowhere");
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(engine.CallFunction(u"text", 1), 1);
}

// The same operation through the globals' metatable: arguments, result
// typing, room and failures behave as without it.
TEST_F(CallTest, CallsThroughTheGlobalsMetatable) {
  // Every undefined name resolves to a function that returns its own name followed by its
  // arguments, while describe, count and fail stay real globals.
  Load(
      u"setmetatable(_G, { __index = function(t, k) return function(...) return k, ... end end })");
  ASSERT_EQ(engine.SetScriptText(u"x = 1", u"t"), 1);  // a chunk waits
  engine.BeginLUAFunctionCall();
  engine.AddNumberParameter(1.5);
  engine.AddStringParameter(u"s\u0141");
  engine.AddBooleanParameter(1);
  ASSERT_EQ(engine.CallFunction(u"describe", 1), 1) << N(engine.GetLastErrorString());
  EXPECT_EQ(engine.GetResultString(), u"number:1.5;string:sA;boolean:true;");
  // The queue still holds 1.5, "sA" and true, so with one result the name comes back, with
  // LUA_MULTRET the last value is the boolean, and with 2 the second value is 1.5.
  ASSERT_EQ(engine.CallFunction(u"undefined_name", 1), 1);
  EXPECT_EQ(engine.GetResultString(), u"undefined_name");
  ASSERT_EQ(engine.CallFunction(u"undefined_name", LUA_MULTRET), 1);
  EXPECT_EQ(engine.GetResultType(), SE_TYPE_BOOLEAN);
  ASSERT_EQ(engine.CallFunction(u"undefined_name", 2), 1);
  EXPECT_EQ(engine.GetResultType(), SE_TYPE_NUMBER);
  EXPECT_EQ(engine.GetResultNumber(), 1.5);
  EXPECT_EQ(engine.CallFunction(u"fail", 1), 0);
  EXPECT_EQ(engine.GetLastErrorNumber(), 1);
  EXPECT_EQ(Top(), 0);
  ASSERT_EQ(engine.SetScriptText(u"x = 1", u"t"), 1);
  // The three earlier arguments are still queued, so 9003 are waiting when count is called.
  for (int i = 0; i < 9000; ++i) {
    engine.AddBooleanParameter(1);
  }
  EXPECT_EQ(engine.CallFunction(u"count", 1), 0);
  EXPECT_EQ(engine.GetLastErrorString(),
            u"ScriptEngine: Not enough stack space for the function and its parameters");
  EXPECT_EQ(Top(), 1);
}

TEST_F(CallTest, OutOfMemoryGivesNumberFour) {
  // Building the table and the new string needs memory on every call, so no call can succeed while
  // allocation is refused.
  Load(u"function grow(s) local t = { s } return s .. '!' end");  // a new table every call
  engine.BeginLUAFunctionCall();
  engine.AddStringParameter(u"abc");
  ASSERT_EQ(engine.CallFunction(u"grow", 1), 1);  // every name and argument now exists in the state

  // While refuse is set, the state's allocations fail; clearing it further down lets them through
  // again.
  luatest::RefusedMemory memory(engine.m_lua_state);

  // The failure reports number 4 with Lua's "not enough memory" text and keeps the result recorded
  // before the call.
  EXPECT_EQ(engine.CallFunction(u"grow", 1), 0);
  EXPECT_EQ(engine.GetLastErrorNumber(), 4);
  EXPECT_EQ(engine.GetLastErrorString(), u"not enough memory");
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(engine.GetResultString(), u"abc!") << "the results are as before the call";

  // Compiling a new chunk needs memory too, so SetScriptText fails in the same way.
  EXPECT_EQ(engine.SetScriptText(u"function brand_new() return {} end", u"t"), 0);
  EXPECT_EQ(engine.GetLastErrorNumber(), 4);
  EXPECT_EQ(engine.GetLastErrorString(), u"not enough memory");

  memory.refuse = false;
  engine.BeginLUAFunctionCall();
  engine.AddStringParameter(u"xyz");
  // The same state works again once allocations succeed.
  EXPECT_EQ(engine.CallFunction(u"grow", 1), 1);
  EXPECT_EQ(engine.GetResultString(), u"xyz!");
}
