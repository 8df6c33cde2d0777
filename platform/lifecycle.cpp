// Start-up, shut-down and the reset that gives each test a fresh platform.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/audio_output.h"
#include "platform/display.h"
#include "platform/draw_state.h"
#include "platform/events.h"
#include "platform/handles.h"
#include "platform/images.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/record.h"
#include "platform/render.h"
#include "platform/sounds.h"

void StartPlatform() {
  // The game never quits through SDL; keep SDL from installing signal
  // handlers that would swallow Ctrl+C.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!SDL_WasInit(SDL_INIT_TIMER | SDL_INIT_EVENTS)) SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS);
}

void StopPlatform() {
  platform::CloseAudioOutput();
  platform::CloseDisplay();
  SDL_Quit();
}

bool ChangeToProgramFolder(const char* argv0) {
  std::error_code error;
  // /proc/self/exe names the program even when it was started through PATH.
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error && argv0) program = std::filesystem::absolute(argv0, error);
  if (error || program.empty()) return false;
  return chdir(program.parent_path().c_str()) == 0;
}

void platform_testing::ResetPlatform() {
  platform::CloseAudioOutput();
  platform::ResetSounds();
  platform::CloseDisplay();
  platform::ResetImages();
  platform::ResetHandles();
  // Events a test pushed and never asked about must not reach the next one.
  if (SDL_WasInit(SDL_INIT_EVENTS)) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  platform::ResetInput();
  platform::ResetPointerVisibility();
  platform::ResetDrawState();
  platform::ResetRecord();
  platform::ResetFlips();
  platform::ResetRandom();
  platform::SetCulling(true);
}
