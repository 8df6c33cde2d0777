// luascript: the script engine on Debian's C++ build of Lua 5.1.
// See luascript.h for the interface and the decisions on the points that the
// engine decides for itself.

#include "luascript/luascript.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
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

// Registry keys: the addresses of these constants (light userdata). They hold
// no state; everything the engine keeps lives in the engine or its state.
const char kCallKey = 'c';   // the protected-call helper (a C function)
const char kChunkKey = 'k';  // the compiled chunk that waits for RunScript, or false

// A temporary zero-terminated copy of a 16-bit string with one byte per
// character, each character reduced to its low 8 bits. Short texts stay on
// the C stack; the copy is freed when it goes out of scope.
class Narrow {
public:
    explicit Narrow(const std::u16string& text) : size_(text.size()) {
        char* out = inline_;
        if (size_ >= sizeof(inline_)) {
            heap_.resize(size_ + 1);
            out = heap_.data();
        }
        const char16_t* in = text.data();
        for (std::size_t i = 0; i < size_; ++i) {
            out[i] = static_cast<char>(static_cast<unsigned char>(in[i] & 0xFF));
        }
        out[size_] = '\0';
        data_ = out;
    }
    Narrow(const Narrow&) = delete;
    Narrow& operator=(const Narrow&) = delete;

    const char* c_str() const { return data_; }
    std::size_t size() const { return size_; }

private:
    std::size_t size_;
    const char* data_ = nullptr;
    char inline_[256];
    std::string heap_;
};

// Interpreter text to a 16-bit string: each byte up to the first zero byte
// becomes the character with that code; no text becomes the empty string.
std::u16string FromLua(const char* text) {
    std::u16string out;
    if (text == nullptr) {
        return out;
    }
    const std::size_t length = std::strlen(text);
    out.resize(length);
    for (std::size_t i = 0; i < length; ++i) {
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
    }
    return out;
}

// Lua 5.1 numbers its failures differently from Lua 5.0, whose numbers this
// engine's interface keeps: the engine records Lua 5.0's numbers. 5.1 LUA_ERRRUN (2) -> 1,
// LUA_ERRFILE (6) -> 2, LUA_ERRSYNTAX, LUA_ERRMEM and LUA_ERRERR (3, 4, 5)
// unchanged. Anything else (the C++ build gives -1 when a host function lets
// a C++ exception of its own escape) is an error while running: 1.
int Lua50Status(int status) {
    switch (status) {
        case LUA_ERRRUN:
            return 1;
        case LUA_ERRFILE:
            return 2;
        case LUA_ERRSYNTAX:
        case LUA_ERRMEM:
        case LUA_ERRERR:
            return status;
        default:
            return 1;
    }
}

// Pushes a 16-bit text as the interpreter reads a zero-terminated copy of it:
// each character reduced to its low 8 bits, ending at the first zero byte.
void PushText(lua_State* L, const std::u16string& text) {
    if (text.empty()) {
        lua_pushlstring(L, "", 0);
        return;
    }
    char local[128];
    std::unique_ptr<char[]> heap;
    const std::size_t size = text.size();
    char* out = local;
    if (size > sizeof(local)) {
        heap.reset(new char[size]);
        out = heap.get();
    }
    const char16_t* in = text.data();
    std::size_t length = 0;
    for (; length < size; ++length) {
        const char byte = static_cast<char>(static_cast<unsigned char>(in[length] & 0xFF));
        if (byte == '\0') {
            break;
        }
        out[length] = byte;
    }
    lua_pushlstring(L, out, length);
}

// Step 3 of CallFunction: the queued arguments from first to last.
void PushArguments(lua_State* L, const SE_ParameterList& params) {
    for (const SE_Parameter& parameter : params) {
        switch (parameter.m_paramType) {
            case SE_TYPE_NUMBER:
                lua_pushnumber(L, parameter.m_valueNumber);
                break;
            case SE_TYPE_STRING:
                PushText(L, parameter.m_valueString);
                break;
            case SE_TYPE_BOOLEAN:
                lua_pushboolean(L, parameter.m_valueBoolean);
                break;
            default:
                // Only the Add...Parameter operations fill the queue, so this
                // cannot happen; keep the count of arguments right anyway.
                lua_pushnil(L);
                break;
        }
    }
}

