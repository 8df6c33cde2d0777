// Runs the whole program on the headless display with input and world
// changes scripted frame by frame.
//
// Every Flip has an index (0 for the program's first Flip). An action given
// for index i runs at the start of that Flip, so the program sees it from the
// next frame on. With Enter seen in title frame k, the title screen flips
// k - 1 times, the black frame after it is Flip k - 1 and battle frame j is
// Flip k - 1 + j.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "game/game.h"
#include "platform/testing.h"

namespace game_script {

namespace pt = platform_testing;

inline void press(int key) {
  pt::InjectKeyDown(key);
  pt::InjectKeyUp(key);
}

class Script {
 public:
  // Runs `action` at the start of the Flip with this index.
  Script& at(int flip, std::function<void()> action) {
    actions_[flip].push_back(std::move(action));
    return *this;
  }
  // A key pressed during title frame k (k >= 1) is seen in title frame k + 1.
  Script& PressAt(int flip, int key) {
    return at(flip, [key] { press(key); });
  }

  // Runs the main routine. Should the script never end it, Escape is pressed
  // after `limit` flips so that a faulty loop fails instead of hanging.
  int run(int limit = 2000) {
    pt::SetFlipHook([this, limit](int flip) {
      auto it = actions_.find(flip);
      if (it != actions_.end())
        for (auto& action : it->second) action();
      if (flip >= limit) press(KEY_ESCAPE);
    });
    int status = voidgate_main();
    pt::SetFlipHook(nullptr);
    return status;
  }

 private:
  std::map<int, std::vector<std::function<void()>>> actions_;
};

// Flip index of battle frame j when Enter was seen in title frame k.
constexpr int BattleFlip(int enterFrame, int j) { return enterFrame - 1 + j; }

}  // namespace game_script
