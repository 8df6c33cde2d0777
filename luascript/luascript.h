// luascript: the script engine.
//
// One ScriptEngine owns one Lua interpreter state with the base, table, io,
// string and math libraries. A host program registers host functions that
// scripts call, compiles and runs script text or a script file, calls global
// script functions with queued number, string and boolean arguments
// (SE_Parameter records), reads the typed result, and reads the last error as
// a message and a number.
//
// The interpreter is Debian's C++ build of Lua 5.1 (pkg-config lua5.1-c++):
// an error raised inside a host function (an argument check that refuses its
// argument) is a C++ exception, so the destructors of the host function's
// locals run. The engine's interface follows Lua 5.0; where 5.1 differs, the
// engine makes up for it: the five libraries are opened through Lua (5.1
// requires it), error numbers are 5.0's (below), and a script file that cannot
// be opened or read fails with number 2 and "cannot read <path>: <the
// system's reason>". Every other interpreter message is Lua 5.1's own.
//
// Error numbers (GetLastErrorNumber) are Lua 5.0's
// status codes: 0 the engine's own message ("ScriptEngine: Engine is not
// started", "ScriptEngine: No script text to execute", and the stack-room
// message below), 1 an error while running, 2 a script file that cannot be
// opened or read, 3 a syntax error, 4 out of memory ("not enough memory"),
// 5 an error in error handling. Lua 5.1 numbers these differently (its
// lua.h has LUA_ERRRUN 2 and LUA_ERRFILE 6): the engine translates, so do not
// compare the numbers with lua.h's LUA_ERR constants.
//
// Strings are 16-bit strings (std::u16string). Into the interpreter each
// character is reduced to its low 8 bits, and where the interpreter reads
// zero-terminated text (a global name, a file path, a string argument) a
// character whose low 8 bits are 0 ends the text. Out of the interpreter each
// byte, up to the first zero byte, becomes the character with that code.
//
// Host protocol:
//   1. construct the engine (Started() tells whether the interpreter opened);
//   2. AddFunction for each host function;
//   3. RunScriptFile(path), or SetScriptText(text, name) then RunScript();
//   4. per call: BeginLUAFunctionCall, Add...Parameter in argument order,
//      CallFunction(name, 1 or 0), then GetResultType and the matching
//      GetResult... on 1, or GetLastErrorString/GetLastErrorNumber on 0;
//   5. Reset to start again with a fresh interpreter;
//   6. ShutDown before the engine is destroyed (the destructor does not close
//      the interpreter state).
//
// The engine takes no locks: one thread at a time per engine. Host functions
// run on the calling thread, inside the operation whose script calls them.
// A host function should not let a C++ exception of its own escape into Lua:
// Lua swallows it, and the operation in progress fails with number 1 and an
// empty message. Nor may it catch Lua's errors: in this build they are C++
// exceptions of Lua's own type, and a `catch (...)` that does not rethrow
// leaves Lua's record of the failure behind (the script runs on, and the
// operation in progress then fails with number 1 and a stray value as its
// message; an error raised deeper than the host function leaves the state
// corrupt). Catch only the host's own exception types, or rethrow with
// `throw;` (docs/luascript.md shows the pattern).
//
// Hostile scripts. Nothing a script does through the engine ends the host
// process or corrupts it, within the limits of the interpreter itself below:
// an error raised anywhere, a finalizer (__gc) that raises an error while
// the engine pushes arguments, memory running out at any step, all come back
// from the operation in progress as 0 with the last error (number 4 and
// "not enough memory" for memory). No exception of the engine's own leaves
// the four operations, AddFunction, Reset or ShutDown. The operations that
// copy text into C++ strings for the host (the getters, the Add...Parameter
// operations, CheckString, and ReturnStringToLua given one of the engine's
// own texts, which it copies) throw std::bad_alloc, as any copy of a
// std::u16string does, when the C++ heap is exhausted.
//
// The interpreter's own limits, which the engine cannot mend: Lua 5.1's
// pattern matcher recurses without a limit, so a pathological pattern
// (string.find(s, string.rep("a?", 200000) .. "b")) overflows the C stack
// and ends the process, pcall or not; scripts have the io library
// (io.open, io.popen) and can load precompiled bytecode (loadstring), which
// Lua 5.1 does not verify. The engine is no sandbox: run only scripts that
// the host trusts with its process.
//
// Decisions on the points where the engine had a choice:
//
// * Room on the stack. CallFunction asks the interpreter (lua_checkstack) for
//   room for the function, every queued argument and the results it asks
//   for. Lua 5.1 lets one frame hold at most 8000 values (LUAI_MAXCSTACK; 5.0
//   allowed 2048). When the interpreter cannot give the room, CallFunction
//   returns 0 with the engine's own message
//   "ScriptEngine: Not enough stack space for the function and its parameters"
//   and number 0; nothing is left pushed, and the queue and the result fields
//   are as they were.
//
// * Values left on the stack. Every level of the stack (the host's, and the
//   frame of each running host function that calls the engine) holds at
//   most one value that the engine left: the compiled chunk that waits for
//   RunScript at that level. CallFunction removes everything the call left
//   (the untyped last result, the results below it, and everything when
//   wantResult is LUA_MULTRET); RunScriptFile removes the file's return
//   values; the library openers leave nothing; a SetScriptText first removes
//   the chunk that still waits on top of its own level. So the stack stays
//   bounded whatever the order of the operations, as long as the waiting
//   chunk is on top of its level when the next SetScriptText comes: values
//   that the host itself pushes at its level are the host's, and a chunk
//   under them is no longer replaced. A host function's chunk ends with its
//   frame; a host function that calls SetScriptText pushes its results after
//   RunScript (else the chunk on top would be taken as its result).
//
// * RunScript when no compiled chunk waits on top of its own level but
//   m_source holds text (after a RunScript ran it, after Reset, after a
//   failure emptied the stack, or in a host function while the chunk waits
//   at the host's level below): RunScript compiles m_source again, exactly
//   as SetScriptText did, and runs it there. A chunk that waits at another
//   level stays for that level's RunScript. So RunScript after Reset loads
//   the script into the fresh interpreter. The engine recognises its
//   waiting chunks by identity (a set with weak keys in the interpreter's
//   registry) and never calls any other value.
//
// * The queue during a call. CallFunction takes the queue out of the engine
//   before it looks up the function and pushes anything, and sends exactly
//   what the host queued, with its count taken then. A host function that
//   runs while the call is in progress (a finalizer or a metamethod during
//   the lookup and the pushes, or one that the script calls) finds an empty
//   queue of its own in m_paramList; what it queues is dropped when the call
//   ends, and the host's queue is back, unchanged, for the next call. (The
//   result fields are shared: a host function's own call records its result
//   there, and the outer call then records its own when it has one.)
//
// * Texts that are the engine's own fields. An operation given one of the
//   engine's own texts (m_source, m_lastErrorString, m_resultString or a
//   queued text) works on a copy of it, as it was when the operation began:
//   the operation itself, or a host function that runs meanwhile, may change
//   the field. SetScriptText(engine.m_source, name) compiles the text again.
//
// * AddFunction with a null host function registers nothing: the global
//   keeps what it held, and a call of that name fails as any call of a
//   global that is no function does (number 1). Nothing is reported.
//
// * The engine must not be destroyed while any of its operations runs: not
//   by `delete` in a host function, a finalizer or anything else that runs
//   inside SetScriptText, RunScript, RunScriptFile or CallFunction. The
//   operation in progress goes on using the engine when the host function
//   returns. Destroy it (after ShutDown) once the outermost operation has
//   returned, as with Reset and ShutDown below.
//
// * Reset and ShutDown while a script runs (from a host function, a
//   finalizer, a nested call, a coroutine: while any function runs on the
//   state) would free the state under the running call. They are refused:
//   the state stays open and the engine started, the script goes on, and
//   the last error becomes "ScriptEngine: Cannot reset or shut down while a
//   script is running" with number 0. The host resets or shuts down once
//   the outermost operation has returned. This is the same every time.
//
// * A failure empties the stack (every interpreter failure goes through
//   ProcessError, which does lua_settop(0)). At the host's level
//   that is the host's whole stack; for an operation called from a host
//   function running on the main thread it is that host function's own
//   frame, its arguments and whatever it pushed. When the host function runs
//   inside a coroutine, the main thread's current frame is that of
//   coroutine.resume (or of a function that coroutine.wrap made) and holds
//   the running coroutine: there a failure removes only what it left on top.
//   (A host function that resumes a coroutine itself with lua_resume is not
//   recognised: it keeps its own reference to the coroutine, for example in
//   the registry, if a failing call made inside it could empty its frame.)
//
// * CheckBoolean of a number outside the range of an int: the number is
//   truncated toward zero and then clamped to INT_MIN..INT_MAX; NaN gives 0.
//
// * The parameter queue is an SE_ParameterList: append (emplace_back,
//   push_back), remove every element (clear), count (size, empty) and
//   enumeration from first to last (begin/end, operator[]). Clearing keeps
//   the records and their text storage for the next call, so a host that
//   queues calls of the same shape again and again allocates nothing after
//   the first; a reused record starts again from the construction values.
//
// Protected work. Every step that can raise an error in the interpreter
// (a push that allocates or runs a garbage-collection step, which can run a
// script's finalizer; the lookup of the global, which can run __index; the
// text conversions; the compile, load and run) happens where the error is
// caught. CallFunction at the host's level does its pushes with a panic
// function set that throws (Lua resets its stack before calling it), then
// calls the function with lua_pcall: no cost on the ordinary call. A
// CallFunction made while a script runs does its pushes inside a protected
// call of a helper. SetScriptText and RunScript compile in a protected call
// of a helper whose result is the chunk (so it lands on the caller's own
// stack, where nothing that runs in between can take its place);
// RunScriptFile and AddFunction do their work inside lua_cpcall. Text goes into the interpreter
// through blocks that the interpreter allocates, so memory running out there is its own memory
// error; AddFunction drops a failure (it reports nothing).
//
// CallFunction's wantResult: 0 or more, or LUA_MULTRET (-1); any other
// negative value is taken as LUA_MULTRET.