// What CallFunction hands to its protected helper.
struct CallRequest {
    const SE_ParameterList* params;
    const std::u16string* name;
    int nresults;
    bool noRoom;
};

struct RegisterRequest {
    const char* name;
    lua_CFunction func;
};

// Runs inside lua_cpcall from Reset: opens the five libraries through Lua
// (Lua 5.1 requires it; luaopen_io called directly panics), in the documented
// order. Each opener is called with no results, so nothing stays pushed.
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
    return 0;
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

ScriptEngine::ScriptEngine() {
    Reset();
}

ScriptEngine::~ScriptEngine() = default;

void ScriptEngine::Reset() {
    if (m_lua_state != nullptr) {
        lua_close(m_lua_state);
        m_lua_state = nullptr;
    }
    m_lua_state = lua_open();
    if (m_lua_state == nullptr) {
        m_started = 0;
        return;
    }
    lua_State* L = m_lua_state;
    int status = lua_cpcall(L, SetUpState, nullptr);
    if (status == 0) {
        // The helpers live in the registry; scripts cannot reach it (no
        // debug library). Creating the chunk key now means that remembering a
        // chunk later never allocates.
        status = lua_cpcall(
            L,
            [](lua_State* S) -> int {
                lua_pushlightuserdata(S, const_cast<char*>(&kCallKey));
                lua_pushcfunction(S, &ScriptEngine::ProtectedCall);
                lua_rawset(S, LUA_REGISTRYINDEX);
                lua_pushlightuserdata(S, const_cast<char*>(&kChunkKey));
                lua_pushboolean(S, 0);
                lua_rawset(S, LUA_REGISTRYINDEX);
                return 0;
            },
            nullptr);
    }
    if (status != 0) {
        // The libraries could not all be opened (memory ran out): no state.
        lua_close(L);
        m_lua_state = nullptr;
        m_started = 0;
        return;
    }
    m_started = 1;
}

