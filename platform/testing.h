// Hooks for tests, benchmarks and long runs: a headless display, injected
// input, a record of every draw call, and access to the sound mixer.
// The game itself never includes this file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform_testing {

// How Graphics opens the display.
enum class DisplayMode {
  Window,     // a real window (the default)
  Offscreen,  // SDL's software renderer on a 1024x768 surface; no display needed
  Sink,       // draws nothing at all: for long runs and benchmarks of the game logic
};

// Chooses the display for the next Graphics call. Offscreen and Sink never
// pace Flip and never open an audio device (the mixer runs on demand, see
// MixAudio). They have no window, so SDL's queue holds only what a test
// pushes there; tests mostly inject input instead.
void SetDisplayMode(DisplayMode mode);
DisplayMode GetDisplayMode();

// Puts the platform back as it was at start: closes the display and the audio
// device, forgets every object and handle (the next handle is 1 again), clears
// input, drawing state, the record, the flip hook and the frame counter, and
// restarts the random generator from its fixed start state. The display mode
// chosen last stays chosen. Each test starts with this.
void ResetPlatform();

// ---- The draw record ----

enum class DrawOp { Image, Tile, Text, Rect, Line, Cls, Flip };

struct DrawCall {
  DrawOp op;
  ObjectHandle handle;  // image handle for Image and Tile, else 0
  double x, y;          // position (x1, y1 for a line; top-left for text and rects)
  double x2, y2;        // line end, or rect width and height
  int frame;            // image cell; last-pixel flag for a line; sync for Flip
  std::string text;     // for Text
  int flipCount;        // number of Flip calls made before this call
  // The drawing state the call used.
  int blend;
  double alpha;
  int red, green, blue;
  double rotation;
  double scaleX, scaleY;
};

// Starts (clearing what was there) or stops recording draw calls, Cls and Flip.
// Every call the game makes is recorded, in every display mode: calls with
// handle 0 and pictures culled off the screen as well.
void SetRecording(bool on);
const std::vector<DrawCall>& RecordedCalls();
void ClearRecord();

// The drawing state as it stands now.
struct DrawState {
  int blend;
  double alpha;
  int red, green, blue;
  double rotation;
  double scaleX, scaleY;
  bool midHandle;
};
DrawState CurrentDrawState();

// Whether HideMouse has hidden the system pointer since ResetPlatform.
bool PointerHidden();

// Number of Flip calls since ResetPlatform.
int FlipCount();
// Called at the start of every Flip, before input is gathered, with the number
// of Flips made before this one. Tests use it to script input frame by frame.
void SetFlipHook(std::function<void(int flipIndex)> hook);

// Pixels of the back buffer as 0xAARRGGBB, row by row (empty in Sink mode
// or without a display). Taken before Flip presents.
std::vector<uint32_t> ReadPixels();
// Saves the back buffer as a PNG. Returns false on failure.
bool SaveScreenshot(const std::string& path);

// ---- Injected input (the same path real events take) ----

void InjectKeyDown(int key);
void InjectKeyUp(int key);
void InjectMouseMove(int x, int y);
void InjectMouseDown(int button);
void InjectMouseUp(int button);
// The application was suspended or resumed: every count and held state clears.
void InjectSuspend();

// ---- Sound ----

// Mixes the next `frames` stereo frames (interleaved 16-bit, 44100 Hz) of
// every playing channel, as the audio device would pull them. Where no audio
// device is open (Offscreen, Sink, or no sound at all) each Flip also lets
// 1/60 s of sound time pass, unheard, so channels finish as they would.
std::vector<int16_t> MixAudio(int frames);
// Number of channels currently playing (not paused, not finished).
int PlayingChannels();

// ---- Random numbers ----

// Number of Rnd draws since ResetPlatform.
uint64_t RndDraws();
// Makes the next Rnd calls return fraction * n for each fraction queued here,
// in order, before the generator resumes. Each fraction is in [0, 1).
void QueueRndFractions(const std::vector<double>& fractions);

}  // namespace platform_testing
