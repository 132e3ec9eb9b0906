#pragma once
// A play-screen stand-in that records what the quests and level objects show.
#include <string>
#include <vector>

#include "gameplay/QuestHud.hpp"

namespace tarmac::test {

struct FakeHud : QuestHud {
  std::vector<float> timer;
  std::vector<std::string> toasts;  // "id message life"
  std::vector<std::string> broken;  // toast ids
  std::string progress;             // "title fill" while shown, empty while hidden
  void ShowTimer(float seconds) override { timer.push_back(seconds); }
  void ShowJumpToast(const std::string& id, const std::string& message, float life) override {
    toasts.push_back(id + " " + message + " " + std::to_string(life).substr(0, 3));
  }
  void BreakToast(const std::string& id) override { broken.push_back(id); }
  void ShowProgress(const std::string& title, float fill) override {
    progress = title + " " + std::to_string(fill).substr(0, 4);
  }
  void HideProgress() override { progress.clear(); }
};

}  // namespace tarmac::test
