// The widgets that follow one value of the player slot's statistics: laps, teleports left, parking
// hits left; and the time-left label's text.
#include <gtest/gtest.h>

#include <string>

#include "cars/Player.hpp"
#include "cars/PlayerStatisticsId.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "gameplay/GameplayController.hpp"
#include "tests/support/EngineFixture.hpp"
#include "ui/hud/UIPerfectToast.hpp"
#include "ui/widgets/UILapCount.hpp"
#include "ui/widgets/UIParkingCollisonCounter.hpp"
#include "ui/widgets/UITeleportCount.hpp"
#include "ui/widgets/UITimeout.hpp"

namespace tarmac::test {
namespace {

// Each test builds its own widget through Make, switches its object on, and then drives it through
// events only, reading the result from the shared label pointer. The widgets are not told directly
// about values, so a passing test also shows that they subscribed when enabled.
class StatisticWidgetsTest : public EngineTest {
 protected:
  // A widget of type W with its label, on an object still inactive.
  template <class W>
  W* Make(engine::ui::Text** label) {
    auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>("Widget");
    // Switched off before the widget is added, so that the test can fill in its remaining fields,
    // such as the teleport button, before activation makes the widget use them.
    go->SetActive(false);
    *label = engine::GameObject::CreateWith<engine::ui::RectTransform>("Value", go->transform())
                 ->AddComponent<engine::ui::Text>();
    W* widget = go->AddComponent<W>();
    // Decided at compile time: a widget type without a textValue member still builds and is left
    // unwired. The timeout test therefore assigns timeText itself.
    if constexpr (requires { widget->textValue; }) widget->textValue = *label;
    return widget;
  }
  static void Post(int id, float value) { Player::RaiseEvent(id, value); }