#ifndef VOIDGATE_LUASCRIPT_LUASCRIPT_H
#define VOIDGATE_LUASCRIPT_LUASCRIPT_H

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Debian's lua.h declares its API extern "C" itself when compiled as C++;
// nothing is wrapped here, so the C++ build's exceptions unwind host code.
#include <lua.h>

// The module's initialiser: run once at start-up (the game's main routine
// does). It runs its body only once (a flag), makes sure the facilities the
// module uses are initialised (there are none beyond the C++ runtime), creates
// no engine and registers nothing. Returns 1 when this call initialised the
// module, 0 when it had been initialised before.
int luascript_init();

// Constants of the module.
constexpr int SE_TYPE_NUMBER = 0;   // a number, double precision
constexpr int SE_TYPE_STRING = 1;   // a string
constexpr int SE_TYPE_BOOLEAN = 2;  // a boolean held as an int: 1 true, 0 false
constexpr int SE_TYPE_TABLE = 3;    // a table; declared, produced or accepted by no operation
// A result type of -1 (no constant names it) means that no result is recorded.

// The root of all objects; it adds nothing that the engine uses. (No virtual
// members: a parameter record carries no vtable. The destructor is protected,
// so nothing is destroyed through an Object pointer.)
class Object {
 protected:
  Object() = default;
  ~Object() = default;
};

