// The heads-up widgets through whole missions played from the first scene: at sampled frames the
// lap counter, the place, the time left and the parking hits read what the game holds (the player
// car's statistics and the mission's time left). The samples are printed as a table.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "cars/Player.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "data/StageLevel.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/TextBase.hpp"
#include "engine/ui/Toggle.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/RacingManager.hpp"
#include "services/DebugMode.hpp"
#include "services/QualityManager.hpp"
#include "tests/e2e/MissionRun.hpp"
#include "ui/widgets/UILapCount.hpp"
#include "ui/widgets/UIParkingCollisonCounter.hpp"
#include "ui/widgets/UIRaceOrderController.hpp"
#include "ui/widgets/UIRaceOrderItem.hpp"
#include "ui/widgets/UITimeout.hpp"

namespace tarmac::test {
namespace {

class InGameWidgets : public MissionRun {
 protected:
  // What the widgets read and what the game held, at one frame.
  struct Sample {
    float at = 0.0f;  // s since the mission started
    std::string lap, place, timeLeft, hits;
    std::string wantLap, wantPlace, wantTimeLeft, wantHits;
  };

  static std::string Text(const engine::Ref<engine::ui::TextBase>& label) { return label ? label->text() : "-"; }

  Sample Take(float since) const {
    Sample s;
    s.at = engine::Time::time() - since;
    const PlayerControllerBase* own = Player::playerController();
    const StageLevel* quest = GameplayController::currentMainQuest();
    const GameplayController::ModeData* mode = GameplayController::modeData();
    if (const auto* w = engine::FindObjectOfType<UILapCount>(true)) s.lap = Text(w->textValue);
    // The place is the race order list's row of the player's car (the single place widget shows only
    // in a play scene of the race mode, which the city is not).
    if (const auto* list = engine::FindObjectOfType<UIRaceOrderController>(true); list && own)
      for (const engine::Ref<UIRaceOrderItem>& row : list->items)
        if (row && row->gameObject()->activeSelf() && row->playerStatistic() == &own->statistics)
          s.place = Text(row->textOrder);
    if (const auto* w = engine::FindObjectOfType<UITimeout>(true)) s.timeLeft = Text(w->timeText);
    if (const auto* w = engine::FindObjectOfType<UIParkingCollisonCounter>(true)) s.hits = Text(w->textValue);
    if (own && mode) {
      const int total = mode->lap;
      s.wantLap = std::to_string(std::min(own->statistics.lap() + 1, total)) + "/" + std::to_string(total);
      s.wantPlace = std::to_string(own->statistics.order() + 1);
      const float target = own->statistics.targetQuestValue(), left = own->statistics.currentQuestValue();
      s.wantHits = std::to_string(static_cast<int>(target - left)) + "/" + std::to_string(static_cast<int>(target));
    }
    if (quest) s.wantTimeLeft = UITimeout::TimeText(quest->timeLeft);
    return s;
  }

  // Samples every `every` seconds while `frames` frames are played by `play`, which returns false
  // once the mission is over.
  template <class Play>
  std::vector<Sample> Sampled(int frames, float every, Play play) {
    std::vector<Sample> samples;
    const float since = engine::Time::time();
    float next = 0.0f;
    for (int i = 0; i < frames && play(); ++i) {
      Step();
      if (engine::Time::time() - since < next) continue;
      samples.push_back(Take(since));
      next += every;
    }
    return samples;
  }

  static void Print(const char* title, const std::vector<Sample>& samples) {
    std::cout << title << "\n   t (s) | lap   | place | time left | hits\n";
    for (const Sample& s : samples)
      std::cout << std::setw(8) << std::fixed << std::setprecision(2) << s.at << " | " << std::setw(5) << s.lap
                << " | " << std::setw(5) << s.place << " | " << std::setw(9) << s.timeLeft << " | " << s.hits << "\n";
  }
};

TEST_F(InGameWidgets, FollowTheStreetRace) {
  QualityManager::SetQuality(Quality::High);
  DebugMode* debug = engine::GameObject::Create("DebugMode")->AddComponent<DebugMode>();
  debug->autoPlayToggle = engine::GameObject::Create("AutoPlay", debug->transform())->AddComponent<engine::ui::Toggle>();
  DebugMode::SetIsOn(true);
  debug->autoPlayToggle->set_isOn(true);
  StartMission("stage_race");
  ASSERT_FALSE(HasFatalFailure());

  const std::vector<Sample> samples =
      Sampled(60 * 120, 5.0f, [] { return RacingManager::vehicleStatisticsResult().empty(); });
  Print("street race", samples);
  ASSERT_GT(samples.size(), 4u);
  for (const Sample& s : samples) {
    EXPECT_EQ(s.lap, s.wantLap) << s.at;
    EXPECT_EQ(s.place, s.wantPlace) << s.at;
    EXPECT_EQ(s.timeLeft, s.wantTimeLeft) << s.at;
  }
  EXPECT_EQ(samples.front().lap, "1/1");
  EXPECT_NE(samples.front().place, "") << "the place shows from the start";
  // The rows stand 85 units apart in race order.
  const auto* list = engine::FindObjectOfType<UIRaceOrderController>(true);
  ASSERT_TRUE(list);
  int rows = 0;
  for (const engine::Ref<UIRaceOrderItem>& row : list->items)
    if (row && row->gameObject()->activeSelf()) ++rows;
  EXPECT_EQ(rows, static_cast<int>(RacingManager::vehicles().size()));
}

TEST_F(InGameWidgets, FollowAParkingMissionWithAHit) {
  StartMission("stage_parking");
  ASSERT_FALSE(HasFatalFailure());
  // Past the bay into the parked car behind it: one hit.
  PathPilot pilot({{-140, 0, 320}, {-60, 0, 320}}, 25.0f, false);
  const std::vector<Sample> samples = Sampled(60 * 16, 1.0f, [this, &pilot] {
    if (PlayerControllerBase* driven = Player::playerController()) pilot.Drive(*driven);
    return !announced.has_value();
  });
  Print("parking", samples);
  ASSERT_GT(samples.size(), 6u);
  for (const Sample& s : samples) {
    EXPECT_EQ(s.hits, s.wantHits) << s.at;
    EXPECT_EQ(s.timeLeft, s.wantTimeLeft) << s.at;
  }
  EXPECT_EQ(samples.front().hits, "0/5");
  EXPECT_NE(samples.back().hits, "0/5") << "the parked car was hit; announced: " << announced.has_value();
  EXPECT_NE(samples.front().timeLeft, samples.back().timeLeft) << "the time runs";
}

}  // namespace
}  // namespace tarmac::test
