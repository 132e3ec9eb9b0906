// The level list popup: the mode filter and its tabs, the lock and trial rules, the card texts,
// choosing a level, the 24-hour trial by rewarded video, the scroll and the carousel effect.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/StageLevel.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "framework/GameSettings.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/GarageScreens.hpp"
#include "tests/ui/levels/LevelListFixture.hpp"
#include "ui/framework/UIAnim.hpp"

namespace tarmac::test {
namespace {

using engine::ui::UiDriver;
using Ids = std::vector<std::string>;

// Opens the level list over the fixture's six levels and checks which cards it shows, locks or
// lets play. Clicks go through scene paths, and results are read from the cards, the stored
// settings, the current level and the game state. Since the popup takes its filter from the stored
// mode when it opens, tests set that mode, and usually the level data too, before Open. Tests that
// need every card store 999, the value the All tab writes, and those that store nothing get the
// races.
struct FilterCase {
  const char* name;
  int stored;  // -1: never stored
  bool showTab;
  Ids shown;
  const char* tabOn;  // the tab turned on, or none
};

class LevelListFilterTest : public LevelListTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(LevelListFilterTest, TheStoredModePicksTheTabAndTheCards) {
  const FilterCase& c = GetParam();
  // A stored 0 is the Time mode, so a fresh install needs -1, which leaves the setting unwritten.
  if (c.stored >= 0) GameSettings::Set(SettingsKeys::GAME_MODE, c.stored);
  // Set before opening, as the filter depends on it as well as the tab bar.
  PopupStageLevel::instance()->showTab = c.showTab;
  Open();
  EXPECT_EQ(Shown(), c.shown);
  EXPECT_EQ(UiDriver::IsVisible("PopupStageLevel/Tabs"), c.showTab);
  if (c.tabOn) {
    EXPECT_TRUE(UiDriver::Find(std::string("PopupStageLevel/Tabs/") + c.tabOn)->GetComponent<engine::ui::Toggle>()->isOn());
  }
}

const Ids kAll{"c1", "c2", "c3", "c4", "d1", "d2"};
// A value that matches no tab, such as 4242, falls back to the races just like a fresh install.
// Without tabs the stored mode is ignored: 0 would leave only c1 and c4, yet all six cards show.
INSTANTIATE_TEST_SUITE_P(
    Modes, LevelListFilterTest,
    ::testing::Values(FilterCase{"FreshInstallShowsRaces", -1, true, {"c2", "c3", "d1"}, "TabPvp"},
                      FilterCase{"StoredTime", 0, true, {"c1", "c4"}, "TabTime"},
                      FilterCase{"StoredAllShowsEveryLevel", 999, true, kAll, "TabAll"},
                      FilterCase{"DamagedValueShowsRaces", 4242, true, {"c2", "c3", "d1"}, "TabPvp"},
                      FilterCase{"WithoutTabsEveryLevel", 0, false, kAll, nullptr}),
    [](const ::testing::TestParamInfo<FilterCase>& row) { return std::string(row.param.name); });

TEST_F(LevelListTest, ATabFiltersTheCardsAndIsRemembered) {
  Open();
  UiDriver::Click("PopupStageLevel/Tabs/TabDestroy");
  EXPECT_EQ(Shown(), Ids{"d2"});
  EXPECT_EQ(GameSettings::Get(SettingsKeys::GAME_MODE), static_cast<int>(GameMode::Destroy));
  UiDriver::Click("PopupStageLevel/Tabs/TabAll");
  EXPECT_EQ(Shown(), kAll);
  // All is not one of the modes a level carries in these tests, so it is remembered by a number of
  // its own.
  EXPECT_EQ(GameSettings::Get(SettingsKeys::GAME_MODE), 999);
}

// Which cards are locked and which offer the trial, after each fill.
struct LockView {
  Ids locked, trial;
};
// Goes through every card, also those the filter hides, in strip order. It returns a value, so its
// checks must be EXPECT: a GoogleTest ASSERT only compiles in a void function.
LockView Locks() {
  LockView view;
  for (const engine::Ref<UISelectStageLevel>& card : PopupStageLevel::instance()->uiList) {
    if (!card->data()->isUnlocked) view.locked.push_back(card->data()->id);
    if (card->buttonAdsTrial->gameObject()->activeSelf()) view.trial.push_back(card->data()->id);
    // The lock follows isCanPlay and not isUnlocked, because a level in trial stays locked in the
    // data but must show no lock.
    EXPECT_EQ(card->lockObject->activeSelf(), !card->isCanPlay()) << card->data()->id;
  }
  return view;
}

TEST_F(LevelListTest, ALevelIsLockedUntilTheOneBeforeItInItsStageHasARank) {
  GameSettings::Set(SettingsKeys::GAME_MODE, 999);
  Level("c2").isUnlocked = true;  // the rule decides, not what unlocked it before
  Open();
  LockView view = Locks();
  EXPECT_EQ(view.locked, (Ids{"c2", "c3", "c4", "d2"}));  // each stage's first level is open
  // c4's trial rests on c1, the Time level before it; c2, c3 and d2 have no open level of their mode before them.
  EXPECT_EQ(view.trial, Ids{"c4"});

  // A rank on c1 opens c2 at the next fill. c3 stays locked because c2 has no rank yet, and d2
  // because d1 has none.
  Level("c1").set_currentRank(1);
  PopupStageLevel::instance()->FillData();
  view = Locks();
  EXPECT_EQ(view.locked, (Ids{"c3", "c4", "d2"}));
  EXPECT_EQ(view.trial, (Ids{"c3", "c4"}));  // c3's race before it, c2, is open now
}

TEST_F(LevelListTest, ALockedLevelInTrialPlaysWithoutLockNorOffer) {
  GameSettings::Set(SettingsKeys::GAME_MODE, 999);
  // An end time ahead of the clock is enough to play. The level itself stays locked, so the trial
  // does not disturb the rank rule, and the offer disappears while the trial runs.
  Level("c4").set_timeTrial(engine::Clock::NowTicks() + engine::Clock::TicksPerSecond);
  Open();
  UISelectStageLevel* card = Card("c4");
  EXPECT_FALSE(card->data()->isUnlocked);
  EXPECT_TRUE(card->isCanPlay());
  EXPECT_FALSE(card->isCanTrial());
  EXPECT_FALSE(card->lockObject->activeSelf());
  EXPECT_FALSE(card->buttonAdsTrial->gameObject()->activeSelf());
}

struct ScoreCase {
  GameMode mode;
  float record;
  const char* text;
};

// A plain TEST, since the text is made by a static function that needs neither hub nor popup.
TEST(UISelectStageLevelText, TheBestResultReadsByMode) {
  // Times read as minutes, seconds and milliseconds: 65.432 s is 1 min, 5 s and 432 ms, so
  // 01:05:432. A record of 0 or below counts as no result yet and gives the invitation instead,
  // whatever unit the mode uses.
  const ScoreCase cases[] = {
      {GameMode::Time, 65.432f, "BEST TIME: 01:05:432"},    {GameMode::Trial, 3.5f, "BEST TIME: 00:03:500"},
      {GameMode::Destroy, 1250.0f, "BEST SCORE: 1250"},     {GameMode::JumpDistance, 87.5f, "BEST DISTANCE: 87.5"},
      {GameMode::Pvp, 2.0f, "POSITION: 2"},                 {GameMode::Pvp, 0.0f, "LET'S CREATE NEW RECORD!"},
      {GameMode::Time, -1.0f, "LET'S CREATE NEW RECORD!"},
  };
  for (const ScoreCase& c : cases) EXPECT_EQ(UISelectStageLevel::BestScoreText(c.mode, c.record), c.text) << c.text;
}

TEST_F(LevelListTest, ACardShowsTrackModeAndWinRate) {
  GameSettings::Set(SettingsKeys::GAME_MODE, 999);
  Level("d2").totalPlay = 10;
  Level("d2").totalComplete = 3;
  Level("d2").bestRecord = 1250.0f;
  Open();
  UISelectStageLevel* card = Card("d2");
  // The number counts through both stages: four levels in city, then d2 as the second of desert,
  // makes 6, padded to three digits.
  EXPECT_EQ(card->levelName->text(), "TRACK 006");
  EXPECT_EQ(card->modeName->text(), "BOOMB");
  // Both counts are padded to two digits, so 3 wins in 10 plays read 03/10.
  EXPECT_EQ(card->winRate->text(), "WIN/PLAY: 03/10");
  EXPECT_EQ(card->bestScore->text(), "BEST SCORE: 1250");
  EXPECT_EQ(card->iconMode->sprite(), card->iconDestroy.get());
  // No rank was set on d2, and a level without one takes the first icon.
  EXPECT_EQ(card->iconRank->sprite(), card->iconRanks[0].get());

  card->FillData(false);  // without mode information the mode hides
  EXPECT_FALSE(card->modeName->gameObject()->activeSelf());
  EXPECT_FALSE(card->iconMode->gameObject()->activeSelf());
}

TEST_F(LevelListTest, ChoosingAnOpenLevelStartsItAndALockedOneOnlyTellsWhy) {
  GameSettings::Set(SettingsKeys::GAME_MODE, 999);
  Open();
  // Kept to show that a click on a locked card leaves the current level untouched.
  StageLevel* before = DataManager::StageDatas()->currentLevel();
  UiDriver::Click(CardPath("c2"));
  EXPECT_EQ(toast->text(), UISelectStageLevel::kLockedNotice);
  EXPECT_EQ(DataManager::StageDatas()->currentLevel(), before);
  EXPECT_NE(GameStateManager::CurrentState(), GameState::Init);

  UiDriver::Click(CardPath("c1"));
  EXPECT_EQ(DataManager::StageDatas()->currentLevel(), &Level("c1"));
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Init);
  // Gives the popup time to play its hide, as the status only reaches IsHide once that is over.
  Step(60);
  EXPECT_EQ(PopupStageLevel::instance()->anim->status(), UIAnimStatus::IsHide);
}

TEST_F(LevelListTest, AWatchedVideoOpensALockedLevelForADayAndStartsIt) {
  GameSettings::Set(SettingsKeys::GAME_MODE, 999);
  DataManager::StageDatas()->set_currentLevel(&Level("c4"));  // the strip brings its card in
  Open();
  UiDriver::Click(CardPath("c4") + "/ButtonAdsTrial");
  // The recorder joins placement and item with a slash, so the placement is LEVEL c4 and the item
  // c4. This is an ASSERT because answer is empty until a video is asked for, and calling an empty
  // std::function throws.
  ASSERT_EQ(videos, Ids{"LEVEL c4/c4"});
  // A video that could not be shown must leave no trace: no trial end and no start of play. The
  // same callback is then used again for the success.
  answer(RewardedVideo::Outcome::NotAvailable);
  EXPECT_EQ(Level("c4").timeTrial(), 0);
  EXPECT_NE(GameStateManager::CurrentState(), GameState::Init);

  // Taken before the answer and compared exactly below, which relies on the engine clock not
  // moving in between.
  const std::int64_t dayLater = engine::Clock::NowTicks() + engine::Clock::TicksPerDay;
  answer(RewardedVideo::Outcome::Success);
  EXPECT_EQ(toast->text(), UISelectStageLevel::kTrialNotice);
  EXPECT_EQ(Level("c4").timeTrial(), dayLater);
  // The trial end is also stored under a key of its own for the level, as the tick count in
  // decimal text.
  EXPECT_EQ(GameSettings::Get(SettingsKeys::ItemTrialEnd("c4")), std::to_string(dayLater));
  EXPECT_EQ(DataManager::StageDatas()->currentLevel(), &Level("c4"));
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Init);

