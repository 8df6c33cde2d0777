// script_host: a small host program for the script engine (luascript).
//
// It registers a host function, loads script_host.lua (beside the program, or
// the path given as the first argument), calls script functions with each
// argument type, and prints the typed results and the errors.
#include <cstdio>
#include <filesystem>
#include <string>

#include "luascript/luascript.h"

namespace {

// The host keeps its own pointer to the engine for its host functions (the
// engine has no global state).
ScriptEngine* host_engine = nullptr;

// 8-bit program text to the engine's 16-bit strings, and back for printing
// (characters 0-255 printed as UTF-8).
std::u16string Widen(const std::string& text) {
  std::u16string out;
  for (unsigned char c : text) {
    out += static_cast<char16_t>(c);
  }
  return out;
}

std::string Utf8(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Host function greet(name, times): a string result. A wrong argument makes
// the check raise the interpreter's argument error.
int greet(lua_State* L) {
  const std::u16string name = host_engine->CheckString(L, 1);
  const int times = host_engine->CheckBoolean(L, 2);  // a number, truncated
  std::u16string text;
  for (int i = 0; i < times; ++i) {
    text += u"hello ";
  }
  host_engine->ReturnStringToLua(L, text + name);
  return 1;
}

void PrintResult(ScriptEngine& engine, const char* call, int ok) {
  if (!ok) {
    std::printf("%-28s error %d: %s\n", call, engine.GetLastErrorNumber(),
                Utf8(engine.GetLastErrorString()).c_str());
    return;
  }
  switch (engine.GetResultType()) {
    case SE_TYPE_NUMBER: std::printf("%-28s number %g\n", call, engine.GetResultNumber()); break;
    case SE_TYPE_STRING:
      std::printf("%-28s string \"%s\"\n", call, Utf8(engine.GetResultString()).c_str());
      break;
    case SE_TYPE_BOOLEAN:
      std::printf("%-28s boolean %s\n", call, engine.GetResultBoolean() ? "true" : "false");
      break;
    default: std::printf("%-28s no result\n", call); break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  luascript_init();

  const std::filesystem::path script =
      argc > 1 ? std::filesystem::path(argv[1])
               : std::filesystem::path(argv[0]).parent_path() / "script_host.lua";

  // 1. Construct the engine.
  ScriptEngine engine;
  host_engine = &engine;
  if (!engine.Started()) {
    std::printf("the interpreter did not start\n");
    return 1;
  }
  // 2. Register the host functions.
  engine.AddFunction(greet, u"greet");
  // 3. Load the script.
  if (!engine.RunScriptFile(Widen(script.string()))) {
    std::printf("cannot load %s: error %d: %s\n", script.string().c_str(),
                engine.GetLastErrorNumber(), Utf8(engine.GetLastErrorString()).c_str());
    engine.ShutDown();
    return 1;
  }

  // 4. Calls: BeginLUAFunctionCall, the arguments in order, CallFunction.
  engine.BeginLUAFunctionCall();
  engine.AddStringParameter(u"pilot");
  PrintResult(engine, "welcome(\"pilot\")", engine.CallFunction(u"welcome", 1));

  engine.BeginLUAFunctionCall();
  engine.AddNumberParameter(40);
  engine.AddNumberParameter(2.5);
  PrintResult(engine, "add(40, 2.5)", engine.CallFunction(u"add", 1));

  engine.BeginLUAFunctionCall();
  engine.AddStringParameter(u"voidgate");
  PrintResult(engine, "shout(\"voidgate\")", engine.CallFunction(u"shout", 1));

  engine.BeginLUAFunctionCall();
  engine.AddBooleanParameter(1);
  PrintResult(engine, "negate(true)", engine.CallFunction(u"negate", 1));

  engine.BeginLUAFunctionCall();
  engine.AddNumberParameter(1.5);
  engine.AddStringParameter(u"caf\u00e9");
  engine.AddBooleanParameter(0);
  PrintResult(engine, "describe(1.5, \"caf\u00e9\", false)", engine.CallFunction(u"describe", 1));

  engine.BeginLUAFunctionCall();
  PrintResult(engine, "nothing()", engine.CallFunction(u"nothing", 1));

  // Errors: a script error, an argument error raised in the host function,
  // a function that does not exist, text that does not compile, a missing file.
  engine.BeginLUAFunctionCall();
  PrintResult(engine, "fails()", engine.CallFunction(u"fails", 1));
  PrintResult(engine, "misuse()", engine.CallFunction(u"misuse", 1));
  PrintResult(engine, "missing()", engine.CallFunction(u"missing", 1));
  PrintResult(engine, "SetScriptText(\"x = = 1\")", engine.SetScriptText(u"x = = 1", u"bad"));
  PrintResult(engine, "RunScriptFile(\"nowhere.lua\")", engine.RunScriptFile(u"nowhere.lua"));

  // Script text instead of a file: compile, then run.
  engine.BeginLUAFunctionCall();
  if (engine.SetScriptText(u"function twice(n) return 2 * n end", u"inline") &&
      engine.RunScript()) {
    engine.AddNumberParameter(21);
    PrintResult(engine, "twice(21)", engine.CallFunction(u"twice", 1));
  }

  // 6. Shut the interpreter down before the engine goes.
  engine.ShutDown();
  host_engine = nullptr;
  return 0;
}