void ScriptEngine::ReturnStringToLua(lua_State* lua_state, const std::u16string& value) {
    if (!m_started) {
        return;
    }
    luaL_checkstack(lua_state, 1, "too many results");
    PushText(lua_state, value);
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

int ScriptEngine::ProtectedRegister(lua_State* L) {
    const auto* request = static_cast<const RegisterRequest*>(lua_touserdata(L, 1));
    lua_pushcfunction(L, request->func);
    lua_setfield(L, LUA_GLOBALSINDEX, request->name);
    return 0;
}

void ScriptEngine::AddFunction(lua_CFunction func, const std::u16string& name) {
    if (!m_started) {
        return;
    }
    lua_State* L = m_lua_state;
    if (!lua_checkstack(L, 2)) {
        return;
    }
    Narrow globalName(name);
    RegisterRequest request{globalName.c_str(), func};
    if (lua_cpcall(L, &ScriptEngine::ProtectedRegister, &request) != 0) {
        lua_pop(L, 1);  // AddFunction reports nothing.
    }
}

std::u16string ScriptEngine::CheckString(lua_State* lua_state, int index) {
    return FromLua(luaL_checklstring(lua_state, index, nullptr));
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

// Runs inside the protected call of CallFunction, with the request as its one
// argument: looks the global up, pushes the queued arguments and calls the
// function, returning its wantResult results to CallFunction.
int ScriptEngine::ProtectedCall(lua_State* L) {
    auto* request = static_cast<CallRequest*>(lua_touserdata(L, 1));
    const std::size_t nargs = request->params->size();
    const std::size_t nresults = request->nresults > 0 ? static_cast<std::size_t>(request->nresults) : 0;
    const std::size_t room = 1 + (nargs > nresults ? nargs : nresults);
    if (room > LUAI_MAXCSTACK || !lua_checkstack(L, static_cast<int>(room))) {
        request->noRoom = true;
        return 0;
    }
    // lua_getglobal as Lua 5.0 defines it: push the name, lua_gettable on
    // the globals (metamethods apply).
    PushText(L, *request->name);
    lua_gettable(L, LUA_GLOBALSINDEX);
    PushArguments(L, *request->params);
    lua_call(L, static_cast<int>(nargs), request->nresults);
    return lua_gettop(L) - 1;
}

int ScriptEngine::CallFunction(const std::u16string& functionName, int wantResult) {
    if (wantResult < 0) {
        wantResult = LUA_MULTRET;
    }
    // Room for the function and the queued arguments, or for the results
    // asked, and one more for the metatable test or the helper's argument.
    const std::size_t nargs = m_paramList.size();
    const std::size_t nresults = wantResult > 0 ? static_cast<std::size_t>(wantResult) : 0;
    lua_State* const L = StateWithRoom(2 + (nargs > nresults ? nargs : nresults));
    if (L == nullptr) {
        return 0;
    }
    // Every wantResult but LUA_MULTRET leaves exactly that many results; only
    // LUA_MULTRET needs to know where the results begin.
    const int base = wantResult == LUA_MULTRET ? lua_gettop(L) : 0;
    // Step 2, lua_getglobal (lua_gettable on the globals). Without a metatable
    // on the globals that lookup is a raw one and runs no script code. With
    // one, a raw lookup still gives the same value unless the name is absent:
    // only then can the lookup run __index, which may raise an error, so in
    // that case the lookup and the pushes are redone inside the protected
    // call instead.
    bool found = true;
    if (lua_getmetatable(L, LUA_GLOBALSINDEX) == 0) {
        const Narrow name(functionName);  // ends at the first zero byte, as PushText
        lua_getfield(L, LUA_GLOBALSINDEX, name.c_str());
    } else {
        lua_pop(L, 1);
        PushText(L, functionName);
        lua_rawget(L, LUA_GLOBALSINDEX);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            found = false;
        }
    }
    int status = 0;
    if (found) {
        PushArguments(L, m_paramList);
        status = lua_pcall(L, static_cast<int>(nargs), wantResult, 0);
    } else {
        CallRequest request{&m_paramList, &functionName, wantResult, false};
        lua_pushlightuserdata(L, const_cast<char*>(&kCallKey));
        lua_rawget(L, LUA_REGISTRYINDEX);
        lua_pushlightuserdata(L, &request);
        // The helper asks the function for wantResult results itself;
        // taking them all here means Lua pads nothing outside the room.
        status = lua_pcall(L, 1, LUA_MULTRET, 0);
        if (status == 0 && request.noRoom) {
            SetOwnError(kNoStackRoom);  // the helper returned nothing
            return 0;
        }
    }
    if (status != 0) {
        ProcessError(Lua50Status(status));
        return 0;
    }
    if (wantResult > 0 || (wantResult == LUA_MULTRET && lua_gettop(L) > base)) {
        // Type the last result; the first test that holds decides.
        if (lua_isnumber(L, -1)) {
            m_resultType = SE_TYPE_NUMBER;
            m_resultNumber = lua_tonumber(L, -1);
        } else if (lua_isboolean(L, -1)) {
            m_resultType = SE_TYPE_BOOLEAN;
            m_resultBoolean = lua_toboolean(L, -1);
        } else if (lua_isstring(L, -1)) {
            m_resultType = SE_TYPE_STRING;
            m_resultString = FromLua(lua_tostring(L, -1));
        }
        // Else nil, a table, a function, userdata or a thread: nothing recorded.
    }
    // Remove every result: the stack stays bounded.
    if (wantResult == LUA_MULTRET) {
        lua_settop(L, base);
    } else if (wantResult > 0) {
        lua_pop(L, wantResult);
    }
    return 1;
}

void ScriptEngine::ProcessError(int errorCode) {
    lua_State* L = m_lua_state;
    const char* message = nullptr;
    if (L != nullptr && lua_gettop(L) > 0) {
        message = lua_tostring(L, -1);  // null unless text or a number
    }
    m_lastErrorString = FromLua(message);
    m_lastErrorNumber = errorCode;
    if (L != nullptr) {
        lua_settop(L, 0);
    }
}

int ScriptEngine::SetScriptText(const std::u16string& scriptText, const std::u16string& scriptName) {
    (void)scriptName;  // accepted and not used
    m_source.clear();
    lua_State* const L = StateWithRoom(3);
    if (L == nullptr) {
        return 0;
    }
    if (ChunkWaits()) {
        lua_pop(L, 1);  // a chunk that was never run is replaced
    }
    Narrow text(scriptText);
    // The chunk name is the text itself (the interpreter's convention for
    // chunks made from text): messages name the chunk by its opening line.
    const int status = luaL_loadbuffer(L, text.c_str(), text.size(), text.c_str());
    if (status != 0) {
        ProcessError(Lua50Status(status));
        return 0;
    }
    // Remember which value is the waiting chunk (the key exists: no allocation).
    lua_pushlightuserdata(L, const_cast<char*>(&kChunkKey));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    m_source = scriptText;
    return 1;
}

int ScriptEngine::RunScriptFile(const std::u16string& scriptFile) {
    lua_State* const L = StateWithRoom(3);
    if (L == nullptr) {
        return 0;
    }
    const int base = lua_gettop(L);
    Narrow path(scriptFile);
    int status = luaL_loadfile(L, path.c_str());
    if (status == 0) {
        status = lua_pcall(L, 0, LUA_MULTRET, 0);
    }
    if (status == 0) {
        lua_settop(L, base);  // drop the file's return values
        return 1;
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
            lua_replace(L, -2);
        }
    }
    ProcessError(Lua50Status(status));
    return 0;
}

