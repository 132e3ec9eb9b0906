/*
 * Takes panels through IsHide, IsShowing, IsShow and IsHiding and checks what callers can observe
 * on the way. Callbacks, status changes and disabling append to one shared event list, so a single
 * comparison covers both which events came and their order. A table crosses each status with show,
 * hide and forced hide. The tests after it cover the stored hide action, delays, sliding against
 * fading, paused time, the first frame and nested panels. Nothing moves between calls unless Step
 * or Settle plays frames.
 */
#include "ui/framework/UIAnim.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "tests/ui/framework/UIAnimFixture.hpp"

namespace tarmac::test {
namespace {

using S = UIAnimStatus;
using Events = std::vector<std::string>;

// Show and hide from every status. The panel's own show stored the hide action "storedHide"; a
// panel brought to IsHiding was hidden with the callback "firstHide". Events are listed after the
// operation, until everything has settled.
enum class Op { Show, Hide, ForceHide };

// One row of the table: the status the panel is in, the operation applied to it, and everything
// that must follow.
struct StatusCase {
  const char* name;
  S from;
  Op op;
  bool accepted;  // Show's answer; hides answer nothing
  Events events;  // "P:" marks the panel's own events
};
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

const Events kHideEnd = {"P:IsHide", "storedHide", "P:onHideCompleted"};

// Only a show from IsHide is accepted. A hide during a show first completes that show, so showDone
// still runs, and then the hide ends. A plain hide of a hidden or hiding panel drops its callback:
// hideDone never appears in those two rows. A forced hide of a hidden panel does run hideDone, but
// logs no disabling because the object is already inactive.
std::vector<StatusCase> StatusCases() {
  return {
      {"ShowFromIsHide", S::IsHide, Op::Show, true,
       {"P:IsShowing", "new:showStart", "P:onShowStart", "P:IsShow", "new:showDone", "P:onShowCompleted"}},
      {"ShowFromIsShowing", S::IsShowing, Op::Show, false, {"P:IsShow", "showDone", "P:onShowCompleted"}},
      {"ShowFromIsShow", S::IsShow, Op::Show, false, {}},
      {"ShowFromIsHiding", S::IsHiding, Op::Show, false,
       {"P:IsHide", "storedHide", "P:onHideCompleted", "firstHide", "disabled:P"}},
      {"HideFromIsHide", S::IsHide, Op::Hide, false, {}},
      {"HideFromIsShowing", S::IsShowing, Op::Hide, false,
       {"P:IsHiding", "P:IsShow", "showDone", "P:onShowCompleted", "P:IsHide", "storedHide", "P:onHideCompleted",
        "hideDone", "disabled:P"}},
      {"HideFromIsShow", S::IsShow, Op::Hide, false,
       {"P:IsHiding", "P:IsHide", "storedHide", "P:onHideCompleted", "hideDone", "disabled:P"}},
      {"HideFromIsHiding", S::IsHiding, Op::Hide, false,
       {"P:IsHide", "storedHide", "P:onHideCompleted", "firstHide", "disabled:P"}},
      {"ForceHideFromIsHide", S::IsHide, Op::ForceHide, false, {"P:IsHiding", "P:IsHide", "P:onHideCompleted", "hideDone"}},
      {"ForceHideFromIsShowing", S::IsShowing, Op::ForceHide, false,
       {"P:IsHiding", "P:IsShow", "showDone", "P:onShowCompleted", "P:IsHide", "storedHide", "P:onHideCompleted",
        "hideDone", "disabled:P"}},
      {"ForceHideFromIsShow", S::IsShow, Op::ForceHide, false,
       {"P:IsHiding", "P:IsHide", "storedHide", "P:onHideCompleted", "hideDone", "disabled:P"}},
      // The running hide ends at once; a second one then runs from the end position, with no status
      // event and no stored action left.
      {"ForceHideFromIsHiding", S::IsHiding, Op::ForceHide, false,
       {"P:IsHide", "storedHide", "P:onHideCompleted", "firstHide", "disabled:P", "P:onHideCompleted", "hideDone"}},
  };
}

class UIAnimStatusTable : public UIAnimTest,
                          public ::testing::WithParamInterface<std::tuple<NavigationType, StatusCase>> {
 protected:
  // Expects a fresh, hidden panel. For IsHide it returns without showing anything, so no hide
  // action is stored, which is why the forced hide from IsHide lists no "storedHide".
  void BringTo(UIAnim* anim, S status) {
    if (status == S::IsHide) return;
    anim->Show(Note("showStart"), Note("showDone"), Note("storedHide"));
    if (status == S::IsShowing) {
      // One frame is enough for the start callbacks to run, so the IsShowing rows do not list
      // "showStart", yet too short for the show to end.
      Step();
      return;
    }
    Settle();
    // For IsShow the settled show is already the goal. For IsHiding one frame of the hide is
    // played and no more.
    if (status == S::IsHiding) {
      anim->Hide(Note("firstHide"));
      Step();
    }
  }
};

TEST_P(UIAnimStatusTable, RunsTheCallbacksInOrder) {
  const auto& [navigation, c] = GetParam();
  UIAnim* panel = MakePanel("P", navigation);
  Record(panel);
  BringTo(panel, c.from);
  ASSERT_EQ(panel->status(), c.from);
  // Recording began before the panel was brought to its status, so those events and warnings are
  // dropped to leave only what the operation causes.
  events.clear();
  log->Clear();

  // Stays false for both hides, which return no answer. Their rows therefore hold false as well.
  bool accepted = false;
  switch (c.op) {
    case Op::Show: accepted = panel->Show(Note("new:showStart"), Note("new:showDone"), Note("new:storedHide")); break;
    case Op::Hide: panel->Hide(Note("hideDone")); break;
    case Op::ForceHide: panel->Hide(Note("hideDone"), true); break;
  }
  Settle();

  EXPECT_EQ(accepted, c.accepted);
  EXPECT_EQ(events, c.events);
  // Only a refused show warns, and it names the status that refused it, for example "P Show
  // IsHiding". Hides that do nothing stay silent.
  const bool refusedShow = c.op == Op::Show && !c.accepted;
  EXPECT_EQ(log->messages(engine::LogType::Warning),
            refusedShow ? std::vector<std::string>{"P Show " + ToString(c.from)} : std::vector<std::string>{});
  // Derives the final state from the row. No events means that nothing changed, so the panel is up
  // only if it began in IsShow. Otherwise the last event decides: ShowFromIsShowing ends with
  // "P:onShowCompleted" and stays up, while ForceHideFromIsHiding ends with "hideDone" and is
  // down.
  const bool shown = c.events.empty() ? c.from == S::IsShow : c.events.back() == "P:onShowCompleted";
  EXPECT_EQ(panel->gameObject()->activeSelf(), shown);
  EXPECT_EQ(panel->status(), shown ? S::IsShow : S::IsHide);
}

// Twelve rows for each of two lists make 24 tests. The prefix keeps the names unique, as in
// Screen_HideFromIsShow and Popup_HideFromIsShow, which googletest requires.
INSTANTIATE_TEST_SUITE_P(BothLists, UIAnimStatusTable,
                         ::testing::Combine(::testing::Values(NavigationType::Screen, NavigationType::Popup),
                                            ::testing::ValuesIn(StatusCases())),
                         [](const auto& row) {
                           const NavigationType nav = std::get<0>(row.param);
                           return std::string(nav == NavigationType::Screen ? "Screen_" : "Popup_") +
                                  std::get<1>(row.param).name;
                         });

TEST_F(UIAnimTest, AShowAfterAForcedHideOfAHidingPanelStaysUp) {
  UIAnim* panel = MakePanel("P", NavigationType::Popup);
  panel->Show();
  Settle();
  panel->Hide();
  Step();
  panel->Hide({}, true);  // IsHide, with a second hide still running

  // Accepted because the status is already IsHide. The leftover hide must then neither deactivate
  // the panel nor pull it away from the origin.
  EXPECT_TRUE(panel->Show());
  Settle();
  EXPECT_EQ(panel->status(), S::IsShow);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(RectOf(panel->gameObject())->anchoredPosition(), engine::Vector2(0.0f, 0.0f));
}

TEST_F(UIAnimTest, TheStoredHideActionRunsOnceAndOnlyForItsShow) {
  UIAnim* panel = MakePanel("P");
  panel->Show({}, {}, Note("stored"));
  Settle();
  // The panel is in IsShow, so this show is refused and its hide action must not replace "stored".
  EXPECT_FALSE(panel->Show({}, {}, Note("refused"))) << "a refused show keeps the stored action";
  panel->Hide(Note("hide1"));
  Settle();
  panel->Show();  // no hide action: clears nothing left, stores none
  Settle();
  panel->Hide(Note("hide2"));
  Settle();
  // "stored" runs before the first hide's own callback and is used up by it, so the second hide
  // has only "hide2" to run.
  EXPECT_EQ(events, (Events{"stored", "hide1", "hide2"}));
}

TEST_F(UIAnimTest, AShowStartsAfterItsDelayAndAHideInTheDelayRunsTheStartFirst) {
  UIAnim* panel = MakePanel("P");
  Record(panel);
  panel->timeDelayIn = 0.5f;
  panel->Show(Note("showStart"));
  Step(24, 0.0125f);  // 0.3 s
  // The status changes as soon as Show is called, but the start callback waits for the delay, of
  // which 0.2 s is still left.
  EXPECT_EQ(events, (Events{"P:IsShowing"}));
  EXPECT_EQ(RectOf(panel->gameObject())->anchoredPosition(), engine::Vector2(0.0f, -1110.0f)) << "waits at its start";

  // The hide cuts the delay short, yet the show still runs its start and its completion in order.
  // A caller that pairs the two callbacks never gets one without the other.
  panel->Hide(Note("hideDone"));
  Settle();
  EXPECT_EQ(events, (Events{"P:IsShowing", "P:IsHiding", "showStart", "P:onShowStart", "P:IsShow", "P:onShowCompleted",
                            "P:IsHide", "P:onHideCompleted", "hideDone", "disabled:P"}));
}

TEST_F(UIAnimTest, SlidesInFromItsStartEdgeAndOutToItsEndEdge) {
  UIAnim* panel = MakePanel("P");
  panel->positionStart = MovePosition::LeftScreenEdge;
  panel->positionOut = MovePosition::TopScreenEdge;
  engine::ui::RectTransform* rect = RectOf(panel->gameObject());
  panel->Show();
  // Show puts the panel at its start at once, before any frame: -(540 + 400 * 0.5) = -740. It is
  // never drawn at its resting place first.
  EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(-740.0f, 0.0f));
  Step(6, kFrame);  // 0.1 s of 0.25: OutCubic is past half way
  // At 0.1 / 0.25 = 0.4 of the time OutCubic has covered 1 - 0.6^3 = 0.784 of the way, so x is
  // about -160. Linear motion would still be near -444 and fail here.
  EXPECT_GT(rect->anchoredPosition().x, -370.0f);
  EXPECT_LT(rect->anchoredPosition().x, 0.0f);
  Settle();
  EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(0.0f, 0.0f));
  panel->Hide();
  Settle();
  EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(0.0f, 1110.0f));
}

