// soak: plays the whole program headless for a long battle and checks that
// the world stays sane and that memory stops growing once the battle is
// under way.
//
//   soak [battle frames] [max growth in MiB]
//
// 216000 battle frames are one hour of play at 60 frames a second (the
// default). The player flies with W, A and D and the pointer, fires in
// bursts, comes to rest now and then, docks with Tab and leaves again with
// a click on the dock screen's leave button. The resident size is read at
// battle frame 3600 (one minute) and at the end; the program fails when it
// grew by more than the allowed amount in between, or when any check of the
// world fails. Exit status 0 means the run was clean.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "game/game.h"
#include "support/census.h"
#include "platform/testing.h"

namespace pt = platform_testing;

namespace {

constexpr long kOneMinute = 3600;
constexpr int kLeaveX = 648, kLeaveY = 716;  // centre of the dock screen's leave button

struct Memory {
  long rssKb = 0;  // resident now
  long hwmKb = 0;  // highest resident so far
};

Memory ReadMemory() {
  Memory m;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) m.rssKb = std::atol(line.c_str() + 6);
    if (line.rfind("VmHWM:", 0) == 0) m.hwmKb = std::atol(line.c_str() + 6);
  }
  return m;
}

double Mib(long kb) { return kb / 1024.0; }

// ---- Sanity of the world ----

long failures = 0;

void Fail(long frame, const char* what, int slot) {
  if (failures++ < 20) std::fprintf(stderr, "frame %ld: %s (slot %d)\n", frame, what, slot);
}

bool Finite(float v) { return std::isfinite(v); }

// Between frames every live element must be one that the game's own rules
// could have made: known types, finite positions, counters in range.
void CheckWorld(long frame) {
  if (control < 0 || control >= SHIP_SLOTS) {
    Fail(frame, "followed slot out of range", control);
    return;
  }
  // Once the followed ship is chosen for the next frame it is a live ship
  // with an engine, or none at all.
  if (control != 0 && (exist[control] != 1 || dvig[control] <= 0))
    Fail(frame, "followed ship is not a live ship with an engine", control);
  if (exist[1] == 1 && control != 1) Fail(frame, "slot 1 lives but is not followed", control);
  if (!Finite(globalx) || !Finite(globaly)) Fail(frame, "camera offset not finite", control);

  for (int s = 1; s < SHIP_SLOTS; s++) {
    if (exist[s] == 0) continue;
    if (exist[s] != 1) Fail(frame, "ship flag neither 0 nor 1", s);
    if (!Finite(x[s]) || !Finite(y[s]) || !Finite(xsm[s]) || !Finite(ysm[s]) || !Finite(rot[s]) ||
        !Finite(rotspeed[s]) || !Finite(speed[s]) || !Finite(life[s]) || !Finite(prozr[s]))
      Fail(frame, "ship value not finite", s);
    if (shiptip[s] < 1 || shiptip[s] > 9) Fail(frame, "ship type out of range", s);
    if (fraction[s] < 1 || fraction[s] > 3) Fail(frame, "faction out of range", s);
    if (lstvolov[shiptip[s]] > 0 && (puska[s] < 1 || puska[s] > 9))
      Fail(frame, "armed ship without a gun", s);
    if (std::fabs(rot[s]) > 360) Fail(frame, "heading runs away", s);
    if (perez[s] < 0) Fail(frame, "reload counter below 0", s);
  }
  for (int b = 0; b < BULLET_SLOTS; b++) {
    if (bulex[b] != 1) continue;
    if (bultip[b] < 1 || bultip[b] > 9) Fail(frame, "bullet type out of range", b);
    if (!Finite(bulx[b]) || !Finite(buly[b]) || !Finite(bulspeed[b]) || !Finite(bulrazor[b]))
      Fail(frame, "bullet value not finite", b);
    if (bulkadr[b] < 0 || bulkadr[b] >= 4) Fail(frame, "bullet cell out of range", b);
    if (bultime[b] <= 0) Fail(frame, "live bullet past its lifetime", b);
  }
  for (int a = 1; a < ANIM_SLOTS; a++) {
    if (animexist[a] != 1) continue;
    if (animnum[a] < 1 || animnum[a] > 7) Fail(frame, "animation type out of range", a);
    if (!(kadr[a] >= 0 && kadr[a] < konkadr[a])) Fail(frame, "animation cell out of range", a);
  }
  for (int e = 1; e <= EFFECT_LAST; e++) {
    if (effect_line[e] != 1) continue;
    if (effect_image[e] < 1 || effect_image[e] > 4) Fail(frame, "particle picture out of range", e);
    if (!Finite(effect_posx[e]) || !Finite(effect_posy[e]) || !(effect_life[e] >= 1))
      Fail(frame, "particle value not finite or dead", e);
  }
}