int ScriptEngine::RunScript() {
    // Not started comes first, then no script text, then the room.
    if (m_started && m_source.empty()) {
        SetOwnError(kNoScriptText);
        return 0;
    }
    lua_State* const L = StateWithRoom(3);
    if (L == nullptr) {
        return 0;
    }
    if (!ChunkWaits()) {
        // The chunk was run, or ended with Reset or a failure: compile
        // m_source again, exactly as SetScriptText did.
        Narrow text(m_source);
        const int status = luaL_loadbuffer(L, text.c_str(), text.size(), text.c_str());
        if (status != 0) {
            ProcessError(Lua50Status(status));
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

std::u16string ScriptEngine::GetLastErrorString() const {
    return m_lastErrorString;
}

int ScriptEngine::GetLastErrorNumber() const {
    return m_lastErrorNumber;
}

void ScriptEngine::ShutDown() {
    if (m_lua_state != nullptr) {
        lua_close(m_lua_state);
        m_lua_state = nullptr;
    }
    m_started = 0;
}

int ScriptEngine::Started() const {
    return m_started;
}

void ScriptEngine::SetOwnError(const char16_t* message) {
    m_lastErrorString = message;
    m_lastErrorNumber = 0;
}

// The state, with room for `room` more values on its stack, for one of the
// four operations that can fail. Null, with the engine's own message recorded,
// when the engine is not started or the interpreter cannot give the room.
lua_State* ScriptEngine::StateWithRoom(std::size_t room) {
    if (!m_started) {
        SetOwnError(kNotStarted);
        return nullptr;
    }
    if (room > LUAI_MAXCSTACK || !lua_checkstack(m_lua_state, static_cast<int>(room))) {
        SetOwnError(kNoStackRoom);
        return nullptr;
    }
    return m_lua_state;
}

// True when the value on top of the stack is the chunk that SetScriptText
// compiled and that has not run yet.
bool ScriptEngine::ChunkWaits() {
    lua_State* L = m_lua_state;
    if (lua_gettop(L) < 1) {
        return false;
    }
    lua_pushlightuserdata(L, const_cast<char*>(&kChunkKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    const bool waits = lua_isfunction(L, -1) && lua_rawequal(L, -1, -2);
    lua_pop(L, 1);
    return waits;
}

void ScriptEngine::ForgetChunk() {
    lua_State* L = m_lua_state;
    lua_pushlightuserdata(L, const_cast<char*>(&kChunkKey));
    lua_pushboolean(L, 0);
    lua_rawset(L, LUA_REGISTRYINDEX);
}