// One queued argument of a script call.
class SE_Parameter final : public Object {
 public:
  int m_paramType = 0;           // SE_TYPE_NUMBER, SE_TYPE_STRING or SE_TYPE_BOOLEAN
  double m_valueNumber = 0;      // the number
  std::u16string m_valueString;  // the text
  int m_valueBoolean = 0;        // the boolean; non-zero is true
};

// The ordered list of queued arguments. clear() removes every element but
// keeps the records (and the storage of their texts) for reuse: the next
// emplace_back hands out a kept record reset to its construction values.
class SE_ParameterList {
 public:
  using value_type = SE_Parameter;
  using iterator = SE_Parameter*;
  using const_iterator = const SE_Parameter*;

  // Append: a record with its construction values at the end.
  SE_Parameter& emplace_back() {
    if (count_ < records_.size()) {
      SE_Parameter& record = records_[count_++];
      record.m_paramType = 0;
      record.m_valueNumber = 0;
      record.m_valueString.clear();
      record.m_valueBoolean = 0;
      return record;
    }
    ++count_;
    return records_.emplace_back();
  }
  void push_back(const SE_Parameter& parameter) {
    SE_Parameter copy = parameter;  // parameter may be one of the records
    emplace_back() = std::move(copy);
  }
  // True when `field` lies in one of the records: appending may move or
  // reuse it, so a caller copies it first.
  bool Holds(const void* field) const {
    const std::less<const void*> before;
    return !before(field, records_.data()) && before(field, records_.data() + records_.size());
  }
  void swap(SE_ParameterList& other) noexcept {
    records_.swap(other.records_);
    std::swap(count_, other.count_);
  }
  // Remove every element.
  void clear() { count_ = 0; }
  // Count.
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Enumerate from first to last.
  SE_Parameter& operator[](std::size_t index) { return records_[index]; }
  const SE_Parameter& operator[](std::size_t index) const { return records_[index]; }
  iterator begin() { return records_.data(); }
  iterator end() { return records_.data() + count_; }
  const_iterator begin() const { return records_.data(); }
  const_iterator end() const { return records_.data() + count_; }

