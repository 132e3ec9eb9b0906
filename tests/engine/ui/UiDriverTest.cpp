/*
 * Drives a small screen through UiDriver the way a person would, by widget path or name, and
 * checks that presses reach their buttons or are refused with a reason. The fixture lays a popup
 * over a menu and counts the clicks of three buttons, so a test can prove both that the right
 * button fired and that no other did. Parameterised cases first disturb this layout and then
 * expect a refusal. Further tests read the visible texts, hold several fingers down at once, and
 * work a slider and an input field.
 */
#include "engine/ui/UiDriver.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextLabel.hpp"
#include "tests/engine/ui/UiFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Vector2;
using engine::ui::UiDriver;
using engine::ui::UiDriverError;
using ::testing::HasSubstr;

// A popup with a title, an OK and a Cancel button, over a menu with a Play button.
class UiDriverTest : public UiTest {
 public:
  UiDriverTest() {
    // The menu comes before the popup, and that order puts the popup on top. The menu is a plain
    // widget without an image; ButtonPlay, 200 x 100 at the centre, lies wholly under the 800 x
    // 600 popup.
    menu = Widget("Menu", nullptr, {}, {1080, 1920});
    play = MakeButton("ButtonPlay", menu, {0, 0}, &playClicks);
    popup = Panel("Popup", nullptr, {}, {800, 600});
    auto* title = Widget("Title", popup, {0, 200}, {600, 80});
    title->AddComponent<engine::ui::TextLabel>()->set_text("SAVE GAME ERROR");
    ok = MakeButton("ButtonOk", popup, {-200, -200}, &okClicks);
    // The text sits on a child of the button, so reading "ButtonOk" has to look below the named
    // widget. ButtonCancel gets no text.
    Widget("Label", ok->gameObject())->AddComponent<engine::ui::Text>()->set_text("OK");
    cancel = MakeButton("ButtonCancel", popup, {200, -200}, &cancelClicks);
  }

  engine::GameObject* menu = nullptr;
  engine::GameObject* popup = nullptr;
  engine::ui::Button* play = nullptr;
  engine::ui::Button* ok = nullptr;
  engine::ui::Button* cancel = nullptr;
  int playClicks = 0, okClicks = 0, cancelClicks = 0;
};

TEST_F(UiDriverTest, ClicksAWidgetByPathOrUniqueName) {
  // Three ways to name a widget: the full path from the canvas, a bare name that is unique, and
  // the tail end of a path. The first and third both mean ButtonOk, hence its two clicks.
  UiDriver::Click("Canvas/Popup/ButtonOk");
  UiDriver::Click("ButtonCancel");
  UiDriver::Click("Popup/ButtonOk");
  EXPECT_EQ(okClicks, 2);
  EXPECT_EQ(cancelClicks, 1);
  EXPECT_EQ(playClicks, 0);
}

