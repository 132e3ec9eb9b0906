/*
 * Drives panels from the shared fixture against the manager's static state: the screen and popup
 * lists, the current manager with its root, and the coroutine host. A show is accepted or refused
 * according to what else in the same list is showing, and an accepted one puts the panel in that
 * list. Other tests ask where a panel belongs beyond a root edge, and what is left when a panel, a
 * root or the manager goes away. Time moves only through Step and Settle, and refusals and
 * failures are read from the captured log.
 */
#include "ui/framework/UIAnimManager.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Routine.hpp"
#include "tests/ui/framework/UIAnimFixture.hpp"

namespace tarmac::test {
namespace {

using N = NavigationType;
using S = UIAnimStatus;

// Whether a show of "Me" is accepted while "Other" stands in a given status.
struct GateCase {
  const char* name;
  N other;
  // Must be IsShowing, IsShow or IsHiding. The test shows Other in every row, so a row asking for
  // IsHide would stop at the status assertion.
  S otherStatus;
  N me;
  bool accepted;
};
// googletest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class UIAnimLists : public UIAnimTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(UIAnimLists, OnlyAShowingMemberOfTheSameListBlocks) {
  const GateCase& c = GetParam();
  UIAnim* other = MakePanel("Other", c.other);
  UIAnim* me = MakePanel("Me", c.me);
  other->Show();
  // Without the settle Other stays in the middle of its show. Hiding needs a finished show first,
  // and the single step below then leaves that hide still running.
  if (c.otherStatus != S::IsShowing) Settle();
  if (c.otherStatus == S::IsHiding) other->Hide();
  Step();
  ASSERT_EQ(other->status(), c.otherStatus);
  // Drops whatever bringing Other to its status logged, so the warning check below sees only Me's
  // attempt.
  log->Clear();