 private:
  std::vector<SE_Parameter> records_;  // the first count_ are queued; the rest wait for reuse
  std::size_t count_ = 0;
};

class ScriptEngine : public Object {
 public:
  // Fields, in their fixed order and with their construction values. They
  // are open to the host; the operations keep the engine's
  // invariants only when the host changes them through the operations.
  int m_started = 0;                 // 1 while a state with its libraries is open
  std::u16string m_source;           // the text last compiled by SetScriptText
  std::u16string m_lastErrorString;  // the last error message
  int m_lastErrorNumber = 0;         // 0: the engine's own message; else Lua's status
  lua_State* m_lua_state = nullptr;  // the engine's state; null when none is open
  SE_ParameterList m_paramList;      // arguments queued for the next CallFunction
  std::u16string m_resultString;     // string result of the last call
  double m_resultNumber = 0;         // number result of the last call
  int m_resultBoolean = 0;           // boolean result of the last call, 1 or 0
  int m_resultType = -1;             // SE_TYPE_ of the recorded result, -1 when none

  // Construction values, a new empty queue, then Reset. (As C++ does in any
  // constructor, this calls ScriptEngine::Reset, not a subclass's override.)
  ScriptEngine();
  // Releases the texts and the queue; does not close the state: call
  // ShutDown first. Never while one of the engine's operations runs (from a
  // host function): the operation goes on using the engine afterwards.
  virtual ~ScriptEngine();

  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  // Virtual operations in the fixed slot order.