// Fading replaces the slide altogether: the panel is put at its start position and only its alpha
// changes. With the default bottom edge it fades outside the root, so a visible fade needs another
// start such as ParentPosition.
TEST_F(UIAnimTest, AFadingPanelFadesWhereItsStartPositionPutsIt) {
  UIAnim* bottom = MakePanel("Bottom", NavigationType::None, true);
  UIAnim* parent = MakePanel("Parent", NavigationType::None, true);
  parent->positionStart = MovePosition::ParentPosition;
  // Has to come before the shows, which read the root's position when they place the panels.
  RectOf(root)->set_anchoredPosition({10.0f, 20.0f});
  ASSERT_NE(bottom->canvasGroup(), nullptr) << "a fade type adds a canvas group";

  bottom->Show();
  parent->Show();
  Step(6, kFrame);
  EXPECT_GT(bottom->canvasGroup()->alpha(), 0.0f);
  EXPECT_LT(bottom->canvasGroup()->alpha(), 1.0f);
  Settle();
  EXPECT_EQ(bottom->canvasGroup()->alpha(), 1.0f);
  EXPECT_EQ(RectOf(bottom->gameObject())->anchoredPosition(), engine::Vector2(0.0f, -1110.0f)) << "off screen";
  EXPECT_EQ(RectOf(parent->gameObject())->anchoredPosition(), engine::Vector2(10.0f, 20.0f));

  bottom->Hide();
  Settle();
  EXPECT_EQ(bottom->canvasGroup()->alpha(), 0.0f);
  EXPECT_EQ(RectOf(bottom->gameObject())->anchoredPosition(), engine::Vector2(0.0f, -1110.0f)) << "fades in place";
}

