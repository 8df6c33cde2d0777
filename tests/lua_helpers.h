// Shared helpers of the luascript_tests program (tests/lua_*_test.cpp).
#ifndef VOIDGATE_TESTS_LUA_HELPERS_H
#define VOIDGATE_TESTS_LUA_HELPERS_H

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "luascript/luascript.h"

namespace luatest {

// The engine that the test's host functions use (the host's own pointer, as
// a host program would keep one; the engine has no global state).
inline ScriptEngine* g_engine = nullptr;

// 16-bit text to 8-bit for messages (every character in the test texts is
// below 256; anything above shows as '?').
inline std::string N(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    out += c < 256 ? static_cast<char>(c) : '?';
  }
  return out;
}

// 8-bit text to 16-bit, one character per byte.
inline std::u16string W(const std::string& text) {
  std::u16string out;
  for (char c : text) {
    out += static_cast<char16_t>(static_cast<unsigned char>(c));
  }
  return out;
}

inline bool StartsWith(const std::u16string& text, const std::string& prefix) {
  return N(text).rfind(prefix, 0) == 0;
}

inline bool EndsWith(const std::u16string& text, const std::string& suffix) {
  const std::string n = N(text);
  return n.size() >= suffix.size() &&
         n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Script functions without arguments, one for each result that is neither a
// number nor a non-empty string: empty(), yes(), no(), nothing() (no result
// at all), null() and tbl().
inline const std::u16string kResultKindFunctions =
    u"function empty() return '' end\n"
    u"function yes() return true end\n"
    u"function no() return false end\n"
    u"function nothing() end\n"
    u"function null() return nil end\n"
    u"function tbl() return {} end\n";

// describe(...) gives its arguments as the script sees them, one
// "type:value;" each, so a test can check what arrived in one string.
inline const std::u16string kDescribeFunction =
    u"function describe(...)\n"
    u"  local out = ''\n"
    u"  for i = 1, select('#', ...) do\n"
    u"    local v = select(i, ...)\n"
    u"    out = out .. type(v) .. ':' .. tostring(v) .. ';'\n"
    u"  end\n"
    u"  return out\n"
    u"end\n";

// A fresh folder for the files of one test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::path(::testing::TempDir()) /
            (std::string("luascript_") + info->test_suite_name() + "_" + info->name());
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::filesystem::path Write(const std::string& name, const std::string& content) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Makes a folder the working folder for the scope (script files named by a
// short relative path get messages that Lua does not shorten).
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::filesystem::path& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() { std::filesystem::current_path(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

// For the scope, the state refuses every allocation that would grow its
// memory while `refuse` is set: a test's way to run the interpreter (and the
// engine's conversions, which allocate through it) out of memory. The state's
// allocator is swapped with lua_setallocf and restored at the end of the
// scope, so the scope must end before the state is closed.
class RefusedMemory {
 public:
  explicit RefusedMemory(lua_State* L) : state_(L) {
    original_ = lua_getallocf(L, &originalData_);
    lua_setallocf(L, &RefusedMemory::Alloc, this);
  }
  ~RefusedMemory() { lua_setallocf(state_, original_, originalData_); }
  RefusedMemory(const RefusedMemory&) = delete;
  RefusedMemory& operator=(const RefusedMemory&) = delete;

  bool refuse = true;

 private:
  static void* Alloc(void* data, void* block, size_t oldSize, size_t newSize) {
    auto* self = static_cast<RefusedMemory*>(data);
    if (self->refuse && newSize > oldSize) {
      return nullptr;
    }
    return self->original_(self->originalData_, block, oldSize, newSize);
  }

  lua_State* state_;
  lua_Alloc original_ = nullptr;
  void* originalData_ = nullptr;
};

// A started engine, shut down at the end of the test; g_engine points to it.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_engine = &engine;
    ASSERT_EQ(engine.Started(), 1);
  }
  void TearDown() override {
    engine.ShutDown();
    g_engine = nullptr;
  }

  int Top() const { return lua_gettop(engine.m_lua_state); }

  // Compiles and runs script text; fails the test on an error.
  void Load(const std::u16string& text) {
    ASSERT_EQ(engine.SetScriptText(text, u"test"), 1) << N(engine.GetLastErrorString());
    ASSERT_EQ(engine.RunScript(), 1) << N(engine.GetLastErrorString());
  }

  ScriptEngine engine;
};

}  // namespace luatest

#endif  // VOIDGATE_TESTS_LUA_HELPERS_H