  // Closes an open state and opens a new one with the five libraries; the
  // engine is started, or not started when no state can be made. Keeps
  // m_source, the last error, the result fields and the queue. While a
  // script runs it is refused (see the decision above).
  virtual void Reset();
  // Push a host function's result onto lua_state (the state passed to the
  // host function); push nothing when the engine is not started.
  virtual void ReturnStringToLua(lua_State* lua_state, const std::u16string& value);
  virtual void ReturnNumberToLua(lua_State* lua_state, double value);
  virtual void ReturnBooleanToLua(lua_State* lua_state, int value);
  // The global `name` becomes func (replacing any global of that name).
  // Does nothing when not started, or when func is null.
  virtual void AddFunction(lua_CFunction func, const std::u16string& name);
  // Empties the queue; result type -1, string empty, number 0, boolean 0.
  virtual void BeginLUAFunctionCall() {
    m_paramList.clear();
    m_resultType = -1;
    m_resultString.clear();
    m_resultNumber = 0;
    m_resultBoolean = 0;
  }
  // Argument checks for host functions: argument `index` (1 = first) of the
  // running host function. They raise Lua's argument error when they
  // refuse the argument (the host function does not return).
  // CheckString: a string, or a number turned into its text ("%.14g").
  virtual std::u16string CheckString(lua_State* lua_state, int index);
  // CheckNumber: a number, or a string that reads as a number.
  virtual double CheckNumber(lua_State* lua_state, int index);
  // CheckBoolean: as CheckNumber, truncated toward zero (booleans refused).
  virtual int CheckBoolean(lua_State* lua_state, int index);
  // Queue one argument of the given type.
  virtual void AddStringParameter(const std::u16string& value) {
    if (m_paramList.Holds(&value)) {  // a queued text, which appending may move
      std::u16string copy = value;
      AppendString(copy);
      return;
    }
    AppendString(value);
  }
  virtual void AddNumberParameter(double value) {
    SE_Parameter& parameter = m_paramList.emplace_back();
    parameter.m_paramType = SE_TYPE_NUMBER;
    parameter.m_valueNumber = value;
  }
  virtual void AddBooleanParameter(int value) {
    SE_Parameter& parameter = m_paramList.emplace_back();
    parameter.m_paramType = SE_TYPE_BOOLEAN;
    parameter.m_valueBoolean = value;
  }
  // Calls the global functionName with the queued arguments, asking for
  // wantResult results (1 to take a result, 0 for none). Returns 1 on
  // success, 0 on failure (the last error tells why). Keeps the queue; while
  // the call runs, host functions find an empty queue of their own.
  virtual int CallFunction(const std::u16string& functionName, int wantResult);
  virtual int GetResultType() const { return m_resultType; }
  virtual double GetResultNumber() const { return m_resultNumber; }
  virtual int GetResultBoolean() const { return m_resultBoolean; }
  virtual std::u16string GetResultString() const { return m_resultString; }
  // Records the failure whose message is on top of the stack, then empties
  // the stack (see the decision above for a host function inside a
  // coroutine). Called by the engine after a failed interpreter call.
  virtual void ProcessError(int errorCode);
  // Compiles scriptText (chunk name: the text itself) and leaves the chunk
  // for RunScript. scriptName is accepted and not used. 1 or 0.
  virtual int SetScriptText(const std::u16string& scriptText, const std::u16string& scriptName);
  // Compiles and runs the file at scriptFile. 1 or 0.
  virtual int RunScriptFile(const std::u16string& scriptFile);
  // Runs the chunk that SetScriptText compiled (see the decision above). 1 or 0.
  virtual int RunScript();
  virtual std::u16string GetLastErrorString() const;
  virtual int GetLastErrorNumber() const;
  // Closes the state; the engine is not started afterwards. While a
  // script runs it is refused (see the decision above).
  virtual void ShutDown();
  virtual int Started() const;

 private:
  void AppendString(const std::u16string& value) {
    SE_Parameter& parameter = m_paramList.emplace_back();
    parameter.m_paramType = SE_TYPE_STRING;
    parameter.m_valueString = value;
  }
  // True when `text` is one of the engine's own texts (see Steady).
  bool OwnsText(const std::u16string& text) const {
    return &text == &m_source || &text == &m_lastErrorString || &text == &m_resultString ||
           m_paramList.Holds(&text);
  }
  const std::u16string* Steady(const std::u16string& text, std::u16string& copy) const noexcept;
  void SetOwnError(const char16_t* message);
  void RecordOutOfMemory();
  void EmptyStack(int pushed);
  bool InsideACoroutine();
  lua_State* StartedState();
  bool TypeResult();
  int Compile(const std::u16string& text);
  bool ChunkWaits();
  void ForgetChunk();
  bool ScriptRunning() const;
  void CloseState();
};

#endif  // VOIDGATE_LUASCRIPT_LUASCRIPT_H
