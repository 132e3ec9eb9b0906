/*
 * Checks the state and the notifications of sliders, toggles, toggle groups, input fields and
 * scroll views. The common pattern is to set a widget up, bind a callback that collects its
 * reports in a vector, act on the widget, and compare both its value and the exact list of
 * reports. That list shows missing, repeated and misordered reports alike. Some tests act through
 * setters, others send pointer events to the EventSystem at screen positions.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/InputField.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "tests/engine/ui/UiFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Vector2;

class WidgetsTest : public UiTest {
 protected:
  engine::ui::Slider* MakeSlider(float min, float max, bool whole) {
    auto* go = Widget("Slider", nullptr, {}, {400, 40});
    go->AddComponent<engine::ui::Image>();
    auto* s = go->AddComponent<engine::ui::Slider>();
    s->set_minValue(min);
    s->set_maxValue(max);
    s->set_wholeNumbers(whole);
    // Bound last, so changes made by the range setters above do not end up in the log.
    s->onValueChanged.Bind([this](float v) { reported.push_back(v); });
    return s;
  }
  std::vector<float> reported;
};

struct SliderCase {
  const char* name;
  float min, max;
  bool whole;
  // The case sets this value first, then the next one, and expects the third to be stored; the
  // flag tells whether a report is due.
  float start;
  float set;
  float stored;
  bool reports;
};
void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

class SliderValues : public WidgetsTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValues, SettingClampsAndReportsOnlyAChange) {
  const SliderCase& c = GetParam();
  auto* s = MakeSlider(c.min, c.max, c.whole);
  // The start value is set silently and the log emptied, so what is compared below comes from the
  // one set_value call.
  s->SetValueWithoutNotify(c.start);
  reported.clear();
  s->set_value(c.set);
  EXPECT_FLOAT_EQ(s->value(), c.stored);
  EXPECT_EQ(reported, c.reports ? std::vector<float>{c.stored} : std::vector<float>{});
}

// A report depends on the stored value, not on the requested one. ClampedToMax asks for 3 but
// stays at 1, so nothing is reported; ClampedToMin goes from 0.5 to the limit and reports 0.1, not
// -2. With whole numbers 3.2 rounds back to 3 without a report, and the tie 4.5 goes to the even
// 4, not to 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderValues,
    ::testing::Values(SliderCase{"Change", 0, 1, false, 0.2f, 0.7f, 0.7f, true}, SliderCase{"SameValue", 0, 1, false, 0.5f, 0.5f, 0.5f, false},
                      SliderCase{"ClampedToMax", 0, 1, false, 1.0f, 3.0f, 1.0f, false},
                      SliderCase{"ClampedToMin", 0.1f, 1, false, 0.5f, -2.0f, 0.1f, true},
                      SliderCase{"WholeRoundsToSame", 0, 10, true, 3, 3.2f, 3, false},
                      SliderCase{"WholeRoundsHalfToEven", 0, 10, true, 3, 4.5f, 4, true}),
    [](const auto& row) { return row.param.name; });

TEST_F(WidgetsTest, SliderWithoutNotifyRaisesNothingAndANarrowedRangeReportsTheClamp) {
  auto* s = MakeSlider(0, 10, false);
  s->SetValueWithoutNotify(8);
  EXPECT_TRUE(reported.empty());
  // The value 8 no longer fits and is pulled down to 5. This counts as a change, though nobody set
  // the value, and puts the handle at the end of the range: 5 / 5 = 1.
  s->set_maxValue(5);
  EXPECT_FLOAT_EQ(s->value(), 5.0f);
  EXPECT_EQ(reported, std::vector<float>{5.0f});
  EXPECT_FLOAT_EQ(s->normalizedValue(), 1.0f);
}

TEST_F(WidgetsTest, SliderFollowsThePointerAlongItsRectAndMovesItsFill) {
  auto* s = MakeSlider(0, 1, false);
  auto* fill = Widget("Fill", s->gameObject());
  s->set_fillRect(Rect(fill));
  // 400 px wide around the centre: a press at 3/4 of the way sets 0.75.
  engine::ui::EventSystem::current().PointerDown(1, kCentre + Vector2(100, 0));
  EXPECT_FLOAT_EQ(s->value(), 0.75f);
  // The fill is sized by its right anchor, which takes the slider's normalised value.
  EXPECT_FLOAT_EQ(Rect(fill)->anchorMax().x, 0.75f);
  // The track begins 200 px left of the centre, so -150 is 50 px along it: 50 / 400 = 0.125.
  engine::ui::EventSystem::current().PointerMove(1, kCentre + Vector2(-150, 0));
  engine::ui::EventSystem::current().PointerUp(1, kCentre + Vector2(-150, 0));
  EXPECT_FLOAT_EQ(s->value(), 0.125f);
  s->set_interactable(false);
  // On a slider that reacts, a press at the centre would set 0.5; the old value shows that it was
  // ignored.
  engine::ui::EventSystem::current().PointerDown(2, kCentre);
  EXPECT_FLOAT_EQ(s->value(), 0.125f);
}

TEST_F(WidgetsTest, ToggleReportsChangesAndItsGraphicFollows) {
  auto* go = Panel("Toggle", nullptr, {}, {100, 100});
  auto* t = go->AddComponent<engine::ui::Toggle>();
  auto* check = Widget("Check", go)->AddComponent<engine::ui::Image>();
  t->set_graphic(check);
  std::vector<bool> seen;
  t->onValueChanged.Bind([&](bool on) { seen.push_back(on); });
  t->set_isOn(true);  // already on
  t->set_isOn(false);
  t->SetIsOnWithoutNotify(true);
  // Of the three calls one leaves a report: the first changes nothing and the last is silent.
  EXPECT_EQ(seen, std::vector<bool>{false});
  // The silent call still updates the graphic, which is shown and hidden through its renderer
  // alpha.
  EXPECT_FLOAT_EQ(check->canvasRendererAlpha(), 1.0f);
  // Press and release at the same point make a click. The check image covers this point too, yet
  // the toggle still switches.
  engine::ui::EventSystem::current().PointerDown(1, kCentre);
  engine::ui::EventSystem::current().PointerUp(1, kCentre);
  EXPECT_FALSE(t->isOn());
  EXPECT_FLOAT_EQ(check->canvasRendererAlpha(), 0.0f);
}

TEST_F(WidgetsTest, ToggleGroupKeepsOneOnUnlessSwitchOffIsAllowed) {
  auto* group = canvasObject->AddComponent<engine::ui::ToggleGroup>();
  std::vector<engine::ui::Toggle*> tabs;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    auto* t = Panel("Tab" + std::to_string(i), nullptr, {0, 200.0f * static_cast<float>(i)}, {100, 100})->AddComponent<engine::ui::Toggle>();
    // Done before the toggle joins, so that the group receives one toggle that is on; binding
    // after both steps keeps the set-up out of the log.
    t->SetIsOnWithoutNotify(i == 0);
    t->set_group(group);
    t->onValueChanged.Bind([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    tabs.push_back(t);
  }
  tabs[2]->set_isOn(true);
  // The order is part of the check: the toggle that gives way reports before the one that takes
  // over.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
  EXPECT_EQ(group->ActiveToggles(), std::vector<engine::ui::Toggle*>{tabs[2]});

  // The last one on cannot be switched off: it stays on and says so.
  changes.clear();
  tabs[2]->set_isOn(false);
  EXPECT_TRUE(tabs[2]->isOn());
  EXPECT_EQ(changes, std::vector<std::string>{"2+"});

  group->allowSwitchOff = true;
  // With allowSwitchOff set, the same call that was refused above now leaves the group with none
  // on.
  tabs[2]->set_isOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());

  // A toggle that is switched off leaves the group.
  tabs[1]->gameObject()->SetActive(false);
  tabs[0]->set_isOn(true);
  // Tab 1 is away from the group, so switching it on does not turn tab 0 off. The two members left
  // are tabs 0 and 2.
  tabs[1]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(tabs[0]->isOn());
  EXPECT_EQ(group->Members().size(), 2u);
}

// Tab 1 is switched on while it is away from the group; when it comes back it takes over from
// tab 0, which reports going off, however it was away.
struct ToggleReturnCase {
  const char* name;
  bool byObject;  // deactivates the object, else disables the component
  bool notify;    // switched on with a report while away
};
void PrintTo(const ToggleReturnCase& c, std::ostream* os) { *os << c.name; }

class ToggleGroupReturn : public WidgetsTest, public ::testing::WithParamInterface<ToggleReturnCase> {};

TEST_P(ToggleGroupReturn, AToggleEnabledWhileOnTurnsTheOthersOff) {
  const ToggleReturnCase& c = GetParam();
  auto* group = canvasObject->AddComponent<engine::ui::ToggleGroup>();
  std::vector<engine::ui::Toggle*> tabs;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    auto* t = Panel("Tab" + std::to_string(i), nullptr, {0, 200.0f * static_cast<float>(i)}, {100, 100})->AddComponent<engine::ui::Toggle>();
    t->SetIsOnWithoutNotify(i == 0);
    t->set_group(group);
    t->onValueChanged.Bind([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    tabs.push_back(t);
  }
  // One switch for both ways of leaving: true takes tab 1 away, false brings it back.
  auto away = [&](bool gone) { c.byObject ? tabs[1]->gameObject()->SetActive(!gone) : tabs[1]->set_enabled(!gone); };
  away(true);
  c.notify ? tabs[1]->set_isOn(true) : tabs[1]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(tabs[0]->isOn()) << "a toggle away from the group leaves it alone";
  // Drops the "1+" that the case with a report has logged, so that the list below holds just what
  // the return causes.
  changes.clear();
  away(false);
  EXPECT_EQ(group->ActiveToggles(), std::vector<engine::ui::Toggle*>{tabs[1]});
  // Tab 1 itself stays silent on its return, because its own value was already on.
  EXPECT_EQ(changes, std::vector<std::string>{"0-"});
}

INSTANTIATE_TEST_SUITE_P(Cases, ToggleGroupReturn,
                         ::testing::Values(ToggleReturnCase{"ObjectReactivated", true, false},
                                           ToggleReturnCase{"ComponentReenabled", false, false},
                                           ToggleReturnCase{"SwitchedOnWithAReport", true, true}),
                         [](const auto& row) { return row.param.name; });

TEST_F(WidgetsTest, InputFieldTypesCharacterByCharacterAndCutsAtItsLimit) {
  auto* field = Panel("Input", nullptr, {}, {400, 80})->AddComponent<engine::ui::InputField>();
  auto* label = Widget("Text", field->gameObject())->AddComponent<engine::ui::Text>();
  field->set_textComponent(label);
  field->characterLimit = 4;
  std::vector<std::string> changes;
  field->onValueChanged.Bind([&](std::string t) { changes.push_back(t); });
  // The limit counts characters, not bytes: "hé!?" is four characters but five bytes in UTF-8. The
  // fifth character is dropped without a report.
  field->Type("hé!?x");
  EXPECT_EQ(changes, (std::vector<std::string>{"h", "hé", "hé!", "hé!?"}));
  EXPECT_EQ(label->text(), "hé!?");
  field->SetTextWithoutNotify("");
  // The count is still 4, so emptying the field this way reported nothing.
  EXPECT_EQ(changes.size(), 4u);
}

TEST_F(WidgetsTest, ScrollViewNormalizedPositionMovesTheContent) {
  auto* view = Panel("View", nullptr, {}, {400, 200});
  auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
  auto* content = Widget("Content", view, {}, {1200, 200});
  scroll->set_content(Rect(content));
  // With the pivot on the left edge, anchoredPosition.x is the place of the content's left edge,
  // measured from the centre of the view.
  Rect(content)->set_pivot({0, 0.5f});
  Rect(content)->set_anchoredPosition({-200, 0});  // left edges aligned
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
  std::vector<Vector2> reported;
  scroll->onValueChanged.Bind([&](Vector2 p) { reported.push_back(p); });
  // The content can travel 1200 - 400 = 800 px. Position 1 puts it at -200 - 800 = -1000, and 0.25
  // at -200 - 200 = -400.
  scroll->set_horizontalNormalizedPosition(1.0f);
  EXPECT_FLOAT_EQ(Rect(content)->anchoredPosition().x, -1000.0f);
  scroll->set_horizontalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(Rect(content)->anchoredPosition().x, -400.0f);
  // One report for each of the two moves; reading the position and aligning the content came
  // before the callback was bound.
  EXPECT_EQ(reported.size(), 2u);
}

}  // namespace
}  // namespace tarmac::test
