/*
 * Fills a name tag from a player identity and keeps its number up to date. Awake hides the tag and
 * aims it at the main camera, FillData copies the identity and picks one of two contents, and
 * set_rank writes to whichever content is switched on.
 */
#include "ui/widgets/UIFakePlayer.hpp"

#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RotationConstraint.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBase.hpp"

namespace {

// Looks at the object's own flag, so the answer holds even while the whole tag is hidden, as it is
// after Awake.
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

void UIFakePlayer::Awake() {
  gameObject()->SetActive(false);
  engine::RotationConstraint* constraint = rotationConstraint.get();
  engine::Camera* camera = engine::Camera::main();
  if (constraint && camera) {
    if (engine::ui::Canvas* c = canvas.get()) c->set_worldCamera(camera);
    const engine::ConstraintSource source{engine::Ref<engine::Transform>(camera->transform()), 1.0f};
    // An existing first source is replaced, so the camera does not share the constraint with a
    // source set up earlier.
    if (constraint->sourceCount() > 0)
      constraint->SetSource(0, source);
    else
      constraint->AddSource(source);
    constraint->constraintActive = true;
  }
  set_rank(kNoRank);
}

void UIFakePlayer::FillData(const FakePlayerBase* data) {
  if (!data) return;
  // The tag keeps its own copy, so later changes to `data` do not show until FillData runs again.
  data_ = *data;
  if (engine::ui::Image* picture = flag.get()) picture->set_sprite(data_.avatar.get());
  if (engine::ui::TextBase* label = playerName.get()) label->set_text(engine::text::ToUpperInvariant(data_.name));
  set_rank(kNoRank);
  GameConfig* config = DataManager::GameConfig();
  // A missing configuration counts as no multiplayer race and selects the order content.
  const bool multi = config && config->fakeMulti();
  SetShown(multiContent, multi);
  SetShown(orderContent, !multi);
}

// The rank group is looked at, not whether it is shown: a tag whose place was hidden (0 or less)
// shows it again for the next positive place.
void UIFakePlayer::set_rank(std::int32_t value) {
  if (!rankGroup) return;
  rank_ = value;
  if (!Shown(multiContent)) {
    if (engine::ui::TextBase* label = orderText.get()) label->set_text(engine::text::ToString(value));
    return;
  }
  SetShown(rankGroup, value > 0);
  if (value <= 0) return;
  // Only a positive place reaches the identity: 3 is stored and shown, while 0 or -2 hides the
  // group and leaves the previous order in `data_`.
  data_.order = value;
  if (engine::ui::TextBase* label = rankText.get()) label->set_text(engine::text::ToString(value));
}