  EXPECT_EQ(me->Show(), c.accepted);
  EXPECT_EQ(me->status(), c.accepted ? S::IsShowing : S::IsHide);
  // The warning names the refused panel and its own status, which is still IsHide, not the status
  // of the panel in its way.
  EXPECT_EQ(log->messages(engine::LogType::Warning),
            c.accepted ? std::vector<std::string>{} : std::vector<std::string>{"Me Show IsHide"});
}

INSTANTIATE_TEST_SUITE_P(
    Gates, UIAnimLists,
    ::testing::Values(GateCase{"PopupShowingBlocksPopup", N::Popup, S::IsShowing, N::Popup, false},
                      GateCase{"ScreenShowingBlocksScreen", N::Screen, S::IsShowing, N::Screen, false},
                      GateCase{"PopupShownLetsPopupUp", N::Popup, S::IsShow, N::Popup, true},
                      GateCase{"PopupHidingLetsPopupUp", N::Popup, S::IsHiding, N::Popup, true},
                      GateCase{"ScreenShowingLetsPopupUp", N::Screen, S::IsShowing, N::Popup, true},
                      GateCase{"PopupShowingLetsScreenUp", N::Popup, S::IsShowing, N::Screen, true},
                      GateCase{"NoneShowingLetsPopupUp", N::None, S::IsShowing, N::Popup, true},
                      GateCase{"NoneIsNeverBlocked", N::Popup, S::IsShowing, N::None, true}),
    [](const auto& row) { return std::string(row.param.name); });

// Lists keep the order of the first show: b goes before a although a was made first. Never is not
// shown and Free has no navigation type, so neither appears.
TEST_F(UIAnimTest, ShownPanelsJoinTheirListOnce) {
  UIAnim* a = MakePanel("A", N::Screen);
  UIAnim* b = MakePanel("B", N::Screen);
  UIAnim* popup = MakePanel("Popup", N::Popup);
  MakePanel("Never", N::Screen);
  MakePanel("Free", N::None)->Show();
  for (UIAnim* anim : {b, a, popup}) {
    anim->Show();
    // Each show must end before the next starts, since A would be refused while B, in the same
    // list, is still showing.
    Settle();
  }
  a->Hide();
  Settle();
  // The second show of A must not add a second entry. The lists are read at once, with this show
  // still running.
  a->Show();
  EXPECT_EQ(UIAnimManager::ScreenList(), (std::vector<UIAnim*>{b, a}));
  EXPECT_EQ(UIAnimManager::PopupList(), (std::vector<UIAnim*>{popup}));
}

// A panel destroyed with its scene in the middle of its show never ends that show; it must not hold
// its list for the rest of the run.
TEST_F(UIAnimTest, APanelDestroyedWhileShowingLeavesItsList) {
  UIAnim* dying = MakePanel("Dying", N::Popup);
  UIAnim* next = MakePanel("Next", N::Popup);
  dying->Show();
  Step();
  engine::Destroy(dying->gameObject());
  // Destroy takes effect at the end of the frame, so a frame has to pass before the list is read.
  Step();

  EXPECT_TRUE(UIAnimManager::PopupList().empty());
  EXPECT_TRUE(next->Show());
  Settle();
  EXPECT_EQ(UIAnimManager::PopupList(), (std::vector<UIAnim*>{next}));
}

struct EdgeCase {
  const char* name;
  MovePosition position;
  engine::Vector2 pivot;
  engine::Vector2 expected;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class UIAnimEdges : public UIAnimTest, public ::testing::WithParamInterface<EdgeCase> {};

// Root 1080 x 1920 at (10, 20), panel 400 x 300: half-extents 540 + 400 * pivot x, 960 + 300 * pivot y.
TEST_P(UIAnimEdges, PlaceThePanelJustOutsideTheRoot) {
  const EdgeCase& c = GetParam();
  // Moves the root off the origin to show that edge results leave its position out: Top still
  // gives y = 960 + 300 * 0.5 = 1110. ParentPosition alone returns (10, 20).
  RectOf(root)->set_anchoredPosition({10.0f, 20.0f});
  auto* panel = RectOf(MakePanel("P")->gameObject());
  panel->set_pivot(c.pivot);
  EXPECT_EQ(UIAnimManager::GetPosBy(panel, c.position), c.expected);
  // An unhandled position is answered with a warning, so an empty log proves that the row's
  // position has its own branch.
  EXPECT_TRUE(log->messages(engine::LogType::Warning).empty());
}

// The pivot changes the distance. With pivot y = 1 the top row gives 960 + 300 * 1 = 1260, so the
// panel's lower edge, 300 below its pivot, lies on the root's upper edge at 960.
INSTANTIATE_TEST_SUITE_P(
    Positions, UIAnimEdges,
    ::testing::Values(EdgeCase{"Top", MovePosition::TopScreenEdge, {0.5f, 0.5f}, {0.0f, 1110.0f}},
                      EdgeCase{"Right", MovePosition::RightScreenEdge, {0.5f, 0.5f}, {740.0f, 0.0f}},
                      EdgeCase{"Bottom", MovePosition::BottomScreenEdge, {0.5f, 0.5f}, {0.0f, -1110.0f}},
                      EdgeCase{"Left", MovePosition::LeftScreenEdge, {0.5f, 0.5f}, {-740.0f, 0.0f}},
                      EdgeCase{"TopWithTopLeftPivot", MovePosition::TopScreenEdge, {0.0f, 1.0f}, {0.0f, 1260.0f}},
                      EdgeCase{"LeftWithTopLeftPivot", MovePosition::LeftScreenEdge, {0.0f, 1.0f}, {-540.0f, 0.0f}},
                      EdgeCase{"ParentIsTheRootsPosition", MovePosition::ParentPosition, {0.0f, 1.0f}, {10.0f, 20.0f}}),
    [](const auto& row) { return std::string(row.param.name); });

// An unknown position logs a warning, while a missing panel or a missing root logs an error. The
// caller gets (0, 0) each time, so only the log tells the cases apart.
TEST_F(UIAnimTest, EdgePositionFailuresGiveTheOrigin) {
  auto* panel = RectOf(MakePanel("P")->gameObject());
  EXPECT_EQ(UIAnimManager::GetPosBy(panel, static_cast<MovePosition>(7)), engine::Vector2(0.0f, 0.0f));
  EXPECT_EQ(log->messages(engine::LogType::Warning),
            std::vector<std::string>{
                "[UIAnimaion] This should not happen! DoMoveIn in UIAnimator went to the default setting!"});

  EXPECT_EQ(UIAnimManager::GetPosBy(nullptr, MovePosition::TopScreenEdge), engine::Vector2(0.0f, 0.0f));
  // Created outside the root, so it outlives the root's destruction and the missing root is the
  // only thing wrong.
  auto* loose = RectOf(engine::GameObject::CreateWith<engine::ui::RectTransform>("Loose"));
  engine::DestroyImmediate(root);
  EXPECT_EQ(UIAnimManager::GetPosBy(loose, MovePosition::TopScreenEdge), engine::Vector2(0.0f, 0.0f));
  const std::vector<std::string> errors = log->messages(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 2u);
  // rfind with position 0 is a starts-with test, so the rest of the message may change freely.
  EXPECT_EQ(errors[0].rfind("[UIAnimaion] GetPosition: null ", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1].rfind("[UIAnimaion] GetPosition: Loose ", 0), 0u) << errors[1];
}

TEST_F(UIAnimTest, ANewManagerReplacesTheOldOneAndKeepsTheLists) {
  auto* screens = engine::GameObject::CreateWith<engine::ui::RectTransform>("Screens");
  // The panel gets a parent of its own because it has to survive the old root.
  UIAnim* screen = MakePanel("Screen", N::Screen, false, screens);
  screen->Show();
  auto* root2 = engine::GameObject::CreateWith<engine::ui::RectTransform>("UIRoot2");
  RectOf(root2)->set_sizeDelta({2000.0f, 1000.0f});
  const engine::Ref<engine::GameObject> oldRoot(root);
  auto* manager2 = root2->AddComponent<UIAnimManager>();

  EXPECT_EQ(UIAnimManager::instance(), manager2);
  EXPECT_EQ(UIAnimManager::RootRectTransform(), RectOf(root)) << "the living old root is kept";
  EXPECT_EQ(UIAnimManager::SafeAreaTransform(), root2->transform());
  Step();
  EXPECT_FALSE(oldRoot) << "destroyed at the end of the frame";
  // Measured against the new root, 1000 high: 500 + 300 * 0.5 = 650. The old root would have given
  // 1110.
  EXPECT_EQ(UIAnimManager::GetPosBy(RectOf(screen->gameObject()), MovePosition::TopScreenEdge),
            engine::Vector2(0.0f, 650.0f));
  EXPECT_EQ(UIAnimManager::RootRectTransform(), RectOf(root2));
  EXPECT_EQ(UIAnimManager::ScreenList(), std::vector<UIAnim*>{screen});
}

// Never ends by itself, so it must be stopped, or its host destroyed, before the counter it points
// to goes out of scope.
engine::Routine CountFrames(int* frames) {
  for (;;) {
    ++*frames;
    co_await engine::NextFrame{};
  }
}

TEST_F(UIAnimTest, HostsRoutinesOnTheManagersObject) {
  int frames = 0;
  const engine::Coroutine routine = UIAnimManager::StartStaticCoroutine(CountFrames(&frames));
  Step(3);
  // One count when the routine starts, before its first wait, and one for each of the three
  // frames.
  EXPECT_EQ(frames, 4);
  UIAnimManager::StopStaticCoroutine(routine);
  Step(3);
  EXPECT_EQ(frames, 4);

  engine::DestroyImmediate(root);
  // With no manager object to host it, the routine is refused with an empty handle and its body
  // never runs, so the count stays at 4.
  EXPECT_FALSE(UIAnimManager::StartStaticCoroutine(CountFrames(&frames)));
  EXPECT_EQ(frames, 4);
}

}  // namespace
}  // namespace tarmac::test