// Left alone, the player's ship and the base fall within minutes and
// nobody can dock again for the rest of the hour; so for most of the run
// their life is topped up between frames. Every other ship lives and dies
// by the rules.
void Shield() {
  if (exist[1] == 1) life[1] = std::max(life[1], raz[1] * Shiplife[shiptip[1]]);
  for (int s = 1; s < SHIP_SLOTS; s++)
    if (exist[s] == 1 && base[s] == 1) life[s] = std::max(life[s], raz[s] * Shiplife[shiptip[s]]);
}

// ---- The player ----

void Press(int key) {
  pt::InjectKeyDown(key);
  pt::InjectKeyUp(key);
}

void Hold(int key, bool down, bool& held) {
  if (down == held) return;
  down ? pt::InjectKeyDown(key) : pt::InjectKeyUp(key);
  held = down;
}

// A pilot in four moods: flying about for a while, coasting to rest, holding
// Tab until the ship has faded into the base, and clicking its way out of
// the dock screen. Input given in the hook of frame f is seen from frame
// f + 1 on.
class Player {
 public:
  long dockings = 0;
  long leaves = 0;
  long dockAttemptsGivenUp = 0;

  void Step(long frame) {
    switch (mood_) {
      case Mood::Fly: Fly(frame); break;
      case Mood::Coast: Coast(frame); break;
      case Mood::Dock: Dock(frame); break;
      case Mood::Docked: Docked(frame); break;
    }
  }

  void ReleaseAll() {
    Hold(KEY_W, false, w_);
    Hold(KEY_A, false, a_);
    Hold(KEY_D, false, d_);
    Hold(KEY_TAB, false, tab_);
    Fire(false);
  }

 private:
  enum class Mood { Fly, Coast, Dock, Docked };
  static constexpr long kFlight = 2400;    // frames of flying between rests
  static constexpr long kPatience = 1500;  // frames to wait for rest or for the fade
  static constexpr long kStayDocked = 90;

  void Enter(Mood mood, long frame) {
    mood_ = mood;
    since_ = frame;
  }

  void Fire(bool on) {
    if (on == firing_) return;
    on ? pt::InjectMouseDown(MOUSE_LEFT) : pt::InjectMouseUp(MOUSE_LEFT);
    firing_ = on;
  }

  static bool AtRest() {
    return std::sqrt(double(xsm[1]) * xsm[1] + double(ysm[1]) * ysm[1]) < 0.5;
  }

  void Fly(long frame) {
    const long t = frame - since_;
    // The pointer wanders round the screen centre, so the ship keeps turning.
    const double angle = t * 0.7;
    const double radius = 150 + 100 * Sin(t * 0.31);
    pt::InjectMouseMove(static_cast<int>(512 + radius * Sin(angle)),
                        static_cast<int>(384 - radius * Cos(angle)));
    Hold(KEY_W, t % 400 < 260, w_);
    Hold(KEY_A, t % 700 >= 100 && t % 700 < 160, a_);
    Hold(KEY_D, t % 700 >= 400 && t % 700 < 470, d_);
    Fire(t % 150 < 90);
    if (t >= kFlight) {
      ReleaseAll();
      Enter(Mood::Coast, frame);
    }
  }

  void Coast(long frame) {
    if (exist[1] == 1 && AtRest()) {
      Hold(KEY_TAB, true, tab_);
      Enter(Mood::Dock, frame);
    } else if (frame - since_ > kPatience) {
      Enter(Mood::Fly, frame);
    }
  }

  void Dock(long frame) {
    if (inbild[1] == 1) {
      Hold(KEY_TAB, false, tab_);
      dockings++;
      Enter(Mood::Docked, frame);
    } else if (frame - since_ > kPatience) {
      // No base of the faction is left, or slot 1 changed hands.
      Hold(KEY_TAB, false, tab_);
      dockAttemptsGivenUp++;
      Enter(Mood::Fly, frame);
    }
  }

