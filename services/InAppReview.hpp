#pragma once
// The store's in-app review flow, run at most once per installation: once a launched flow has
// completed (whatever the player did in it) the setting "isRated" holds 1 and later requests do
// nothing. A request that the store refuses logs the error and leaves "isRated" alone, so a later
// request tries again.
//
// Review() works without a component in the scene: it creates the object "InAppReview" first.
#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Routine.hpp"

class InAppReview : public engine::MonoBehaviour {
 public:
  using Result = std::function<void(bool)>;

  static constexpr const char* kObjectName = "InAppReview";

  std::string androidAppId;  // the application's identifier (kept for the designer, not read)

  static InAppReview* instance();
  // `result` (may be empty) gets the launch's success flag, or false when the store refused.
  static void Review(Result result = {});

  // Reads the setting with the field as its default, and keeps it in the field.
  bool isRated();
  // Writes the field and the setting (1 or 0) and saves the settings store.
  void set_isRated(bool value);

  // Runs the flow unless already rated; when rated nothing happens and `result` is never called.
  void RequestReview(Result result);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine RunReview(Result result);

  int isRated_ = 0;
};