TEST_F(UIAnimTest, TheCanvasGroupAloneChoosesBetweenFadeAndSlide) {
  UIAnim* sliding = MakePanel("Sliding");
  // This panel was not made with a fade type, but it has a group when shown and so it fades. The
  // other one was made to fade, has lost its group and slides.
  sliding->set_canvasGroup(sliding->gameObject()->AddComponent<engine::ui::CanvasGroup>());
  UIAnim* lost = MakePanel("Lost", NavigationType::None, true);
  engine::DestroyImmediate(lost->canvasGroup());

  sliding->Show();
  lost->Show();
  Settle();
  EXPECT_EQ(sliding->canvasGroup()->alpha(), 1.0f);
  EXPECT_EQ(RectOf(sliding->gameObject())->anchoredPosition(), engine::Vector2(0.0f, -1110.0f)) << "faded";
  EXPECT_EQ(RectOf(lost->gameObject())->anchoredPosition(), engine::Vector2(0.0f, 0.0f)) << "slid";
}

TEST_F(UIAnimTest, PlaysToItsEndWhileTheGameIsPaused) {
  UIAnim* panel = MakePanel("P", NavigationType::Popup);
  // A time scale of 0 stops scaled time, so the panel can only finish if its motion and waits run
  // on unscaled time.
  engine::Time::set_timeScale(0.0f);
  panel->Show();
  Settle();
  EXPECT_EQ(panel->status(), S::IsShow);
  panel->Hide();
  Settle();
  EXPECT_EQ(panel->status(), S::IsHide);
}

