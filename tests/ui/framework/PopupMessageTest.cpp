/*
 * Shows requests on the message box and presses its buttons through the UI driver, then compares
 * what was reported with the expected order. A press starts the hide; when that is over, the
 * request's hide callback, the box's own event and the answer follow in this order. A request made
 * while the box or another popup is busy waits its turn with its own texts and callbacks. All
 * reports go into the shared events list, so a test with two rounds clears it in between.
 */
#include "ui/framework/PopupMessage.hpp"

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/ui/UiDriver.hpp"
#include "tests/ui/framework/InterfaceFixture.hpp"

namespace tarmac::test {
namespace {

using engine::ui::UiDriver;

class PopupMessageTest : public InterfaceTest {
 public:
  PopupMessageTest() {
    box = Anim("PopupMessage");
    // The box's own event is noted beside the callbacks of the requests, which makes their
    // relative order visible.
    box->onHideCompleted.Bind(Note("onHideCompleted"));
  }

  static bool Up() { return UiDriver::IsVisible("PopupMessage"); }
  static std::string Read(const char* widget) { return UiDriver::ReadText(std::string("PopupMessage/") + widget); }

  UIAnim* box = nullptr;
};

TEST_F(PopupMessageTest, ShowsTheTextsUpperCasedAndAButtonAnswersOnceAfterTheHide) {
  PopupMessage::Show("Quit", "Do you wait to quit mission? café", "Yes", Note("confirm"), "No", Note("cancel"),
                     Note("onHide"));
  Settle();
  ASSERT_TRUE(Up());
  EXPECT_EQ(Read("Title"), "QUIT");
  // The accented letter takes more than one byte in UTF-8, so converting byte by byte as ASCII
  // would leave it in lower case.
  EXPECT_EQ(Read("Message"), "DO YOU WAIT TO QUIT MISSION? CAFÉ");
  EXPECT_EQ(Read("ButtonConfirm"), "YES");
  EXPECT_EQ(Read("ButtonCancel"), "NO");

  UiDriver::Click("PopupMessage/ButtonConfirm");
  EXPECT_TRUE(events.empty()) << "the answer waits for the hide";
  // Two more presses while the box goes out, one on each button. The events below hold a single
  // answer, the first one.
  UiDriver::TryClick("PopupMessage/ButtonConfirm");
  UiDriver::TryClick("PopupMessage/ButtonCancel");
  Settle();
  EXPECT_FALSE(Up());
  EXPECT_EQ(events, (std::vector<std::string>{"onHide", "onHideCompleted", "confirm"}));
  EXPECT_FALSE(UiDriver::TryClick("PopupMessage/ButtonConfirm")) << "a hidden box takes no press";
}

TEST_F(PopupMessageTest, TheCancelButtonShowsOnlyWithACaptionOrAnActionAndAnEmptyConfirmCaptionStays) {
  PopupMessage::Show("Saved", "All good", "Okie");
  Settle();
  EXPECT_FALSE(UiDriver::IsVisible("PopupMessage/ButtonCancel"));
  UiDriver::Click("PopupMessage/ButtonConfirm");
  Settle();
  // The first box has left its hide event in the list.
  events.clear();

  PopupMessage::Show("Back to Garage", "Do you want back to garage?", "", {}, "", Note("cancel"));
  Settle();
  // The empty caption changes nothing, so the button still carries the text of the request before.
  EXPECT_EQ(Read("ButtonConfirm"), "OKIE");
  ASSERT_TRUE(UiDriver::IsVisible("PopupMessage/ButtonCancel"));
  EXPECT_EQ(Read("ButtonCancel"), "") << "an action alone shows the button with an empty caption";
  UiDriver::Click("PopupMessage/ButtonCancel");
  Settle();
  EXPECT_EQ(events, (std::vector<std::string>{"onHideCompleted", "cancel"}));

  // The opposite case: a caption without an action also brings up the cancel button.
  PopupMessage::Show("Quit", "Sure?", "Yes", {}, "Not now");
  Settle();
  EXPECT_EQ(Read("ButtonCancel"), "NOT NOW");
}

TEST_F(PopupMessageTest, ARequestWhileTheBoxIsUpWaitsAndKeepsItsOwnButtonsAndHideCallback) {
  PopupMessage::Show("Quit", "Do you wait to quit mission?", "YES", Note("quit"), "NO", {}, Note("hide:quit"));
  // Five frames are too few for the show to finish, so the second request meets a box that is not
  // fully up yet.
  Step(5);  // still coming in
  PopupMessage::Show("SAVE GAME ERROR", "disk full", "OKIE", Note("ok"), "CANCEL", {}, Note("hide:save"));
  Settle();
  EXPECT_EQ(Read("Title"), "QUIT") << "the visible box keeps its request";
  // The request on the screen is not counted, just the one behind it.
  EXPECT_EQ(PopupMessage::instance()->pendingCount(), 1u);

  UiDriver::Click("PopupMessage/ButtonConfirm");
  Settle();
  // The save request's hide callback is missing here: each request keeps its own, and a waiting
  // one must not replace that of the visible box.
  EXPECT_EQ(events, (std::vector<std::string>{"hide:quit", "onHideCompleted", "quit"}));
  ASSERT_TRUE(Up()) << "the waiting request shows once the box has hidden";
  EXPECT_EQ(Read("Title"), "SAVE GAME ERROR");
  EXPECT_EQ(Read("ButtonConfirm"), "OKIE");

  events.clear();
  UiDriver::Click("PopupMessage/ButtonConfirm");
  Settle();
  EXPECT_EQ(events, (std::vector<std::string>{"hide:save", "onHideCompleted", "ok"}));
  EXPECT_FALSE(Up());
  EXPECT_EQ(PopupMessage::instance()->pendingCount(), 0u);
}

TEST_F(PopupMessageTest, ARequestWhileAnotherPopupComesInWaitsForIt) {
  UIAnim* settings = Anim("PopupSettings");
  ASSERT_TRUE(settings->Show());
  PopupMessage::Show("SAVE GAME ERROR", "disk full", "OKIE");
  // No frame has run since the request, so it was put in the queue and not started.
  EXPECT_EQ(box->status(), UIAnimStatus::IsHide);
  // The fixture cleared the log after building the interface, so a warning here would come from
  // these two calls.
  EXPECT_TRUE(log->messages(engine::LogType::Warning).empty()) << "waiting is no refusal";
  Settle();
  EXPECT_EQ(settings->status(), UIAnimStatus::IsShow);
  ASSERT_TRUE(Up());
  EXPECT_EQ(Read("Title"), "SAVE GAME ERROR");
}

TEST_F(PopupMessageTest, WithoutABoxNothingShowsAndNoCallbackRuns) {
  // Removed at once and not at the end of the frame, so the request on the next line already finds
  // no box.
  engine::DestroyImmediate(UiDriver::Find("PopupMessage"));
  PopupMessage::Show("Quit", "Sure?", "Yes", Note("confirm"), "No", Note("cancel"), Note("onHide"));
  Settle();
  // Exactly one error is expected, and even the hide callback stays silent, so a caller cannot
  // count on being answered.
  EXPECT_EQ(log->messages(engine::LogType::Error), std::vector<std::string>{"PopupMessage NULL"});
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace tarmac::test
