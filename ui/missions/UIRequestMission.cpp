/*
 * Carries a mission offer from its request to its settlement. Request stores the callbacks, the
 * zone and the count-down length, then Show raises the popup and StartCountdown runs the timer;
 * the buttons and the timer meet in AcceptQuest and DecilineQuest. The flag open_ ties them
 * together: Show sets it once the animator has let the popup in, and the path that ends the offer
 * clears it, so later calls return early. The level is read from the zone again when the choice is
 * made, not kept from the request.
 */
#include "ui/missions/UIRequestMission.hpp"

#include <utility>

#include "cars/PlayerControllerBase.hpp"
#include "data/EnumNames.hpp"
#include "data/Stage.hpp"
#include "data/StageLevel.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Random.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/text/CompositeFormat.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/QuestZone.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/missions/PopupInterstitial.hpp"
#include "ui/missions/UIMissionReward.hpp"

namespace {

struct Statics {
  engine::Ref<UIRequestMission> instance;
  bool isShow = false;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

void SetText(const engine::Ref<engine::ui::TextLabel>& label, std::string text) {
  if (engine::ui::TextLabel* l = label.get()) l->set_text(std::move(text));
}

}  // namespace

engine::Sprite* UIRequestMission::QuestIcon::icon() const {
  if (icons.empty()) return nullptr;
  // The size is passed as an exclusive upper bound: with 3 icons the index is 0, 1 or 2.
  return icons[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(icons.size())))].get();
}

UIRequestMission* UIRequestMission::instance() { return statics().instance.get(); }
bool UIRequestMission::isShow() { return statics().isShow; }

void UIRequestMission::Awake() {
  // Set before the closing Hide(), which reaches its object through instance() and would do
  // nothing without it.
  statics().instance = this;
  if (!anim) anim = GetComponent<UIAnim>();
  if (UIAnim* a = anim.get()) a->OnAnimStatusChanged.Add(this, &UIRequestMission::OnAnimStatusChanged);
  GameStateManager::OnGameStateChanged().Add(this, &UIRequestMission::OnGameStateChanged);
  if (engine::ui::Button* b = acceptButton.get()) b->onClick.Bind([this] { AcceptQuest("click"); }, this);
  if (engine::ui::Button* b = decilineButton.get()) b->onClick.Bind(this, &UIRequestMission::DecilineQuest);
  Hide();
}

// isShow follows the object's activation, not the animator, so it is already true while the popup
// is still coming in.
void UIRequestMission::OnEnable() { statics().isShow = true; }
void UIRequestMission::OnDisable() { statics().isShow = false; }

void UIRequestMission::OnDestroy() {
  if (UIAnim* a = anim.get()) a->OnAnimStatusChanged.Remove(this, &UIRequestMission::OnAnimStatusChanged);
  GameStateManager::OnGameStateChanged().Remove(this, &UIRequestMission::OnGameStateChanged);
  engine::Tweens::Kill(countdownTag());
  slowdown_.Stop(name());
  // Cleared only while it still points here, so a popup that registered itself later stays
  // reachable.
  if (statics().instance == this) statics().instance.reset();
}

void UIRequestMission::set_questZone(QuestZone* zone) { questZone_ = engine::Ref<QuestZone>(zone); }

// The count-down is filed under the object's instance id, so Kill can cancel it without a handle
// to the tween being kept.
std::int64_t UIRequestMission::countdownTag() const { return gameObject()->GetInstanceID(); }

void UIRequestMission::Request(QuestZone& questZone, Action onAcceptSuccess, Action onDeciline, int autoAcceptTime) {
  UIRequestMission* self = instance();
  if (!self || UIMissionReward::isShow()) return;
  // All of this is stored before Show, because a count-down of 0 accepts the offer inside this
  // very call and needs the callbacks and the zone.
  self->onAccept_ = std::move(onAcceptSuccess);
  self->onDeciline_ = std::move(onDeciline);
  self->questZone_ = engine::Ref<QuestZone>(&questZone);
  self->autoAccept = autoAcceptTime;
  const StageLevel* quest = questZone.CurrentLevel();
  if (!quest) return;
  // A level whose stage the catalogue lacks is still offered, under an empty title.
  const Stage* stage = GameplayController::GetStage(quest->stageParent);
  if (!stage) engine::Debug::LogWarning("UIRequestMission: no stage \"" + quest->stageParent + "\" for " + quest->id);
  self->Show(stage ? stage->description : std::string(), quest->mode);
}