struct RefusalCase {
  const char* name;
  // Runs on the finished fixture just before the click. The lambdas stand outside the class, so
  // they need the fixture's members and helpers to be public.
  std::function<void(UiDriverTest&)> arrange;
  const char* path;
  // Matched as a substring, so it can be a part of the full message.
  const char* reason;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class UiDriverRefusals : public UiDriverTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(UiDriverRefusals, RefusesWhatAPersonCouldNotPressAndNothingFires) {
  const RefusalCase& c = GetParam();
  c.arrange(*this);
  // Both forms are tried on the same state: TryClick returns the reason, Click throws. The
  // counters can only go up, so a sum of 0 proves that neither form pressed any of the three
  // buttons.
  const auto outcome = UiDriver::TryClick(c.path);
  EXPECT_FALSE(outcome.ok);
  EXPECT_THAT(outcome.reason, HasSubstr(c.reason));
  EXPECT_THROW(UiDriver::Click(c.path), UiDriverError);
  EXPECT_EQ(okClicks + cancelClicks + playClicks, 0);
}

// Covered needs no arrangement, as the popup hides ButtonPlay from the start. InactiveParent
// expects the message to name the popup, the object that is really inactive, not the button asked
// for. OffScreen moves the popup's centre to y = 960 - 2000 = -1040, which takes the button below
// the screen with it. Ambiguous adds a second ButtonOk under the menu, so the bare name no longer
// decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiDriverRefusals,
    ::testing::Values(
        RefusalCase{"Covered", [](UiDriverTest&) {}, "ButtonPlay", "is covered by 'Canvas/Popup'"},
        RefusalCase{"Inactive", [](UiDriverTest& s) { s.ok->gameObject()->SetActive(false); }, "ButtonOk",
                    "is hidden: 'Canvas/Popup/ButtonOk' is inactive"},
        RefusalCase{"InactiveParent", [](UiDriverTest& s) { s.popup->SetActive(false); }, "ButtonOk", "is hidden: 'Canvas/Popup' is inactive"},
        RefusalCase{"NotInteractable", [](UiDriverTest& s) { s.ok->set_interactable(false); }, "ButtonOk", "is disabled: not interactable"},
        RefusalCase{"SwitchedOff", [](UiDriverTest& s) { s.ok->set_enabled(false); }, "ButtonOk", "is disabled"},
        RefusalCase{"GroupForbidsInteraction",
                    [](UiDriverTest& s) { s.popup->AddComponent<engine::ui::CanvasGroup>()->interactable = false; }, "ButtonOk",
                    "canvas group above forbids interaction"},
        RefusalCase{"FadedOut", [](UiDriverTest& s) { s.popup->AddComponent<engine::ui::CanvasGroup>()->set_alpha(0.0f); }, "ButtonOk",
                    "faded out"},
        RefusalCase{"OffScreen", [](UiDriverTest& s) { s.Rect(s.popup)->set_anchoredPosition({0, -2000}); }, "ButtonOk", "is off screen"},
        RefusalCase{"CanvasDisabled", [](UiDriverTest& s) { s.canvas->set_enabled(false); }, "ButtonOk",
                    "the canvas on 'Canvas' is disabled"},
        RefusalCase{"Missing", [](UiDriverTest&) {}, "ButtonNope", "no widget matches 'ButtonNope'"},
        RefusalCase{"Ambiguous", [](UiDriverTest& s) { s.Widget("ButtonOk", s.menu); }, "ButtonOk", "is ambiguous: 2 widgets match"}),
    [](const auto& row) { return row.param.name; });

// A popup flattened on an axis (a bar at 0, a card tweened from scale 0) covers nothing and shows
// nothing, whichever axis and whether it or a parent is flat.
struct FlatCase {
  const char* name;
  engine::Vector3 scale;
  bool onWrapper;  // flatten a parent of the popup instead of the popup
};
void PrintTo(const FlatCase& c, std::ostream* os) { *os << c.name; }

class UiDriverFlat : public UiDriverTest, public ::testing::WithParamInterface<FlatCase> {};

TEST_P(UiDriverFlat, AFlatWidgetHitsNothingAndHasNoSize) {
  engine::GameObject* flat = popup;
  if (GetParam().onWrapper) {
    // The wrapper has the size and centre of the canvas, so the popup stays in place when it moves
    // under it, and just the scale set below makes a difference.
    flat = Widget("Wrapper", nullptr, {}, {1080, 1920});
    popup->transform()->SetParent(flat->transform(), false);
  }
  flat->transform()->set_localScale(GetParam().scale);
  // The screen's centre belongs to the popup in the normal layout; with the popup flat, the ray
  // reaches ButtonPlay behind it.
  EXPECT_EQ(engine::ui::EventSystem::current().Raycast(kCentre).gameObject.get(), play->gameObject());
  EXPECT_THAT(UiDriver::TryClick("ButtonOk").reason, HasSubstr("has no size"));
  EXPECT_TRUE(UiDriver::TryClick("ButtonPlay").ok) << "the flat popup covers nothing";
  EXPECT_EQ(playClicks, 1);
  // Both texts of the screen hang below the popup, so nothing is left to read.
  EXPECT_TRUE(UiDriver::VisibleTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UiDriverFlat,
                         ::testing::Values(FlatCase{"ZeroWidth", {0, 1, 1}, false}, FlatCase{"ZeroHeight", {1, 0, 1}, false},
                                           FlatCase{"ZeroBoth", {0, 0, 1}, false}, FlatCase{"FlatParent", {1, 0, 1}, true}),
                         [](const auto& row) { return row.param.name; });

TEST_F(UiDriverTest, APanelThatBlocksNoRaycastsLetsTheClickThrough) {
  popup->AddComponent<engine::ui::CanvasGroup>()->blocksRaycasts = false;
  UiDriver::Click("ButtonPlay");
  EXPECT_EQ(playClicks, 1);
  // The popup's own buttons now take no hits either.
  EXPECT_THAT(UiDriver::TryClick("ButtonOk").reason, HasSubstr("takes no pointer hits"));
}

TEST_F(UiDriverTest, ReadsWhatTheScreenShows) {
  EXPECT_EQ(UiDriver::ReadText("Popup/Title"), "SAVE GAME ERROR");
  EXPECT_EQ(UiDriver::ReadText("ButtonOk"), "OK");
  EXPECT_EQ(UiDriver::VisibleTexts(), (std::vector<std::string>{"SAVE GAME ERROR", "OK"}));
  const auto labels = UiDriver::VisibleLabels();
  // Stops the test here on a wrong count, since the next line indexes the second label.
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[1].path, "Canvas/Popup/ButtonOk/Label");

  popup->SetActive(false);
  EXPECT_TRUE(UiDriver::VisibleTexts().empty());
  // Reading hidden text is an error rather than an empty string, while IsVisible answers false
  // without throwing.
  EXPECT_THROW(UiDriver::ReadText("Popup/Title"), UiDriverError);
  EXPECT_FALSE(UiDriver::IsVisible("Popup/Title"));
}

