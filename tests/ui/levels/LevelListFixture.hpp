#pragma once
// The app interface over a loaded hub whose catalogue has levels of several modes:
//   stage "city":   c1 Time (0), c2 Pvp (1), c3 Pvp (2), c4 Time (3)
//   stage "desert": d1 Pvp (4), d2 Destroy (5)
// with a state machine, the notice toast and a recorder of the rewarded videos asked for.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/interface/AppInterface.hpp"
#include "data/StageDatas.hpp"
#include "engine/render/DisplaySize.hpp"
#include "engine/ui/UiDriver.hpp"
#include "framework/Wiring.hpp"
#include "tests/data/HubFixture.hpp"
#include "tests/ui/hud/NoticeToastFixture.hpp"
#include "ui/levels/PopupStageLevel.hpp"
#include "ui/levels/UISelectStageLevel.hpp"
#include "ui/missions/RewardedVideo.hpp"

namespace tarmac::test {

struct RecordedVideos : RewardedVideo {
  explicit RecordedVideos(std::vector<std::string>& asked, std::function<void(Outcome)>& answer)
      : asked(asked), answer(answer) {}
  void Show(std::function<void(Outcome)> onResult, const std::string& placementName,
            const std::string& itemName) override {
    asked.push_back(placementName + "/" + itemName);
    answer = std::move(onResult);
  }
  std::vector<std::string>& asked;
  std::function<void(Outcome)>& answer;
};

class LevelListTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    engine::DisplaySize::Set(1080.0f, 1920.0f);
    CreateMachine();
    DataManager* hub = CreateHub();
    hub->stageDatas = Stages({{"city", {"c1", "c2", "c3", "c4"}}, {"desert", {"d1", "d2"}}});
    const GameMode modes[] = {GameMode::Time, GameMode::Pvp, GameMode::Pvp, GameMode::Time, GameMode::Pvp,
                              GameMode::Destroy};
    int i = 0;
    for (Stage& stage : hub->stageDatas->list)
      for (StageLevel& level : stage.levels) level.mode = modes[i++];
    AppInterface::Build();
    toast = std::make_unique<NoticeToastScene>();
    Wiring<RewardedVideo>::Wire(std::make_unique<RecordedVideos>(videos, answer));
    Step();
    ASSERT_TRUE(DataManager::IsLoaded());
  }

  static StageLevel& Level(const std::string& id) {
    StageLevel* found = nullptr;
    for (Stage& stage : DataManager::StageDatas()->list)
      for (StageLevel& level : stage.levels)
        if (level.id == id) found = &level;
    return *found;
  }
  static UISelectStageLevel* Card(const std::string& id) {
    for (const engine::Ref<UISelectStageLevel>& card : PopupStageLevel::instance()->uiList)
      if (card->data() == &Level(id)) return card.get();
    return nullptr;
  }
  static std::string CardPath(const std::string& id) { return "PopupStageLevel/Strip/Content/LEVEL " + id; }
  // The levels whose cards the filter shows, in strip order.
  static std::vector<std::string> Shown() {
    std::vector<std::string> ids;
    for (const engine::Ref<UISelectStageLevel>& card : PopupStageLevel::instance()->uiList)
      if (card->gameObject()->activeSelf()) ids.push_back(card->data()->id);
    return ids;
  }
  // Opens the list and plays until it is up and scrolled.
  void Open() {
    PopupStageLevel::Show();
    Step(90);
  }
  static std::string Text(const std::string& path) { return engine::ui::UiDriver::ReadText(path); }

  std::unique_ptr<NoticeToastScene> toast;
  std::vector<std::string> videos;
  std::function<void(RewardedVideo::Outcome)> answer;
};

}  // namespace tarmac::test
