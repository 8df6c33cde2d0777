// Real input: SDL events as the game reads them, and SDL's own queue taken
// in at every query. SDL's event queue works without a display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// After gtest, whose names X11's macros would rewrite.
#include <SDL_syswm.h>

// X11 names its event kinds by macros that clash with the names of ours.
constexpr int kXKeyPress = KeyPress;
// Captured before the #undef lines below, so PlatformRefocusTest can still set X event types once
// these macro names are gone.
constexpr int kXKeyRelease = KeyRelease;
constexpr int kXKeymapNotify = KeymapNotify;
#undef KeyPress
#undef KeyRelease
#undef ButtonPress
#undef ButtonRelease
#undef None

#include "platform/events.h"
#include "platform_fixture.h"

namespace {

using platform::InputEvent;
using Kind = InputEvent::Kind;

// Builds a keyboard event whose pressed or released state follows the type, so SDL_KEYUP yields
// SDL_RELEASED; with repeat set it stands for auto-repeat, which the table expects to translate to
// no input at all.
SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = sym;
  return e;
}

// The button state follows the type just as in Key, so only SDL_MOUSEBUTTONDOWN is marked pressed.
SDL_Event Button(Uint32 type, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

// Only the absolute position is set; relative motion and button state stay zero.
SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// One table case: `what` names the case in the failure message, and `want` is the expected
// translation, where a default InputEvent means the event yields nothing for the game.
struct Row {
  std::string what;
  SDL_Event event;
  InputEvent want;
};

// The table pins the mapping, for example SDLK_z to 'Z', SDLK_1 to '1', and the right button to 2
// and the middle to 3. Both Enter keys give KEY_RETURN, and SDL_QUIT gives an Escape tap.
TEST(PlatformEventsTest, TranslatesEachEventToWhatTheGameReads) {
  const InputEvent none{};
  const std::vector<Row> rows = {
      {"letter a", Key(SDL_KEYDOWN, SDLK_a), {Kind::KeyPress, KEY_A}},
      {"letter w", Key(SDL_KEYDOWN, SDLK_w), {Kind::KeyPress, KEY_W}},
      {"letter z", Key(SDL_KEYDOWN, SDLK_z), {Kind::KeyPress, 'Z'}},
      {"letter d up", Key(SDL_KEYUP, SDLK_d), {Kind::KeyRelease, KEY_D}},
      {"digit", Key(SDL_KEYDOWN, SDLK_1), {Kind::KeyPress, '1'}},
      {"enter", Key(SDL_KEYDOWN, SDLK_RETURN), {Kind::KeyPress, KEY_RETURN}},
      {"keypad enter", Key(SDL_KEYDOWN, SDLK_KP_ENTER), {Kind::KeyPress, KEY_RETURN}},
      {"keypad enter up", Key(SDL_KEYUP, SDLK_KP_ENTER), {Kind::KeyRelease, KEY_RETURN}},
      {"escape", Key(SDL_KEYDOWN, SDLK_ESCAPE), {Kind::KeyPress, KEY_ESCAPE}},
      {"tab", Key(SDL_KEYDOWN, SDLK_TAB), {Kind::KeyPress, KEY_TAB}},
      {"auto-repeat", Key(SDL_KEYDOWN, SDLK_w, true), none},
      {"a key beyond 8 bits", Key(SDL_KEYDOWN, SDLK_F1), none},
      {"left button", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), {Kind::ButtonPress, 1}},
      {"right button", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), {Kind::ButtonPress, 2}},
      {"middle button", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE), {Kind::ButtonPress, 3}},
      {"left button up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), {Kind::ButtonRelease, 1}},
      {"motion", Motion(300, 200), {Kind::Move, 0, 300, 200}},
      {"window closed", Plain(SDL_QUIT), {Kind::KeyTap, KEY_ESCAPE}},
      {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), {Kind::Clear}},
      {"focus gained", Window(SDL_WINDOWEVENT_FOCUS_GAINED), {Kind::Clear}},
      {"minimised", Window(SDL_WINDOWEVENT_MINIMIZED), {Kind::Clear}},
      {"restored", Window(SDL_WINDOWEVENT_RESTORED), {Kind::Clear}},
      {"to background", Plain(SDL_APP_WILLENTERBACKGROUND), {Kind::Clear}},
      {"to foreground", Plain(SDL_APP_DIDENTERFOREGROUND), {Kind::Clear}},
      {"window moved", Window(SDL_WINDOWEVENT_MOVED), none},
      {"window exposed", Window(SDL_WINDOWEVENT_EXPOSED), none},
      {"mouse wheel", Plain(SDL_MOUSEWHEEL), none},
  };
  // EXPECT_EQ lets every row run after a failure, and the kind is printed as an int so the message
  // stays readable.
  for (const Row& row : rows) {
    const InputEvent got = platform::TranslateEvent(row.event);
    EXPECT_EQ(got, row.want) << row.what << ": got kind " << static_cast<int>(got.kind) << " code "
                             << got.code;
  }
}