TEST_F(UiDriverTest, TransparentTextIsNotShown) {
  auto* label = popup->transform()->Find("Title")->gameObject()->GetComponent<engine::ui::TextLabel>();
  label->set_alpha(0.0f);
  EXPECT_EQ(UiDriver::VisibleTexts(), std::vector<std::string>{"OK"});
  EXPECT_THROW(UiDriver::ReadText("Popup/Title"), UiDriverError);
}

TEST_F(UiDriverTest, HoldsSeveralFingersAtOnceLikeGasAndSteering) {
  UiDriver::Press("ButtonOk");
  UiDriver::Press("ButtonCancel");
  EXPECT_TRUE(ok->isPointerDown());
  EXPECT_TRUE(cancel->isPointerDown());
  EXPECT_THROW(UiDriver::Press("ButtonOk"), UiDriverError) << "one finger per widget";

  // A click while both are held takes a third finger and leaves the others down.
  auto* title = popup->transform()->Find("Title")->gameObject();
  // Gives the title something that takes hits; it is then turned into a third button.
  title->AddComponent<engine::ui::Image>();
  int titleClicks = 0;
  title->AddComponent<engine::ui::Button>()->onClick.Bind([&] { ++titleClicks; });
  UiDriver::Click("Title");
  EXPECT_EQ(titleClicks, 1);
  EXPECT_TRUE(ok->isPointerDown() && cancel->isPointerDown());

  UiDriver::Release("ButtonOk");
  EXPECT_FALSE(ok->isPointerDown());
  EXPECT_TRUE(cancel->isPointerDown());
  EXPECT_THROW(UiDriver::Release("ButtonOk"), UiDriverError);
  // Without a name it lifts the finger that is still down, the one on ButtonCancel.
  UiDriver::Release();
  EXPECT_FALSE(cancel->isPointerDown());
  // One click for each of the two held buttons, raised by its release. The refused second press
  // and the refused second release added none.
  EXPECT_EQ(okClicks + cancelClicks, 2);
  EXPECT_THROW(UiDriver::Release(), UiDriverError);
}

TEST_F(UiDriverTest, SlidesASliderAndTypesIntoAnInputField) {
  popup->SetActive(false);
  auto* sliderObject = Panel("Volume", nullptr, {0, 300}, {400, 40});
  auto* slider = sliderObject->AddComponent<engine::ui::Slider>();
  UiDriver::SlideTo("Volume", 0.25f);
  EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);

  // No text component is attached, so the ReadText below has to get the typed text from the field
  // itself.
  auto* field = Panel("Feedback", nullptr, {0, 500}, {400, 80})->AddComponent<engine::ui::InputField>();
  std::vector<std::string> ends;
  field->onEndEdit.Bind([&](std::string t) { ends.push_back(t); });
  UiDriver::Type("Feedback", "Great game");
  EXPECT_EQ(field->text(), "Great game");
  // The end of editing is reported once with the whole text, not once per character.
  EXPECT_EQ(ends, std::vector<std::string>{"Great game"});
  EXPECT_EQ(UiDriver::ReadText("Feedback"), "Great game");
}

}  // namespace
}  // namespace tarmac::test
