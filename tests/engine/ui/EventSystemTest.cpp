/*
 * Feeds presses, moves and releases to the event system and checks which widgets receive which
 * events, and in what order. Probes on image panels write entries such as "down:A" into one shared
 * log, so a single comparison covers receivers and order together. Some tests call the pointer
 * methods directly, one goes through device touches that are turned into events when a frame is
 * stepped, and others ask Raycast what lies on top. A press has to come before the moves and the
 * release of the same pointer id.
 */
#include "engine/ui/EventSystem.hpp"

#include <gtest/gtest.h>

#include "engine/input/Input.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "tests/engine/ui/UiFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Vector2;
using engine::ui::EventSystem;
using Log = std::vector<std::string>;

class EventSystemTest : public UiTest {
 protected:
  // A probed panel with an image, centred at `offset`.
  PointerProbe* Probed(const std::string& name, engine::GameObject* parent = nullptr, Vector2 offset = {},
                       Vector2 size = {200, 100}) {
    auto* go = Panel(name, parent, offset, size);
    return go->AddComponent<PointerProbe>(&log);
  }
  EventSystem& events() { return EventSystem::current(); }

  Log log;
};

TEST_F(EventSystemTest, TapSendsEnterDownUpClickExitInOrder) {
  Probed("A");
  events().PointerDown(1, kCentre);
  events().PointerUp(1, kCentre);
  EXPECT_EQ(log, (Log{"enter:A", "down:A", "up:A", "click:A", "exit:A"}));
}

TEST_F(EventSystemTest, SlidingOffAndReleasingElsewhereSendsUpToThePressedObjectButNoClick) {
  Probed("A", nullptr, {0, 0});
  Probed("B", nullptr, {0, 300});
  events().PointerDown(1, kCentre);
  // B is centred 300 px from A and the panels are 100 px high, so this one move leaves A and lands
  // inside B.
  events().PointerMove(1, kCentre + Vector2(0, 300));
  events().PointerUp(1, kCentre + Vector2(0, 300));
  // A also takes drags, so the slide drags it; the release lands on B and clicks nothing.
  EXPECT_EQ(log, (Log{"enter:A", "down:A", "exit:A", "enter:B", "begin:A", "drag:A", "up:A", "end:A", "exit:B"}));
}

TEST_F(EventSystemTest, EventsGoToTheFirstHandlerUpTheParentChain) {
  auto* parent = Probed("Parent", nullptr, {}, {400, 400})->gameObject();
  // The label takes the hit; it has no handler, so its parent gets the press and the click.
  auto* label = Widget("Label", parent);
  label->AddComponent<engine::ui::Text>();
  events().PointerDown(1, kCentre);
  events().PointerUp(1, kCentre);
  EXPECT_EQ(log, (Log{"enter:Parent", "down:Parent", "up:Parent", "click:Parent", "exit:Parent"}));
}

TEST_F(EventSystemTest, DragPastTheThresholdBeginsDragsAndEndsAndCancelsTheClickOnlyForAnotherHandler) {
  auto* probe = Probed("A");
  events().PointerDown(1, kCentre);
  // A move below the threshold adds nothing to the log, but it does update the pointer's last
  // position, which matters for the delta below.
  events().PointerMove(1, kCentre + Vector2(4, 0));  // under the 10 px threshold
  events().PointerMove(1, kCentre + Vector2(15, 0));
  events().PointerUp(1, kCentre + Vector2(15, 0));
  // The pressed object also drags, so its click still counts.
  EXPECT_EQ(log, (Log{"enter:A", "down:A", "begin:A", "drag:A", "up:A", "click:A", "end:A", "exit:A"}));
  // Measured from the previous move, not from the press: 15 - 4 = 11.
  EXPECT_EQ(probe->lastDelta, Vector2(11, 0));
}

