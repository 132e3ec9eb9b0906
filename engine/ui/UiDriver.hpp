#pragma once
// Operates the screen as a person would, for tests and the executable's input script: it finds a
// widget by a path of names ("Canvas/Popup/ButtonOk", matched from the end, so any unique tail
// works) or by a unique name, presses it at its centre through the event system, and reads what
// the screen shows. It refuses, with the reason, what a person could not do: press a widget that is
// missing, ambiguous, hidden (inactive, on a disabled canvas, faded out, flat, off screen, outside a
// viewport mask), disabled (not
// interactable, switched off, or in a canvas group that forbids interaction) or covered by another
// widget at its centre. Click, Press, Drag, Type and ReadText throw UiDriverError; TryClick returns
// the outcome instead. Like a hand it has several fingers: each press and click takes a free one,
// so the gas can be held while the steering is held or a button is clicked.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/math/Vector.hpp"

namespace engine::ui {

class UiDriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class UiDriver {
 public:
  struct Outcome {
    bool ok = false;
    std::string reason;  // empty when ok
    explicit operator bool() const { return ok; }
  };
  struct Label {
    std::string path;
    std::string text;
  };

  // The pointer ids the driver presses with: kPointerId and the kFingers - 1 after it.
  static constexpr int kPointerId = 1000;
  static constexpr int kFingers = 10;

  // Throws when no object or several objects match (inactive ones included).
  static GameObject* Find(const std::string& pathOrName);
  // Names from the root down, joined by "/".
  static std::string PathOf(const GameObject* go);
  // The widget's rect centre in screen pixels.
  static Vector2 ScreenCentre(const GameObject* widget);

  // Empty when a person could see the widget, else why not.
  static std::string WhyHidden(const GameObject* widget);
  // Empty when a person could press the widget now, else why not.
  static std::string WhyNotPressable(GameObject* widget);
  static bool IsVisible(const std::string& pathOrName);

  static Outcome TryClick(const std::string& pathOrName);
  static void Click(const std::string& pathOrName);
  // Puts a finger down on the widget and keeps it there (one finger per widget); Release lifts it
  // where it is, or lifts every finger held.
  static void Press(const std::string& pathOrName);
  static void Release(const std::string& pathOrName);
  static void Release();
  // Presses the widget, moves the finger by `deltaPixels` in `steps` equal moves, and lifts it.
  static void Drag(const std::string& pathOrName, Vector2 deltaPixels, int steps = 5);
  // Presses a slider where its value would be `normalized` (0..1 along its direction) and lifts.
  static void SlideTo(const std::string& pathOrName, float normalized);
  // Taps a screen point, whatever is there.
  static void TapAt(Vector2 screenPoint);
  // Clicks an input field, types the text one character at a time and ends the edit.
  static void Type(const std::string& pathOrName, const std::string& text);

  // The text of the label (or input field) on the object or the first one below it; throws when it
  // is hidden or there is none.
  static std::string ReadText(const std::string& pathOrName);
  // Non-empty labels a person could see, in draw order.
  static std::vector<Label> VisibleLabels();
  static std::vector<std::string> VisibleTexts();

 private:
  static GameObject* Pressable(const std::string& pathOrName);
  // The first finger not down; throws when every one is.
  static int FreeFinger();
  // The finger held on the widget (pressed on it or below it); -1 when none.
  static int FingerOn(const GameObject* widget);
};

}  // namespace engine::ui