// Events pushed into SDL's queue, as the window system would deliver them.
class PlatformQueueTest : public PlatformTest {
 protected:
  // Fails the test unless SDL_PushEvent returns 1, meaning the event was queued, and prints SDL's
  // error text otherwise.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // A down followed by an up, so the key counts as one hit while its held state is back to 0.
  static void Tap(SDL_Keycode sym) {
    Push(Key(SDL_KEYDOWN, sym));
    Push(Key(SDL_KEYUP, sym));
  }
};

// Reading a hit consumes it, so the second query returns 0. FlipCount staying 0 shows that the
// queries alone drained the queue.
TEST_F(PlatformQueueTest, APressCountsAtTheNextQueryWithoutAFlip) {
  Tap(SDLK_ESCAPE);
  EXPECT_EQ(KeyHit(KEY_ESCAPE), 1) << "as when Escape is pressed during loading";
  EXPECT_EQ(KeyHit(KEY_ESCAPE), 0);
  Tap(SDLK_KP_ENTER);
  Tap(SDLK_RETURN);
  EXPECT_EQ(KeyHit(KEY_RETURN), 2) << "both Enter keys count as Enter";
  EXPECT_EQ(platform_testing::FlipCount(), 0);
}

// Each query first drains the pending events, so every value reflects the event pushed just before
// it.
TEST_F(PlatformQueueTest, EveryQueryTakesInTheQueue) {
  Push(Key(SDL_KEYDOWN, SDLK_w));
  EXPECT_EQ(KeyDown(KEY_W), 1);
  Push(Key(SDL_KEYUP, SDLK_w));
  EXPECT_EQ(KeyDown(KEY_W), 0);
  Push(Motion(700, 50));
  EXPECT_EQ(MouseX(), 700);
  Push(Motion(10, 600));
  EXPECT_EQ(MouseY(), 600);
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
  EXPECT_EQ(MouseDown(MOUSE_LEFT), 1);
  Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
  EXPECT_EQ(MouseHit(MOUSE_LEFT), 1);
  EXPECT_EQ(MouseDown(MOUSE_LEFT), 0);
}

// Peeking with a null array returns the number of events waiting, so 0 shows that Flip emptied
// SDL's queue.
TEST_F(PlatformQueueTest, AFlipTakesInTheQueueToo) {
  Push(Key(SDL_KEYDOWN, SDLK_a));
  Flip(-1);
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
  Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Flip(-1);
  EXPECT_EQ(KeyDown(KEY_A), 0) << "the focus loss came after the press";
  EXPECT_EQ(KeyHit(KEY_A), 0);
}

