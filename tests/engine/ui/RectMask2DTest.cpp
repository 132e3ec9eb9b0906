/*
 * Checks that a scroll view's viewport hides what lies outside it from text queries, clicks and
 * raycasts alike. The fixture builds a row of three cards inside a viewport one card wide; the
 * tests scroll it or switch the mask off, then ask UiDriver what can be seen and pressed. Cards
 * beyond the viewport are still on the screen, so the mask alone can be the reason they are
 * refused.
 */
#include "engine/ui/RectMask2D.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiDriver.hpp"
#include "tests/engine/ui/UiFixture.hpp"

namespace tarmac::test {
namespace {

using engine::ui::UiDriver;
using ::testing::HasSubstr;

// A 200 x 200 scroll view at the screen's centre whose content holds three 200-wide cards side by
// side, each a button with a label; all three lie on the screen, only the one in the viewport shows.
class ViewportMaskTest : public UiTest {
 public:
  ViewportMaskTest() {
    view = Panel("View", nullptr, {}, {200, 200});
    scroll = view->AddComponent<engine::ui::ScrollRect>();
    content = Widget("Content", view, {}, {600, 200});
    // With the pivot on its left edge, placing the content at -100 lines that edge up with the
    // left side of the 200-wide view, so the unscrolled view starts at Card0.
    Rect(content)->set_pivot({0, 0.5f});
    Rect(content)->set_anchoredPosition({-100, 0});
    scroll->set_content(Rect(content));
    for (int i = 0; i < 3; ++i) {
      const std::string name = "Card" + std::to_string(i);
      // Offsets -200, 0 and 200 from the content's middle put the cards edge to edge once they are
      // 200 wide.
      MakeButton(name, content, {-200.0f + 200.0f * static_cast<float>(i), 0}, &clicks[i]);
      Rect(content->transform()->Find(name)->gameObject())->set_sizeDelta({200, 200});
      auto* label = Widget("Label", content->transform()->Find(name)->gameObject());
      label->AddComponent<engine::ui::Text>()->set_text(name);
    }
  }

  engine::GameObject* view = nullptr;
  engine::GameObject* content = nullptr;
  engine::ui::ScrollRect* scroll = nullptr;
  int clicks[3] = {0, 0, 0};
};

struct ScrollCase {
  const char* name;
  float position;  // horizontal normalized position
  int shown;       // the card in the viewport
};
// GoogleTest finds this by name lookup and prints the case's name in its messages.
void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

class ViewportMask : public ViewportMaskTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ViewportMask, OnlyTheCardInTheViewportIsShownAndPressable) {
  // The content is 400 px wider than the view, so 0.5 scrolls by 200 px, exactly one card, and 1
  // by two.
  scroll->set_horizontalNormalizedPosition(GetParam().position);
  const int shown = GetParam().shown;
  EXPECT_EQ(UiDriver::VisibleTexts(), std::vector<std::string>{"Card" + std::to_string(shown)});
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Card" + std::to_string(i);
    const auto outcome = UiDriver::TryClick(name);
    if (i == shown) {
      EXPECT_TRUE(outcome.ok) << outcome.reason;
    } else {
      // The refusal has to name the mask by its path, so that a failed click tells which view hid
      // the button.
      EXPECT_THAT(outcome.reason, HasSubstr("outside the viewport mask of 'Canvas/View'"));
      // A finger there reaches nothing of the view either.
      const engine::Vector2 at = UiDriver::ScreenCentre(UiDriver::Find(name));
      EXPECT_FALSE(engine::ui::EventSystem::current().Raycast(at).gameObject) << name;
    }
    // The fixture is built anew for each case, so the counts start at 0, and a refused click must
    // not reach the button.
    EXPECT_EQ(clicks[i], i == shown ? 1 : 0) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, ViewportMask,
                         ::testing::Values(ScrollCase{"Start", 0.0f, 0}, ScrollCase{"Middle", 0.5f, 1},
                                           ScrollCase{"End", 1.0f, 2}),
                         [](const auto& row) { return row.param.name; });

TEST_F(ViewportMaskTest, ASwitchedOffMaskClipsNothing) {
  // No line here adds the mask by name; the view gets it while the constructor sets up the panel
  // and its scroll view.
  view->GetComponent<engine::ui::RectMask2D>()->set_enabled(false);
  // Nothing was scrolled: Card1 and Card2 appear simply because they lie on the screen and are no
  // longer clipped.
  EXPECT_EQ(UiDriver::VisibleTexts(), (std::vector<std::string>{"Card0", "Card1", "Card2"}));
  EXPECT_TRUE(UiDriver::TryClick("Card2").ok);
}

}  // namespace
}  // namespace tarmac::test