TEST_F(UIAnimTest, TheFirstFrameShowsOrHidesThePanel) {
  // Sets the panel up by hand with no frame played, so playAnimAtStart and the early Show both
  // come before the panel's first frame.
  auto make = [this](const std::string& name, bool playAtStart) {
    auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>(name, root->transform());
    auto* anim = go->AddComponent<UIAnim>();
    anim->playAnimAtStart = playAtStart;
    return anim;
  };
  UIAnim* early = make("Early", false);
  UIAnim* atStart = make("AtStart", true);
  // The first frame hides a panel whose playAnimAtStart is false, even one already told to show.
  // Callers have to let that frame pass before they call Show.
  early->Show();  // before its first frame
  Settle();
  EXPECT_FALSE(early->gameObject()->activeSelf()) << "hidden again by its first frame";
  EXPECT_EQ(atStart->status(), S::IsShow);
  EXPECT_TRUE(atStart->gameObject()->activeSelf());
}

TEST_F(UIAnimTest, ChildrenWithTheParentFollowItsShowAndHide) {
  UIAnim* parent = MakePanel("Parent");
  UIAnim* child = MakePanel("Child", NavigationType::None, false, parent->gameObject());
  UIAnim* own = MakePanel("Own", NavigationType::None, false, parent->gameObject());
  // Takes this panel out of its parent's show and hide. Its only event is being disabled by its
  // own first frame.
  own->playWithParent = false;
  for (UIAnim* anim : {parent, child, own}) Record(anim);

  parent->Show();
  Settle();
  // Ending this hide deactivates the parent, and the child under it, before the child's own hide
  // is over. The child must still reach IsHide and report its completion, or it would refuse the
  // next show.
  parent->Hide();
  Settle();
  // The children are first created when the parent's show activates them, and their first frame
  // hides them; a child's hide, started by the parent's, ends a frame after it.
  EXPECT_EQ(events, (Events{"Parent:IsShowing", "disabled:Child", "disabled:Own", "Parent:onShowStart",
                            "Child:IsShowing", "Parent:IsShow", "Parent:onShowCompleted", "Child:onShowStart",
                            "Child:IsShow", "Child:onShowCompleted", "Parent:IsHiding", "Child:IsHiding",
                            "Parent:IsHide", "Parent:onHideCompleted", "disabled:Parent", "disabled:Child",
                            "Child:IsHide", "Child:onHideCompleted"}));
  EXPECT_EQ(own->status(), S::IsHide);
}

}  // namespace
}  // namespace tarmac::test