  // Moves the clock exactly onto the trial's end. The card can no longer be played at that tick,
  // so the end itself lies outside the trial, and the second success does not push it back by
  // another day.
  engine::Clock::Advance(engine::Clock::TicksPerDay);  // a repeated report grants nothing more
  answer(RewardedVideo::Outcome::Success);
  EXPECT_EQ(Level("c4").timeTrial(), dayLater);
  EXPECT_FALSE(Card("c4")->isCanPlay());
}

TEST_F(LevelListTest, TheStripGlidesToTheCurrentLevelAmongTheCardsShown) {
  // No mode is stored, so the strip holds the races c2, c3 and d1. Places count from 0, which puts
  // d1 at place 2.
  DataManager::StageDatas()->set_currentLevel(&Level("d1"));  // third of the races
  PopupStageLevel::Show();
  Step(30);  // shown: the strip has jumped five pitches per place to the right
  PopupStageLevel* popup = PopupStageLevel::instance();
  const float pitch = popup->gridItemWidth;
  EXPECT_FLOAT_EQ(pitch, 340.0f);
  EXPECT_GT(popup->contentView->localPosition().x, 0.0f);
  // Dragging is off while the strip glides and comes back when it has arrived.
  EXPECT_FALSE(popup->scrollRect->horizontal);
  Step(60);
  // Two places of 340 units each, to the left: the strip rests at -680.
  EXPECT_FLOAT_EQ(popup->contentView->localPosition().x, -2.0f * pitch);
  EXPECT_TRUE(popup->scrollRect->horizontal);
  EXPECT_EQ(popup->uiSelectLevel.get(), Card("d1"));
  EXPECT_TRUE(UiDriver::IsVisible(CardPath("d1")));
}