  engine::ui::Text* label = nullptr;
};

TEST_F(StatisticWidgetsTest, LapCounterCountsLapsUpToTheTotal) {
  auto* banner = engine::GameObject::CreateWith<engine::ui::RectTransform>("Banner")->AddComponent<engine::ui::Text>();
  banner->gameObject()->AddComponent<UIPerfectToast>();
  UILapCount* laps = Make<UILapCount>(&label);
  laps->gameObject()->SetActive(true);
  struct Case {
    float posted;
    const char* reads;
  };
  // The posted value is laps completed and the label shows the lap being driven: posted plus one,
  // held at the total. So 2 gives 3/3, and 3 would give 4 but stays at 3/3. The fraction is
  // dropped before adding, so 1.7 counts as 1 and reads 2/3. The total of 3 applies without mode
  // data having been sent.
  for (const Case& c : {Case{0, "1/3"}, Case{1, "2/3"}, Case{2, "3/3"}, Case{3, "3/3"}, Case{1.7f, "2/3"}}) {
    Post(PlayerStatisticsId::LAP, c.posted);
    EXPECT_EQ(label->text(), c.reads) << c.posted;
  }
  // Races here are of one lap (the race lap setting is below 2): no lap banner.
  EXPECT_EQ(banner->text(), "");
}

TEST_F(StatisticWidgetsTest, LapCounterTakesTheTotalFromTheModeDataAndStopsListeningWhenDisabled) {
  UILapCount* laps = Make<UILapCount>(&label);
  laps->gameObject()->SetActive(true);
  GameplayController::ModeData single;
  single.lap = 1;
  GameplayController::OnModeDataChanged().Invoke(single);
  EXPECT_EQ(label->text(), "1/1");
  // One lap done would read 2, but the total of 1 caps it.
  Post(PlayerStatisticsId::LAP, 1);
  EXPECT_EQ(label->text(), "1/1");
  laps->gameObject()->SetActive(false);
  single.lap = 4;
  // A widget still subscribed would take the total of 4 and the lap value 0 and read 1/4; the
  // unchanged 1/1 shows that both subscriptions ended with the disabling.
  GameplayController::OnModeDataChanged().Invoke(single);
  Post(PlayerStatisticsId::LAP, 0);
  EXPECT_EQ(label->text(), "1/1");
}

TEST_F(StatisticWidgetsTest, ADestroyedWidgetIsNeverCalled) {
  UILapCount* laps = Make<UILapCount>(&label);
  laps->gameObject()->SetActive(true);
  // Destroyed at once rather than at the end of a frame, so the widget's memory is already gone
  // when the two events it listened to are raised.
  engine::DestroyImmediate(laps->gameObject());
  Post(PlayerStatisticsId::LAP, 1);  // ASan would catch a call into the freed widget
  GameplayController::OnModeDataChanged().Invoke(GameplayController::ModeData{});
}

TEST_F(StatisticWidgetsTest, TeleportCounterShowsTheTeleportsAPlayerCanStillUse) {
  UITeleportCount* teleports = Make<UITeleportCount>(&label);
  auto* button = engine::GameObject::CreateWith<engine::ui::RectTransform>("Teleport")->AddComponent<engine::ui::Button>();
  teleports->button = button;
  teleports->gameObject()->SetActive(true);
  EXPECT_EQ(label->text(), "") << "blank until a value comes without a car";
  // The label shows one less than the posted value, so 3 reads x2 and 1 reads x0. The button
  // follows the number shown, not the number posted: it is off at x0 although the statistic is
  // still 1.
  Post(PlayerStatisticsId::TELEPORTCOUNT, 3);
  EXPECT_EQ(label->text(), "x2");
  EXPECT_TRUE(button->interactable());
  Post(PlayerStatisticsId::TELEPORTCOUNT, 1);
  EXPECT_EQ(label->text(), "x0");
  EXPECT_FALSE(button->interactable());
}

TEST_F(StatisticWidgetsTest, ParkingCounterShowsHitsMadeOfTheAllowed) {
  UIParkingCollisonCounter* hits = Make<UIParkingCollisonCounter>(&label);
  hits->gameObject()->SetActive(true);
  // Hits made are the allowed number minus those remaining. Both start at 5, giving 5 - 5 = 0.
  EXPECT_EQ(label->text(), "0/5");
  Post(PlayerStatisticsId::CURRENTQUESTVALUE, 3);  // two hits made, three still allowed
  EXPECT_EQ(label->text(), "2/5");
  // The remaining 3 is kept while the allowed number changes, so the label becomes 4 - 3 = 1 of 4.
  Post(PlayerStatisticsId::TARGETQUESTVALUE, 4);
  EXPECT_EQ(label->text(), "1/4");
  Post(PlayerStatisticsId::TARGETQUESTVALUE, 0);  // none set counts as 5
  EXPECT_EQ(label->text(), "2/5");
  hits->gameObject()->SetActive(false);
  // Enabling again also resets the remaining hits; had the 3 been kept, this would read 2/5.
  hits->gameObject()->SetActive(true);  // a new mission starts from 5 again
  EXPECT_EQ(label->text(), "0/5");
}

TEST(TimeoutText, ShowsMinutesSecondsAndMilliseconds) {
  struct Case {
    float seconds;
    const char* reads;
  };
  // A negative time is held at zero. 3725 s is 62 min 5 s and reads 02:05, because minutes wrap at
  // 60 and no hours are shown. 59.999 must keep its 999 ms and not round up to a full minute.
  for (const Case& c : {Case{75.5f, "01:15:500"}, Case{-3.0f, "00:00:000"}, Case{3725.0f, "02:05:000"},
                        Case{0.0f, "00:00:000"}, Case{59.999f, "00:59:999"}})
    EXPECT_EQ(UITimeout::TimeText(c.seconds), c.reads) << c.seconds;
}

TEST_F(StatisticWidgetsTest, TimeoutStartsHiddenAndShowsWhenTheQuestShowsTime) {
  UITimeout* timeout = Make<UITimeout>(&label);
  timeout->timeText = label;
  timeout->gameObject()->SetActive(true);
  // The widget switches its own object off while being activated, so the static Show has to reach
  // an inactive widget.
  EXPECT_FALSE(timeout->gameObject()->activeSelf());
  UITimeout::Show(75.5f);
  EXPECT_TRUE(timeout->gameObject()->activeSelf());
  EXPECT_EQ(label->text(), "01:15:500");
}

}  // namespace
}  // namespace tarmac::test
