/*
 * Drives the store's review prompt from a coroutine on a component that is created on demand. A
 * request first consults the saved rated flag, then asks the store for a review, launches it and
 * waits frame by frame for both steps. Finishing the launch sets the flag, which turns later
 * requests into no-ops.
 */
#include "services/InAppReview.hpp"

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Ref.hpp"
#include "engine/text/NumberFormat.hpp"
#include "framework/GameSettings.hpp"
#include "sdk/ReviewService.hpp"

namespace {

struct Statics {
  engine::Ref<InAppReview> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

}  // namespace

InAppReview* InAppReview::instance() { return statics().instance.get(); }

void InAppReview::Awake() { statics().instance = this; }

void InAppReview::OnDestroy() {
  // Awake lets the newest component take over the slot, so an older one being destroyed must not
  // clear it.
  if (statics().instance == this) statics().instance.reset();
}

void InAppReview::Review(Result result) {
  // The next line uses instance() unchecked, so it relies on Awake having filled the slot when
  // AddComponent returns.
  if (!instance()) engine::GameObject::Create(kObjectName)->AddComponent<InAppReview>();
  instance()->RequestReview(std::move(result));
}

bool InAppReview::isRated() {
  isRated_ = GameSettings::Get(SettingsKeys::IS_RATED, isRated_);
  return isRated_ > 0;
}

void InAppReview::set_isRated(bool value) {
  isRated_ = value ? 1 : 0;
  GameSettings::Set(SettingsKeys::IS_RATED, isRated_);
  GameSettings::Save();
}

void InAppReview::RequestReview(Result result) {
  if (isRated()) return;
  StartCoroutine(RunReview(std::move(result)));
}

engine::Routine InAppReview::RunReview(Result result) {
  // The reference stays valid across the waits because `result` is a parameter kept in the
  // coroutine's own frame.
  auto answer = [&result](bool success) {
    if (result) result(success);
  };
  co_await engine::NextFrame{};
  auto manager = std::make_unique<sdk::ReviewManager>();
  const auto request = manager->RequestReviewFlow();
  while (!request->IsDone) co_await engine::NextFrame{};
  if (request->Error != sdk::ReviewErrorCode::NoError || !request->result) {
    engine::Debug::LogError("Review: Handle error when loading review prompt");
    answer(false);
    co_return;
  }
  const auto launch = manager->LaunchReviewFlow(*request->result);
  while (!launch->IsDone) co_await engine::NextFrame{};
  engine::Debug::Log("Review: " + engine::text::ToString(launch->IsSuccessful) + " " +
                     engine::text::ToString(launch->IsDone) + " " + std::string(sdk::ToString(request->Error)));
  // Saved before answering, so a callback that asks isRated() already gets true.
  set_isRated(true);
  answer(launch->IsSuccessful);
}