  void Docked(long frame) {
    const long t = frame - since_;
    if (inbild[1] == 0) {
      leaves++;
      Enter(Mood::Fly, frame);
      return;
    }
    if (t == kStayDocked + kPatience) Fail(frame, "the leave button does not leave", 1);
    if (t == kStayDocked) pt::InjectMouseMove(kLeaveX, kLeaveY);
    // The first frame over the button takes every press piled up in flight;
    // the click comes after it, and again should one go astray.
    if (t > kStayDocked && (t - kStayDocked) % 4 == 2) {
      pt::InjectMouseDown(MOUSE_LEFT);
      pt::InjectMouseUp(MOUSE_LEFT);
    }
  }

  Mood mood_ = Mood::Fly;
  long since_ = 0;
  bool w_ = false, a_ = false, d_ = false, tab_ = false, firing_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::atol(argv[1]) : 216000;
  const double maxGrowthMib = argc > 2 ? std::atof(argv[2]) : 8;
  if (frames < 1) {
    std::fprintf(stderr, "usage: soak [battle frames] [max growth in MiB]\n");
    return 2;
  }
  if (!ChangeToProgramFolder(argv[0])) {
    std::fprintf(stderr, "soak: cannot move to the program's folder\n");
    return 2;
  }
  pt::SetDisplayMode(pt::DisplayMode::Sink);

  Player player;
  Memory atMinute, atEnd;
  long battleFrames = 0;
  long checked = 0;
  long lost = 0;      // frames in which slot 1 held no ship
  long switches = 0;  // changes of the followed ship
  int followed = 1;
  // The last sixth of the run is fought without shields.
  const long shieldsDown = frames - frames / 6;
  // Enter is pressed before the title screen starts, so title frame 1 ends
  // it; Flip 0 is then the black frame and battle frame f is Flip f.
  Press(KEY_RETURN);
  pt::SetFlipHook([&](int flip) {
    const long frame = flip;
    if (frame == 0) return;
    battleFrames = frame;
    CheckWorld(frame);
    checked++;
    if (exist[1] != 1) lost++;
    if (control != followed) switches++;
    followed = control;
    if (frame == kOneMinute) atMinute = ReadMemory();
    if (frame % 36000 == 0 || frame == frames) {
      const Census c = Count();
      const Memory m = ReadMemory();
      std::printf(
          "frame %7ld: %4d ships, %3d bullets, %4d particles, %3d animations; "
          "%ld dockings; RSS %.1f MiB, peak %.1f MiB\n",
          frame, c.ships, c.bullets, c.particles, c.animations, player.dockings, Mib(m.rssKb),
          Mib(m.hwmKb));
      std::fflush(stdout);
    }
    if (frame >= frames) {
      atEnd = ReadMemory();
      player.ReleaseAll();
      Press(KEY_ESCAPE);
      return;
    }
    player.Step(frame);
    if (frame < shieldsDown) Shield();
  });
  const int status = voidgate_main();
  pt::SetFlipHook(nullptr);

  bool ok = status == 0 && failures == 0 && battleFrames == frames && checked == frames;
  std::printf(
      "%ld battle frames, %ld checked, %ld failed checks; %ld dockings, %ld leaves, "
      "%ld docking attempts given up; unshielded from frame %ld: %ld frames without a ship "
      "in slot 1, %ld changes of the followed ship\n",
      battleFrames, checked, failures, player.dockings, player.leaves, player.dockAttemptsGivenUp,
      shieldsDown, lost, switches);
  // Ten minutes of play always give the player a chance to dock.
  if (frames >= 10 * kOneMinute && player.dockings == 0) {
    std::printf("the player never docked\n");
    ok = false;
  }
  if (frames >= kOneMinute) {
    const double growth = Mib(atEnd.hwmKb - atMinute.hwmKb);
    std::printf(
        "peak RSS at frame %ld: %.1f MiB (RSS %.1f MiB); at frame %ld: %.1f MiB "
        "(RSS %.1f MiB); growth of the peak %.1f MiB (allowed %.1f)\n",
        kOneMinute, Mib(atMinute.hwmKb), Mib(atMinute.rssKb), frames, Mib(atEnd.hwmKb),
        Mib(atEnd.rssKb), growth, maxGrowthMib);
    if (growth > maxGrowthMib) {
      std::printf("memory kept growing after the first minute\n");
      ok = false;
    }
  }
  if (status != 0) std::printf("the main routine returned %d\n", status);
  if (battleFrames != frames) std::printf("the battle ended at frame %ld\n", battleFrames);
  std::printf(ok ? "soak passed\n" : "soak FAILED\n");
  return ok ? 0 : 1;
}
