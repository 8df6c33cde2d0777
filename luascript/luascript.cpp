// luascript: the script engine on Debian's C++ build of Lua 5.1.
// See luascript.h for the interface and the decisions on the points that the
// engine decides for itself.

#include "luascript/luascript.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

// Not wrapped in extern "C": the headers declare their API extern "C" under
// C++ themselves, and the library is built as C++ (errors are exceptions).
#include <lauxlib.h>
#include <lualib.h>

namespace {

const char16_t kNotStarted[] = u"ScriptEngine: Engine is not started";
const char16_t kNoScriptText[] = u"ScriptEngine: No script text to execute";
const char16_t kNoStackRoom[] =
    u"ScriptEngine: Not enough stack space for the function and its parameters";
const char16_t kScriptRunning[] =
    u"ScriptEngine: Cannot reset or shut down while a script is running";
// The interpreter's own message for memory running out.
const char kNoMemory[] = "not enough memory";
constexpr int kErrorMemory = 4;

// Registry keys: the addresses of these constants (light userdata). They hold
// no state; everything the engine keeps lives in the engine or its state.
const char kCallKey = 'c';     // the protected-call helper (a C function)
const char kCompileKey = 'k';  // the compile helper (a C function)
const char kWaitingKey = 'q';  // the chunks that wait for RunScript: a set with weak keys
const char kResumeKey = 'r';   // coroutine.resume's C function (light userdata)
const char kWrapKey = 'w';     // the C function of the functions that coroutine.wrap makes

// Each 16-bit character reduced to its low 8 bits.
void LowBytes(const char16_t* in, std::size_t size, char* out) {
  for (std::size_t i = 0; i < size; ++i) {
    out[i] = static_cast<char>(static_cast<unsigned char>(in[i] & 0xFF));
  }
}

// Copies interpreter text into a 16-bit string: each byte up to the first
// zero byte becomes the character with that code; no text gives the empty
// string. False, with `out` unchanged, when the C++ heap is exhausted.
bool CopyOut(const char* text, std::u16string& out) noexcept {
  const std::size_t length = text == nullptr ? 0 : std::strlen(text);
  try {
    out.resize(length);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (std::size_t i = 0; i < length; ++i) {
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
  }
  return true;
}

bool CopyText(const std::u16string& text, std::u16string& out) noexcept {
  try {
    out = text;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Lua 5.1 numbers its failures differently from Lua 5.0, whose numbers this
// engine's interface keeps: the engine records Lua 5.0's numbers. 5.1 LUA_ERRRUN (2) -> 1,
// LUA_ERRFILE (6) -> 2, LUA_ERRSYNTAX, LUA_ERRMEM and LUA_ERRERR (3, 4, 5)
// unchanged. Anything else (the C++ build gives -1 when a host function lets
// a C++ exception of its own escape) is an error while running: 1.
int Lua50Status(int status) {
  switch (status) {
    case LUA_ERRRUN: return 1;
    case LUA_ERRFILE: return 2;
    case LUA_ERRSYNTAX:
    case LUA_ERRMEM:
    case LUA_ERRERR: return status;
    default: return 1;
  }
}

// Pushes a 16-bit text as the interpreter reads a zero-terminated copy of it:
// each character reduced to its low 8 bits, ending at the first zero byte.
// A long text is converted in a block that the interpreter allocates, so
// memory running out raises the interpreter's own memory error: call it under
// protection (or in a host function), with room for two values.
// Copies the low bytes of a text, as the interpreter reads a zero-terminated
// copy of it (up to the first character whose low 8 bits are 0), into a
// buffer of `capacity` bytes. Returns the length read, or `capacity` when the
// text does not fit, leaving the buffer's contents unspecified.
std::size_t ReadInto(const std::u16string& text, char* out, std::size_t capacity) {
  const std::size_t size = text.size() < capacity ? text.size() : capacity;
  for (std::size_t i = 0; i < size; ++i) {
    const char byte = static_cast<char>(static_cast<unsigned char>(text[i] & 0xFF));
    if (byte == '\0') {
      return i;
    }
    out[i] = byte;
  }
  return size;
}

// Pushes a text as the interpreter reads a zero-terminated copy of it. A
// long text is converted in a block that the interpreter allocates, so memory
// running out raises the interpreter's own memory error: call it under
// protection (or in a host function), with room for two values.
void PushText(lua_State* L, const std::u16string& text) {
  char local[128];
  const std::size_t length = ReadInto(text, local, sizeof(local));
  if (length < sizeof(local)) {
    lua_pushlstring(L, local, length);
    return;
  }
  std::size_t full = sizeof(local);
  while (full < text.size() && (text[full] & 0xFF) != 0) {
    ++full;
  }
  char* block = static_cast<char*>(lua_newuserdata(L, full));
  LowBytes(text.data(), full, block);
  lua_pushlstring(L, block, full);
  lua_replace(L, -2);  // the block becomes garbage
}

// Step 2 of CallFunction, lua_getglobal as Lua 5.0 defines it: the name's
// lookup by lua_gettable on the globals (metamethods apply). lua_getfield
// does the same for a short name without pushing it first.
void PushGlobal(lua_State* L, const std::u16string& name) {
  char local[128];
  const std::size_t length = ReadInto(name, local, sizeof(local));
  if (length < sizeof(local)) {
    local[length] = '\0';
    lua_getfield(L, LUA_GLOBALSINDEX, local);
    return;
  }
  PushText(L, name);
  lua_gettable(L, LUA_GLOBALSINDEX);
}

// Step 3 of CallFunction: the queued arguments from first to last.
void PushArguments(lua_State* L, const SE_ParameterList& params) {
  for (const SE_Parameter& parameter : params) {
    switch (parameter.m_paramType) {
      case SE_TYPE_NUMBER: lua_pushnumber(L, parameter.m_valueNumber); break;
      case SE_TYPE_STRING: PushText(L, parameter.m_valueString); break;
      case SE_TYPE_BOOLEAN: lua_pushboolean(L, parameter.m_valueBoolean); break;
      default:
        // Only the Add...Parameter operations fill the queue, so this
        // cannot happen; keep the count of arguments right anyway.
        lua_pushnil(L);
        break;
    }
  }
}

// The protected helpers below receive their request as a light userdata, the
// one argument of lua_cpcall or of the registered call helper.
template <typename Request>
Request& RequestOf(lua_State* L) {
  return *static_cast<Request*>(lua_touserdata(L, 1));
}

struct CallRequest {
  const SE_ParameterList* params;
  const std::u16string* name;
  int nresults;
  bool noRoom;
};

// The queue, taken out of the engine for one call: what the call sends is
// fixed before the first push. A host function that runs during the call (a
// finalizer or __index during the pushes and the lookup, or one that the
// script calls) finds an empty queue of its own in the engine; the host's
// queue is given back when the call ends, and the other is dropped.
class TakenQueue {
 public:
  explicit TakenQueue(SE_ParameterList& queue) : queue_(queue) { queue_.swap(taken_); }
  ~TakenQueue() { queue_.swap(taken_); }
  TakenQueue(const TakenQueue&) = delete;
  TakenQueue& operator=(const TakenQueue&) = delete;
  const SE_ParameterList& list() const { return taken_; }

 private:
  SE_ParameterList& queue_;
  SE_ParameterList taken_;
};

// CallFunction's steps 2 and 3, after making room: the global's lookup and
// the arguments. Room: the function and its arguments, or the results, and
// one more for the block that converts a long text. Without it, sets noRoom
// and pushes nothing.
void PushCall(lua_State* L, CallRequest& request) {
  const std::size_t nargs = request.params->size();
  const std::size_t nresults =
      request.nresults > 0 ? static_cast<std::size_t>(request.nresults) : 0;
  const std::size_t room = 2 + (nargs > nresults ? nargs : nresults);
  if (room > LUAI_MAXCSTACK || !lua_checkstack(L, static_cast<int>(room))) {
    request.noRoom = true;
    return;
  }
  PushGlobal(L, *request.name);
  PushArguments(L, *request.params);
}

// CallFunction's steps 2 to 4 inside a protected call of their own, for a
// call made while a script runs. Returns the function's results.
int ProtectedCall(lua_State* L) {
  CallRequest& request = RequestOf<CallRequest>(L);
  PushCall(L, request);
  if (request.noRoom) {
    return 0;
  }
  lua_call(L, static_cast<int>(request.params->size()), request.nresults);
  return lua_gettop(L) - 1;
}

// Thrown by the engine's panic function; carries the failure's status.
struct UnprotectedError {
  int status;
};

int ThrowOnPanic(lua_State* L) { throw UnprotectedError{lua_status(L)}; }

// Runs `work` on the state at the host's own level, where no protected call
// is in progress, and returns 0, or the Lua status of an error raised in it
// with the stack reset to the error's message alone.
//
// Pushing can raise: memory can run out, and a garbage-collection step can
// run a script's finalizer, which can raise an error. Outside a protected
// call Lua would then call its panic function and end the process. Lua
// resets its stack before it calls that function and lets the function avoid
// the exit by never returning: the engine's throws, for the duration of
// `work` only. This costs nothing unless an error happens, where a protected
// call of a helper would cost a call frame on every CallFunction.
template <typename Work>
int AtHostLevel(lua_State* L, Work work) {
  const lua_CFunction previous = lua_atpanic(L, ThrowOnPanic);
  int status = 0;
  try {
    work();
  } catch (const UnprotectedError& error) {
    status = error.status;
  } catch (...) {
    // A host function that a finalizer called let an exception of its
    // own escape, and Lua's stack still holds the frames that it left.
    // Raising an error from here makes Lua reset the stack as above;
    // the failure is recorded with an empty message, as Lua records
    // such an exception in a protected call.
    lua_pushnil(L);
    try {
      lua_error(L);
    } catch (const UnprotectedError& error) {
      status = error.status;
    }
  }
  lua_atpanic(L, previous);
  return status;
}

// A compile or load whose own status must survive the protected call: the
// helper raises the failure's message and keeps the status here.
struct LoadRequest {
  const std::u16string* text;
  int status;
};

// Compiles the text with luaL_loadbuffer (length: the text's characters;
// chunk name: the same copy read up to its first zero byte), puts the chunk
// in the set of waiting chunks and returns it. The chunk comes back as the
// call's result, on the caller's own stack: Lua runs a collection step as
// the helper returns, and a finalizer can compile in between.
int ProtectedCompile(lua_State* L) {
  LoadRequest& request = RequestOf<LoadRequest>(L);
  const std::size_t size = request.text->size();
  char* copy = static_cast<char*>(lua_newuserdata(L, size + 1));
  LowBytes(request.text->data(), size, copy);
  copy[size] = '\0';
  const int status = luaL_loadbuffer(L, copy, size, copy);
  if (status != 0) {
    request.status = Lua50Status(status);
    return lua_error(L);
  }
  lua_pushlightuserdata(L, const_cast<char*>(&kWaitingKey));
  lua_rawget(L, LUA_REGISTRYINDEX);
  lua_pushvalue(L, -2);
  lua_pushboolean(L, 1);
  lua_rawset(L, -3);
  lua_pop(L, 1);
  return 1;
}

// Loads the file at the path (read up to its first zero byte) and runs it
// with no arguments; its return values are dropped.
int ProtectedRunFile(lua_State* L) {
  LoadRequest& request = RequestOf<LoadRequest>(L);
  PushText(L, *request.text);
  const int status = luaL_loadfile(L, lua_tostring(L, -1));
  if (status == 0) {
    lua_call(L, 0, 0);
    return 0;
  }
  if (status == LUA_ERRFILE && lua_isstring(L, -1)) {
    // Lua 5.1 says "cannot open <path>: ..." (or "reopen"); the engine, as
    // Lua 5.0 did, says "cannot read <path>: <reason>" for every case.
    const char* message = lua_tostring(L, -1);
    const char* rest = nullptr;
    if (std::strncmp(message, "cannot open ", 12) == 0) {
      rest = message + 12;
    } else if (std::strncmp(message, "cannot reopen ", 14) == 0) {
      rest = message + 14;
    }
    if (rest != nullptr) {
      lua_pushfstring(L, "cannot read %s", rest);
    }
  }
  request.status = Lua50Status(status);
  return lua_error(L);
}

struct RegisterRequest {
  const std::u16string* name;
  lua_CFunction func;
};

int ProtectedRegister(lua_State* L) {
  RegisterRequest& request = RequestOf<RegisterRequest>(L);
  PushText(L, *request.name);
  lua_pushcfunction(L, request.func);
  lua_settable(L, LUA_GLOBALSINDEX);
  return 0;
}

// Runs inside lua_cpcall from Reset: opens the five libraries through Lua
// (Lua 5.1 requires it; luaopen_io called directly panics), in the documented
// order. Each opener is called with no results, so nothing stays pushed.
// Then the engine's entries in the registry, which scripts cannot reach (no
// debug library): the call and compile helpers, and the set of waiting
// chunks. The set's keys are weak: a chunk whose frame ended without
// RunScript goes with the garbage.
int SetUpState(lua_State* L) {
  static const luaL_Reg kLibraries[] = {
      {"", luaopen_base},
      {LUA_TABLIBNAME, luaopen_table},
      {LUA_IOLIBNAME, luaopen_io},
      {LUA_STRLIBNAME, luaopen_string},
      {LUA_MATHLIBNAME, luaopen_math},
  };
  for (const luaL_Reg& library : kLibraries) {
    lua_pushcfunction(L, library.func);
    lua_pushstring(L, library.name);
    lua_call(L, 1, 0);
  }
  lua_pushlightuserdata(L, const_cast<char*>(&kCallKey));
  lua_pushcfunction(L, ProtectedCall);
  lua_rawset(L, LUA_REGISTRYINDEX);
  lua_pushlightuserdata(L, const_cast<char*>(&kCompileKey));
  lua_pushcfunction(L, ProtectedCompile);
  lua_rawset(L, LUA_REGISTRYINDEX);
  lua_pushlightuserdata(L, const_cast<char*>(&kWaitingKey));
  lua_newtable(L);
  lua_newtable(L);
  lua_pushliteral(L, "k");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
  // The two C functions that run a coroutine, taken now, before a script
  // can replace the library's entries.
  lua_getfield(L, LUA_GLOBALSINDEX, LUA_COLIBNAME);
  lua_pushlightuserdata(L, const_cast<char*>(&kResumeKey));
  lua_getfield(L, -2, "resume");
  lua_pushlightuserdata(L, reinterpret_cast<void*>(lua_tocfunction(L, -1)));
  lua_replace(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
  lua_pushlightuserdata(L, const_cast<char*>(&kWrapKey));
  lua_getfield(L, -2, "wrap");
  if (luaL_loadstring(L, "") != 0) {
    return lua_error(L);
  }
  lua_call(L, 1, 1);
  lua_pushlightuserdata(L, reinterpret_cast<void*>(lua_tocfunction(L, -1)));
  lua_replace(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
  lua_settop(L, 0);
  return 0;
}

// The light userdata that the registry holds under `key`.
void* Registered(lua_State* L, const char* key) {
  lua_pushlightuserdata(L, const_cast<char*>(key));
  lua_rawget(L, LUA_REGISTRYINDEX);
  void* value = lua_touserdata(L, -1);
  lua_pop(L, 1);
  return value;
}

}  // namespace

int luascript_init() {
  // The module's only static: its initialisation flag.
  static bool initialised = false;
  if (initialised) {
    return 0;
  }
  initialised = true;
  return 1;
}

ScriptEngine::ScriptEngine() { Reset(); }

ScriptEngine::~ScriptEngine() = default;

void ScriptEngine::Reset() {
  if (ScriptRunning()) {
    SetOwnError(kScriptRunning);
    return;
  }
  CloseState();
  lua_State* L = lua_open();
  if (L == nullptr) {
    return;
  }
  if (lua_cpcall(L, SetUpState, nullptr) != 0) {
    // The libraries could not all be opened (memory ran out): no state.
    lua_close(L);
    return;
  }
  m_lua_state = L;
  m_started = 1;
}

void ScriptEngine::ReturnStringToLua(lua_State* lua_state, const std::u16string& value) {
  if (!m_started) {
    return;
  }
  std::u16string copy;
  const std::u16string* const text = Steady(value, copy);
  if (text == nullptr) {
    throw std::bad_alloc();  // the host function's to handle, as any copy of text
  }
  luaL_checkstack(lua_state, 2, "too many results");
  PushText(lua_state, *text);
}

void ScriptEngine::ReturnNumberToLua(lua_State* lua_state, double value) {
  if (!m_started) {
    return;
  }
  luaL_checkstack(lua_state, 1, "too many results");
  lua_pushnumber(lua_state, value);
}

void ScriptEngine::ReturnBooleanToLua(lua_State* lua_state, int value) {
  if (!m_started) {
    return;
  }
  luaL_checkstack(lua_state, 1, "too many results");
  lua_pushboolean(lua_state, value);
}

void ScriptEngine::AddFunction(lua_CFunction func, const std::u16string& name) {
  if (!m_started || func == nullptr) {
    return;  // a null function is refused: Lua would call address 0
  }
  std::u16string copy;
  const std::u16string* const text = Steady(name, copy);
  if (text == nullptr) {
    return;  // AddFunction reports nothing.
  }
  RegisterRequest request{text, func};
  if (lua_cpcall(m_lua_state, ProtectedRegister, &request) != 0) {
    lua_pop(m_lua_state, 1);  // AddFunction reports nothing.
  }
}

std::u16string ScriptEngine::CheckString(lua_State* lua_state, int index) {
  std::u16string out;
  if (!CopyOut(luaL_checklstring(lua_state, index, nullptr), out)) {
    throw std::bad_alloc();  // the host function's to handle, as any copy of text
  }
  return out;
}

double ScriptEngine::CheckNumber(lua_State* lua_state, int index) {
  return luaL_checknumber(lua_state, index);
}

int ScriptEngine::CheckBoolean(lua_State* lua_state, int index) {
  const double number = luaL_checknumber(lua_state, index);
  if (std::isnan(number)) {
    return 0;
  }
  const double whole = std::trunc(number);
  if (whole >= static_cast<double>(INT_MAX)) {
    return INT_MAX;
  }
  if (whole <= static_cast<double>(INT_MIN)) {
    return INT_MIN;
  }
  return static_cast<int>(whole);
}

int ScriptEngine::CallFunction(const std::u16string& functionName, int wantResult) {
  if (wantResult < 0) {
    wantResult = LUA_MULTRET;
  }
  lua_State* const L = StartedState();
  if (L == nullptr) {
    return 0;
  }
  if (OwnsText(functionName)) {
    std::u16string copy;
    if (!CopyText(functionName, copy)) {
      RecordOutOfMemory();
      return 0;
    }
    return ScriptEngine::CallFunction(copy, wantResult);
  }
  const TakenQueue queue(m_paramList);
  const int nargs = static_cast<int>(queue.list().size());
  // Every wantResult but LUA_MULTRET leaves exactly that many results; only
  // LUA_MULTRET needs to know where the results begin.
  const int base = wantResult == LUA_MULTRET ? lua_gettop(L) : 0;
  CallRequest request{&queue.list(), &functionName, wantResult, false};
  int status = 0;
  if (ScriptRunning()) {
    // Called back from a host function: an error in the pushes would
    // unwind into the protected call in progress instead of failing this
    // call, so they run inside a protected call of their own. Outside
    // it the engine pushes the helper and the request, neither of which
    // allocates.
    lua_pushlightuserdata(L, const_cast<char*>(&kCallKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, &request);
    // The helper asks the function for wantResult results itself; taking
    // them all here means Lua pads nothing outside the room it made.
    status = lua_pcall(L, 1, LUA_MULTRET, 0);
  } else {
    status = AtHostLevel(L, [L, &request] { PushCall(L, request); });
    if (status == 0 && !request.noRoom) {
      status = lua_pcall(L, nargs, wantResult, 0);
    }
  }
  if (status != 0) {
    ProcessError(Lua50Status(status));
    return 0;
  }
  if (request.noRoom) {
    SetOwnError(kNoStackRoom);  // nothing was pushed
    return 0;
  }
  const int results = wantResult == LUA_MULTRET ? lua_gettop(L) - base : wantResult;
  if (results > 0 && !TypeResult()) {
    RecordOutOfMemory();
    EmptyStack(results);
    return 0;
  }
  lua_pop(L, results);  // every result goes: the stack stays bounded
  return 1;
}

// Step 5 of CallFunction: types the last result; the first test that holds
// decides. False when the C++ heap cannot hold the string result; the
// result fields are then as they were.
bool ScriptEngine::TypeResult() {
  lua_State* const L = m_lua_state;
  if (lua_isnumber(L, -1)) {
    m_resultType = SE_TYPE_NUMBER;
    m_resultNumber = lua_tonumber(L, -1);
  } else if (lua_isboolean(L, -1)) {
    m_resultType = SE_TYPE_BOOLEAN;
    m_resultBoolean = lua_toboolean(L, -1);
  } else if (lua_isstring(L, -1)) {
    if (!CopyOut(lua_tostring(L, -1), m_resultString)) {
      return false;
    }
    m_resultType = SE_TYPE_STRING;
  }
  // Else nil, a table, a function, userdata or a thread: nothing recorded.
  return true;
}

void ScriptEngine::ProcessError(int errorCode) {
  lua_State* L = m_lua_state;
  const char* message = nullptr;
  char number[LUAI_MAXNUMBER2STR];
  if (L != nullptr && lua_gettop(L) > 0) {
    if (lua_type(L, -1) == LUA_TNUMBER) {
      // lua_tostring would turn the number into text in place, which
      // allocates and can raise outside any protected call.
      std::snprintf(number, sizeof(number), LUA_NUMBER_FMT, lua_tonumber(L, -1));
      message = number;
    } else {
      message = lua_tostring(L, -1);  // null unless text
    }
  }
  if (CopyOut(message, m_lastErrorString)) {
    m_lastErrorNumber = errorCode;
  } else {
    RecordOutOfMemory();
  }
  EmptyStack(1);
}

int ScriptEngine::SetScriptText(const std::u16string& scriptText,
                                const std::u16string& scriptName) {
  (void)scriptName;  // accepted and not used
  std::u16string copy;
  const std::u16string* const text = Steady(scriptText, copy);
  m_source.clear();
  lua_State* const L = StartedState();
  if (L == nullptr) {
    return 0;
  }
  if (text == nullptr) {
    RecordOutOfMemory();
    return 0;
  }
  if (ChunkWaits()) {
    ForgetChunk();
    lua_pop(L, 1);  // a chunk that was never run is replaced
  }
  const int status = Compile(*text);
  if (status != 0) {
    ProcessError(status);
    return 0;
  }
  if (!CopyText(*text, m_source)) {
    RecordOutOfMemory();
    EmptyStack(1);  // the chunk
    return 0;
  }
  return 1;
}

int ScriptEngine::RunScriptFile(const std::u16string& scriptFile) {
  lua_State* const L = StartedState();
  if (L == nullptr) {
    return 0;
  }
  std::u16string copy;
  const std::u16string* const path = Steady(scriptFile, copy);
  if (path == nullptr) {
    RecordOutOfMemory();
    return 0;
  }
  LoadRequest request{path, 0};
  const int status = lua_cpcall(L, ProtectedRunFile, &request);
  if (status != 0) {
    ProcessError(request.status != 0 ? request.status : Lua50Status(status));
    return 0;
  }
  return 1;
}

int ScriptEngine::RunScript() {
  // Not started comes first, then no script text.
  if (m_started && m_source.empty()) {
    SetOwnError(kNoScriptText);
    return 0;
  }
  lua_State* const L = StartedState();
  if (L == nullptr) {
    return 0;
  }
  if (!ChunkWaits()) {
    // No chunk waits at this level: it was run, it ended with Reset or a
    // failure, or it waits at another level (a host function's RunScript
    // while the host's chunk waits). Compile m_source again, exactly as
    // SetScriptText did, from a copy: a host function that a finalizer runs
    // during the compile may set another text.
    std::u16string source;
    if (!CopyText(m_source, source)) {
      RecordOutOfMemory();
      return 0;
    }
    const int status = Compile(source);
    if (status != 0) {
      ProcessError(status);
      return 0;
    }
  }
  ForgetChunk();
  const int status = lua_pcall(L, 0, 0, 0);
  if (status != 0) {
    ProcessError(Lua50Status(status));
    return 0;
  }
  return 1;
}

std::u16string ScriptEngine::GetLastErrorString() const { return m_lastErrorString; }

int ScriptEngine::GetLastErrorNumber() const { return m_lastErrorNumber; }

void ScriptEngine::ShutDown() {
  if (ScriptRunning()) {
    SetOwnError(kScriptRunning);
    return;
  }
  CloseState();
}

int ScriptEngine::Started() const { return m_started; }

void ScriptEngine::SetOwnError(const char16_t* message) {
  m_lastErrorNumber = 0;
  try {
    m_lastErrorString = message;
  } catch (const std::bad_alloc&) {
    m_lastErrorString.clear();
  }
}

// Memory ran out in the engine's own copies of text: recorded as the
// interpreter records its own (number 4, "not enough memory"); the message
// stays empty when even it cannot be stored.
void ScriptEngine::RecordOutOfMemory() {
  if (!CopyOut(kNoMemory, m_lastErrorString)) {
    m_lastErrorString.clear();
  }
  m_lastErrorNumber = kErrorMemory;
}

// A failure empties the stack: at the host's level the host's whole stack,
// in a host function running on the main thread that function's frame. But
// when a host function runs inside a coroutine, the main thread's current
// frame is that of coroutine.resume (or of a function that coroutine.wrap
// made), and its values may be all that keeps the running coroutine alive:
// there the failure removes only the `pushed` values that it left on top.
void ScriptEngine::EmptyStack(int pushed) {
  lua_State* const L = m_lua_state;
  if (L == nullptr) {
    return;
  }
  if (!InsideACoroutine()) {
    lua_settop(L, 0);
    return;
  }
  const int keep = lua_gettop(L) - pushed;
  lua_settop(L, keep > 0 ? keep : 0);
}

// True when the function running on the main thread is one of the two that
// run a coroutine: a host function that calls the engine runs inside it.
bool ScriptEngine::InsideACoroutine() {
  lua_State* const L = m_lua_state;
  lua_Debug running;
  if (lua_getstack(L, 0, &running) == 0) {
    return false;
  }
  lua_getinfo(L, "f", &running);
  void* const function = reinterpret_cast<void*>(lua_tocfunction(L, -1));
  lua_pop(L, 1);
  return function != nullptr &&
         (function == Registered(L, &kResumeKey) || function == Registered(L, &kWrapKey));
}

// The state, for one of the four operations that can fail; null, with the
// engine's own message recorded, when the engine is not started.
lua_State* ScriptEngine::StartedState() {
  if (!m_started) {
    SetOwnError(kNotStarted);
    return nullptr;
  }
  return m_lua_state;
}

// Compiles text under protection, the conversion included. On success (0)
// the chunk is on top of the stack and in the set of waiting chunks;
// otherwise the failure's number, with its message on top of the stack.
int ScriptEngine::Compile(const std::u16string& text) {
  lua_State* const L = m_lua_state;
  LoadRequest request{&text, 0};
  // Neither push allocates, so both are safe outside protection.
  lua_pushlightuserdata(L, const_cast<char*>(&kCompileKey));
  lua_rawget(L, LUA_REGISTRYINDEX);
  lua_pushlightuserdata(L, &request);
  const int status = lua_pcall(L, 1, 1, 0);
  if (status != 0) {
    return request.status != 0 ? request.status : Lua50Status(status);
  }
  return 0;
}

// True while any function runs on the state: a script or a host function
// (through any engine operation, a coroutine or a finalizer), so the state
// must not be closed.
bool ScriptEngine::ScriptRunning() const {
  lua_Debug running;
  return m_lua_state != nullptr && lua_getstack(m_lua_state, 0, &running) == 1;
}

void ScriptEngine::CloseState() {
  if (m_lua_state != nullptr) {
    lua_close(m_lua_state);
    m_lua_state = nullptr;
  }
  m_started = 0;
}

// True when the value on top of the stack (of the running host function's
// frame, or the host's level) is a chunk that SetScriptText compiled and
// that has not run yet. Each level has its own: a host function's
// SetScriptText or RunScript never takes the chunk that waits below it.
bool ScriptEngine::ChunkWaits() {
  lua_State* L = m_lua_state;
  if (lua_gettop(L) < 1 || !lua_isfunction(L, -1)) {
    return false;
  }
  lua_pushlightuserdata(L, const_cast<char*>(&kWaitingKey));
  lua_rawget(L, LUA_REGISTRYINDEX);
  lua_pushvalue(L, -2);
  lua_rawget(L, -2);
  const bool waits = lua_toboolean(L, -1) != 0;
  lua_pop(L, 2);
  return waits;
}

// Takes the waiting chunk on top of the stack out of the set. Removing a key
// that the set holds never allocates.
void ScriptEngine::ForgetChunk() {
  lua_State* L = m_lua_state;
  lua_pushlightuserdata(L, const_cast<char*>(&kWaitingKey));
  lua_rawget(L, LUA_REGISTRYINDEX);
  lua_pushvalue(L, -2);
  lua_pushnil(L);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

// The text that an operation reads: `text` itself, or a copy in `copy` when
// `text` is one of the engine's own texts. Those can change while the
// operation runs: a failure sets the last error, and a host function that a
// finalizer or a metamethod runs meanwhile can begin a call, queue, call or
// compile. Null when the copy cannot be made.
const std::u16string* ScriptEngine::Steady(const std::u16string& text,
                                           std::u16string& copy) const noexcept {
  if (!OwnsText(text)) {
    return &text;
  }
  return CopyText(text, copy) ? &copy : nullptr;
}