void UIRequestMission::Show(const std::string& description, GameMode questType) {
  if (GameplayController::state() != GameplayController::State::FreeRun) return;
  // A new offer on an open popup restarts the count; the old tween, left running, would accept the
  // new offer too early.
  engine::Tweens::Kill(countdownTag());
  UIAnim* a = anim.get();
  // A popup that is up or coming in is reused: its title, icon and count are replaced and the
  // animator is not asked to show it again.
  const bool alreadyUp = a && (a->status() == UIAnimStatus::IsShowing || a->status() == UIAnimStatus::IsShow);
  SetText(descriptionText, engine::text::ToUpperInvariant(description));
  gameObject()->SetActive(true);
  if (engine::ui::Image* image = icon.get()) {
    for (const QuestIcon& entry : questIcons) {
      if (entry.questType != questType) continue;
      if (entry.icon()) image->set_sprite(entry.icon());
      break;
    }
  }
  if (!alreadyUp && !(a && a->Show())) {
    // Another popup is coming in: the offer is dropped rather than counted down out of sight.
    if (!a || a->status() == UIAnimStatus::IsHide) gameObject()->SetActive(false);
    return;
  }
  // Must precede StartCountdown: with no seconds to count it accepts at once, and AcceptQuest
  // ignores an offer that is not open.
  open_ = true;
  StartCountdown();
}

void UIRequestMission::StartCountdown() {
  // The shown number is the whole seconds left, rounded up, so each number stays up for a second.
  const engine::Ref<UIRequestMission> self(this);
  auto onValue = [self](float left) {
    if (!self) return;
    const int seconds = engine::Mathf::CeilToInt(left);
    SetText(self->textAutoAccept, seconds > 0 ? engine::text::ToUpperInvariant(engine::text::Format(autoAcceptString, seconds))
                                              : std::string(kAdsBreaking));
  };
  // With 0 or fewer seconds there is nothing to tween: the closing text is set and the offer is
  // accepted immediately.
  if (autoAccept <= 0) {
    onValue(0.0f);
    AcceptQuest("auto");
    return;
  }
  // The same number serves as start value and duration, so with linear easing the tweened value is
  // the seconds left. For 5, after 1.8 s the value is 3.2 and the label reads 4; at 0 it changes
  // to kAdsBreaking.
  const float seconds = static_cast<float>(autoAccept);
  onValue(seconds);
  // Runs on unscaled time, so slowing the game does not stretch the count. The callbacks hold a
  // Ref and check it, since the popup may be gone when they run.
  engine::Tweens::Float(seconds, 0.0f, seconds, onValue)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(engine::UpdateType::Normal, true)
      .SetId(countdownTag())
      .OnComplete([self] {
        if (self) self->AcceptQuest("auto");
      });
}

void UIRequestMission::AcceptQuest(const std::string&) {
  // Reads and clears the flag in one step, so of a press and the count-down's end only the first
  // gets past this line.
  if (!std::exchange(open_, false)) return;
  Hide();
  QuestZone* zone = questZone_.get();
  StageLevel* quest = zone ? zone->CurrentLevel() : nullptr;
  if (!quest) return;
  if (!quest->prefab()) {
    engine::Debug::LogWarning("UIRequestMission: no map for " + quest->id + "; the mission is not started");
    // The offer counts as declined, so the next one comes on its timer rather than at once.
    if (onDeciline_) onDeciline_();
    return;
  }
  PlayerControllerBase* car = GameplayController::PlayerController();
  if (car && car->RegisterQuest(*quest)) {
    // The mission may end long after the popup has closed, so the listener holds a checked Ref to
    // the zone instead of a bare pointer. Completion then unlocks the next level of that zone's
    // stage.
    const engine::Ref<QuestZone> zoneRef(zone);
    quest->onCompleted.Add(zone, [zoneRef](std::int32_t) {
      if (QuestZone* z = zoneRef.get())
        if (Stage* stage = z->stage()) stage->UnLockNextLevel();
    });
    GameplayController::InitQuest(*quest);
  }
  if (onAccept_) onAccept_();
  RequestPopupInterstitial(name(), "accept_" + ToString(quest->mode), "on_accept_mission_force_ad", transform());
}

void UIRequestMission::DecilineQuest() {
  if (!std::exchange(open_, false)) return;
  Hide();
  // Called before the level is looked up, so the decline is reported even when the zone has gone;
  // only the interstitial needs the level's mode.
  if (onDeciline_) onDeciline_();
  QuestZone* zone = questZone_.get();
  const StageLevel* quest = zone ? zone->CurrentLevel() : nullptr;
  if (!quest) return;
  RequestPopupInterstitial(name(), "deciline_" + ToString(quest->mode), "on_deciline_mission_force_ad", transform());
}

// Also the common exit of both choices, which clear open_ themselves before calling it. Killing
// the count-down here keeps it from running on behind a closed popup.
void UIRequestMission::Hide() {
  UIRequestMission* self = instance();
  if (!self) return;
  self->open_ = false;  // an offer hidden unanswered (free roam ended) is dropped
  engine::Tweens::Kill(self->countdownTag());
  if (UIAnim* a = self->anim.get()) a->Hide();
}

void UIRequestMission::OnAnimStatusChanged(UIAnimStatus status) { slowdown_.OnAnimStatusChanged(status, name()); }

void UIRequestMission::OnGameStateChanged(GameState current, GameState, const GameStateData&) {
  slowdown_.OnGameStateChanged(current, name());
}
