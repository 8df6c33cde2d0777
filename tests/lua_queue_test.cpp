// The argument queue keeps its records across calls: a record handed out
// again starts from the construction values, whatever it held before, and
// every call passes exactly the arguments queued since BeginLUAFunctionCall.
#include <gtest/gtest.h>

#include <string>

#include "luascript/luascript.h"

TEST(LuaQueue, ReusedRecordsStartFromTheConstructionValues) {
  ScriptEngine engine;
  engine.AddStringParameter(u"a text too long for the string's inline buffer");
  engine.AddBooleanParameter(1);
  engine.AddNumberParameter(2.5);
  engine.BeginLUAFunctionCall();
  EXPECT_TRUE(engine.m_paramList.empty());

  // Each slot now takes another type than it held.
  engine.AddNumberParameter(4);
  engine.AddStringParameter(u"q");
  engine.AddBooleanParameter(7);
  ASSERT_EQ(engine.m_paramList.size(), 3u);
  const SE_Parameter& number = engine.m_paramList[0];
  EXPECT_EQ(number.m_paramType, SE_TYPE_NUMBER);
  EXPECT_EQ(number.m_valueNumber, 4);
  EXPECT_TRUE(number.m_valueString.empty());
  EXPECT_EQ(number.m_valueBoolean, 0);
  const SE_Parameter& text = engine.m_paramList[1];
  EXPECT_EQ(text.m_paramType, SE_TYPE_STRING);
  EXPECT_EQ(text.m_valueString, u"q");
  EXPECT_EQ(text.m_valueNumber, 0);
  EXPECT_EQ(text.m_valueBoolean, 0);
  const SE_Parameter& boolean = engine.m_paramList[2];
  EXPECT_EQ(boolean.m_paramType, SE_TYPE_BOOLEAN);
  EXPECT_EQ(boolean.m_valueBoolean, 7);
  EXPECT_EQ(boolean.m_valueNumber, 0);
  EXPECT_TRUE(boolean.m_valueString.empty());

  // Enumeration covers the queued records only, first to last.
  int seen = 0;
  for (const SE_Parameter& parameter : engine.m_paramList) {
    EXPECT_EQ(parameter.m_paramType, seen == 0   ? SE_TYPE_NUMBER
                                     : seen == 1 ? SE_TYPE_STRING
                                                 : SE_TYPE_BOOLEAN);
    ++seen;
  }
  EXPECT_EQ(seen, 3);
  engine.ShutDown();
}

TEST(LuaQueue, ShorterQueueAfterALongerOnePassesOnlyItsOwnArguments) {
  ScriptEngine engine;
  ASSERT_EQ(engine.SetScriptText(
                u"function f(...) return select('#', ...) .. ':' .. tostring((...)) end", u"t"),
            1);
  ASSERT_EQ(engine.RunScript(), 1);
  engine.BeginLUAFunctionCall();
  for (int i = 0; i < 5; ++i) {
    engine.AddStringParameter(u"long text number " +
                              std::u16string(1, static_cast<char16_t>(u'0' + i)));
  }
  ASSERT_EQ(engine.CallFunction(u"f", 1), 1);
  EXPECT_EQ(engine.GetResultString(), u"5:long text number 0");
  engine.BeginLUAFunctionCall();
  engine.AddBooleanParameter(0);
  engine.AddNumberParameter(3);
  ASSERT_EQ(engine.CallFunction(u"f", 1), 1);
  EXPECT_EQ(engine.GetResultString(), u"2:false");
  engine.BeginLUAFunctionCall();
  ASSERT_EQ(engine.CallFunction(u"f", 1), 1);
  EXPECT_EQ(engine.GetResultString(), u"0:nil");
  engine.ShutDown();
}