TEST_F(LevelListTest, AtTheFirstLevelTheStripStaysAndTheScrollIsShort) {
  DataManager::StageDatas()->set_currentLevel(&Level("c1"));
  // The Time filter leaves c1 and c4, with c1 at place 0, so the strip has no distance to cover.
  GameSettings::Set(SettingsKeys::GAME_MODE, 0);
  PopupStageLevel::Show();
  Step(16);  // the show (0.25 s) is over
  PopupStageLevel* popup = PopupStageLevel::instance();
  EXPECT_FLOAT_EQ(popup->contentView->localPosition().x, 0.0f);
  EXPECT_FALSE(popup->scrollRect->horizontal);
  // That makes 24 frames in all. In the glide to d1 the strip is still held after 30, so the wait
  // is shorter when there is nowhere to go.
  Step(8);  // 0.125 s later
  EXPECT_TRUE(popup->scrollRect->horizontal);
}

TEST_F(LevelListTest, CardsPastTheStartEdgeShrinkFadeAndSlide) {
  GameSettings::Set(SettingsKeys::GAME_MODE, 999);
  Open();
  PopupStageLevel* popup = PopupStageLevel::instance();
  UISelectStageLevel* first = Card("c1");
  UISelectStageLevel* second = Card("c2");
  const float x = first->transform()->position().x;
  engine::Vector3 edge = popup->startTransform->position();
  // Moving the edge instead of the strip sets an exact distance between the two without any
  // scrolling.
  edge.x = x + 2.0f;  // two units right of the first card
  popup->startTransform->set_position(edge);
  // The effect is worked out as frames run, so the moved edge only shows after a step.
  Step();
  // Two units past the edge is beyond the whole fade: alpha stops at 0, the content is switched
  // off and the scale rests at its minimum.
  EXPECT_FLOAT_EQ(first->canvasGroup->alpha(), 0.0f);
  EXPECT_FALSE(first->contentTransform->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(first->transform()->localScale().x, popup->minScale);

  edge.x = second->transform()->position().x + 0.5f;
  popup->startTransform->set_position(edge);
  Step();
  // Half a unit past the edge is half way: alpha 0.5 and the content 50 units to the left, still
  // switched on. c3 has not reached the edge and keeps its full alpha.
  EXPECT_FLOAT_EQ(second->canvasGroup->alpha(), 0.5f);
  EXPECT_TRUE(second->contentTransform->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(second->contentTransform->localPosition().x, -50.0f);
  EXPECT_FLOAT_EQ(Card("c3")->canvasGroup->alpha(), 1.0f);
}

TEST_F(LevelListTest, TheGarageOpensTheListForTheAppFlowAndAChosenLevelStartsPlay) {
  // Goes through the GarageScreens interface rather than PopupStageLevel::Show, so a lost wiring
  // fails here. The ASSERT stops the test before the pointer is used.
  ASSERT_NE(Wiring<GarageScreens>::Get(), nullptr);
  Wiring<GarageScreens>::Get()->ShowStageLevel();  // the race button in the stage-list flow
  Step(90);
  ASSERT_EQ(PopupStageLevel::instance()->anim->status(), UIAnimStatus::IsShow);
  // With no stored mode the list opens on the races, and d1 is one of the cards shown.
  UiDriver::Click(CardPath("d1"));
  EXPECT_EQ(DataManager::StageDatas()->currentLevel(), &Level("d1"));
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Init);  // the app flow swaps the play scene in
}

TEST_F(LevelListTest, StartingPlayClosesTheList) {
  Open();
  // Play starts without any card being chosen, so the popup has to close on the change of state
  // and not only on its own click.
  GameStateManager::Init();
  Step(60);
  EXPECT_EQ(PopupStageLevel::instance()->anim->status(), UIAnimStatus::IsHide);
}

}  // namespace
}  // namespace tarmac::test