TEST_F(EventSystemTest, ADragTakenByAScrollViewCancelsTheButtonPress) {
  auto* view = Widget("View", nullptr, {}, {600, 300});
  view->AddComponent<engine::ui::Image>();
  auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
  auto* content = Widget("Content", view, {}, {1200, 300});
  scroll->set_content(Rect(content));
  // Only the horizontal axis is left free, which fits the sideways drag below.
  scroll->vertical = false;
  int clicks = 0;
  MakeButton("Card", content, {}, &clicks);

  // The content follows the finger from where the drag began (past the threshold).
  events().PointerDown(1, kCentre);
  // This move crosses the threshold and starts the drag, so it becomes the origin for scrolling
  // and shifts nothing itself.
  events().PointerMove(1, kCentre + Vector2(-20, 0));
  events().PointerMove(1, kCentre + Vector2(-80, 0));
  events().PointerUp(1, kCentre + Vector2(-80, 0));
  EXPECT_EQ(clicks, 0);
  // -80 - (-20) = -60: the 20 px spent on starting the drag are not caught up.
  EXPECT_FLOAT_EQ(Rect(content)->anchoredPosition().x, -60.0f);

  // A plain tap still clicks the card.
  events().PointerDown(1, kCentre);
  // The card has moved 60 px left and still lies under the centre. The count of 1 also shows that
  // the cancelled press left nothing behind.
  events().PointerUp(1, kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TheWidgetDrawnLastIsHitAndSortingOrderBeatsHierarchy) {
  Probed("Below");
  Probed("Above");
  EXPECT_EQ(events().Raycast(kCentre).gameObject->name(), "Above");

  auto* overlay = engine::GameObject::CreateWith<engine::ui::RectTransform>("Overlay");
  // A canvas of its own with order 5 puts Popup above the fixture's canvas; with -1 it falls
  // below, whatever its place in the hierarchy.
  overlay->AddComponent<engine::ui::Canvas>()->sortingOrder = 5;
  Probed("Popup", overlay);
  EXPECT_EQ(events().Raycast(kCentre).gameObject->name(), "Popup");
  overlay->GetComponent<engine::ui::Canvas>()->sortingOrder = -1;
  EXPECT_EQ(events().Raycast(kCentre).gameObject->name(), "Above");
}

TEST_F(EventSystemTest, HitTestSkipsWhatCannotTakeHits) {
  Probed("Base");
  auto* top = Probed("Top");
  // Asks again on each call, so it sees the current state. Each switch is turned back on before
  // the next is tried, so one cause at a time hides Top.
  const auto topName = [&] { return events().Raycast(kCentre).gameObject->name(); };

  top->GetComponent<engine::ui::Image>()->raycastTarget = false;
  EXPECT_EQ(topName(), "Base");
  top->GetComponent<engine::ui::Image>()->raycastTarget = true;

  top->gameObject()->AddComponent<engine::ui::CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(topName(), "Base");
  top->GetComponent<engine::ui::CanvasGroup>()->blocksRaycasts = true;

  top->GetComponent<engine::ui::Image>()->set_enabled(false);
  EXPECT_EQ(topName(), "Base");
  top->GetComponent<engine::ui::Image>()->set_enabled(true);

  top->gameObject()->SetActive(false);
  EXPECT_EQ(topName(), "Base");
  top->gameObject()->SetActive(true);
  EXPECT_EQ(topName(), "Top");

  // Switching off the canvas takes away both panels, so the hit is invalid rather than falling
  // through to Base.
  canvas->set_enabled(false);
  EXPECT_FALSE(events().Raycast(kCentre).isValid());
}

TEST_F(EventSystemTest, DisabledHandlersAndObjectsDestroyedByAHandlerAreSkipped) {
  auto* probe = Probed("A");
  // The image still takes the hit, but its disabled probe is passed over, so the log stays empty.
  probe->set_enabled(false);
  events().PointerDown(1, kCentre);
  events().PointerUp(1, kCentre);
  EXPECT_TRUE(log.empty());

  probe->set_enabled(true);
  int clicks = 0;
  auto* button = MakeButton("Close", nullptr, {0, 400}, &clicks);
  // Destroys the button while its own click is being delivered, so the rest of the release has to
  // cope with an object that is gone. The counter from MakeButton still runs, as the count of 1
  // shows.
  button->onClick.Bind([button] { engine::DestroyImmediate(button->gameObject()); });
  events().PointerDown(2, kCentre + Vector2(0, 400));
  events().PointerUp(2, kCentre + Vector2(0, 400));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(canvasObject->transform()->Find("Close"), nullptr);
}

TEST_F(EventSystemTest, DeviceTouchesBecomePointerEventsAtTheStartOfTheFrame) {
  Probed("A");
  engine::Input::BeginTouch(0, kCentre);
  // The touch is only recorded by Input; stepping the frame turns it into enter and down.
  Step();
  EXPECT_EQ(log, (Log{"enter:A", "down:A"}));
  // 30 px passes the drag threshold but stays within A, which reaches 100 px to either side, so
  // the release still counts as a click.
  engine::Input::MoveTouch(0, kCentre + Vector2(30, 0));
  Step();
  engine::Input::EndTouch(0);
  Step();
  EXPECT_EQ(log, (Log{"enter:A", "down:A", "begin:A", "drag:A", "up:A", "click:A", "end:A", "exit:A"}));
  EXPECT_FALSE(events().IsPointerDown(0));
}

}  // namespace
}  // namespace tarmac::test