// Queue order is A down, Tab tap, left button down, focus lost, Return tap: everything before the
// loss is cleared, and only Return survives with 1 hit.
TEST_F(PlatformQueueTest, FocusLossClearsCountsAndHeldStatesInQueueOrder) {
  Push(Key(SDL_KEYDOWN, SDLK_a));
  Tap(SDLK_TAB);
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
  Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Tap(SDLK_RETURN);
  EXPECT_EQ(KeyDown(KEY_A), 0);
  EXPECT_EQ(KeyHit(KEY_A), 0);
  EXPECT_EQ(KeyHit(KEY_TAB), 0);
  EXPECT_EQ(MouseDown(MOUSE_LEFT), 0);
  EXPECT_EQ(MouseHit(MOUSE_LEFT), 0);
  EXPECT_EQ(KeyHit(KEY_RETURN), 1) << "a press after the focus loss still counts";
}

// What SDL's X11 driver queues: each X event's own message, then what SDL
// makes of it. Escape is X key code 9.
class PlatformRefocusTest : public PlatformQueueTest {
 protected:
  static constexpr unsigned kEscapeCode = 9;
  // Wraps an XEvent in a window-manager message the way SDL's X11 driver does; SDL_VERSION fills
  // in the version the message carries.
  static void PushX11(const XEvent& x) {
    SDL_SysWMmsg msg{};
    SDL_VERSION(&msg.version);
    msg.subsystem = SDL_SYSWM_X11;
    msg.msg.x11.event = x;
    SDL_Event e{};
    e.type = SDL_SYSWMEVENT;
    e.syswm.msg = &msg;  // SDL's queue keeps a copy of the message
    Push(e);
  }
  // The keys the server holds down as the window gets the focus.
  static void FocusReturns(std::vector<unsigned> held_codes) {
    // The focus event goes first and the keymap second, as the driver delivers them.
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    XEvent x{};
    x.type = kXKeymapNotify;
    // key_vector is a bitmap of key codes: code 9 sets byte 1, bit 1 (value 2).
    for (unsigned code : held_codes) x.xkeymap.key_vector[code / 8] |= char(1 << (code % 8));
    PushX11(x);
  }
  // Each Escape edge is queued twice, first as the raw X event and then as SDL's key event.
  static void EscapeGoes(int x_type, Uint32 sdl_type) {
    XEvent x{};
    x.type = x_type;
    x.xkey.keycode = kEscapeCode;
    PushX11(x);
    Push(Key(sdl_type, SDLK_ESCAPE));
  }
  static void EscapeDown() { EscapeGoes(kXKeyPress, SDL_KEYDOWN); }
  static void EscapeUp() { EscapeGoes(kXKeyRelease, SDL_KEYUP); }
};

// SDL forgot the key at the focus loss, so the key's auto-repeat arrives as
// a fresh key-down: holding Escape while switching back must not end the game.
TEST_F(PlatformRefocusTest, AKeyHeldAsFocusReturnsIsNoPressUntilPressedAgain) {
  // With Escape held as focus returns, the two downs are auto-repeat seen as fresh presses and
  // must count nothing. Only the release followed by a new down gives a hit.
  FocusReturns({kEscapeCode});
  EscapeDown();
  EscapeDown();
  EXPECT_EQ(KeyHit(KEY_ESCAPE), 0);
  EXPECT_EQ(KeyDown(KEY_ESCAPE), 0) << "it never went down in the window";
  EscapeUp();
  EscapeDown();
  EXPECT_EQ(KeyHit(KEY_ESCAPE), 1) << "pressed again after the release";
  EXPECT_EQ(KeyDown(KEY_ESCAPE), 1);
}

// With no keys held at refocus, the first down is a real press.
TEST_F(PlatformRefocusTest, APressAfterFocusReturnsCounts) {
  FocusReturns({});
  EscapeDown();
  EXPECT_EQ(KeyHit(KEY_ESCAPE), 1);
  EXPECT_EQ(KeyDown(KEY_ESCAPE), 1);
}

// SDL_QUIT becomes an Escape tap, which gives one hit but never a held key.
TEST_F(PlatformQueueTest, ClosingTheWindowIsAnEscapePress) {
  Push(Plain(SDL_QUIT));
  EXPECT_EQ(KeyHit(KEY_ESCAPE), 1);
  EXPECT_EQ(KeyDown(KEY_ESCAPE), 0);
}

}  // namespace
