// The name tag over a car: facing the camera, the identity in capitals, and the order number or,
// with a fake multiplayer race, the place that hides for 0 or less.
#include "ui/widgets/UIFakePlayer.hpp"

#include <gtest/gtest.h>

#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RotationConstraint.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "tests/data/HubFixture.hpp"

namespace tarmac::test {
namespace {

// The fixture builds a complete name tag by hand, with an order number and a multiplayer place
// side by side, so that the tests can see which of the two is switched on.
class NameTagTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    LoadedHub();
    camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    // The camera is in place and tagged before the name tag is activated below, because activation
    // is when the canvas and the rotation constraint pick it up.
    camera->gameObject()->set_tag("MainCamera");
    engine::GameObject* go = engine::GameObject::CreateWith<engine::ui::RectTransform>("NameTag");
    go->SetActive(false);
    tag = go->AddComponent<UIFakePlayer>();
    tag->rotationConstraint = go->AddComponent<engine::RotationConstraint>();
    tag->canvas = go->AddComponent<engine::ui::Canvas>();
    tag->flag = Child<engine::ui::Image>("Flag", go);
    tag->playerName = Child<engine::ui::Text>("Name", go);
    tag->orderContent = Child<engine::ui::Text>("Order", go)->gameObject();
    // The text sits on the orderContent object itself, so hiding that object hides the number with
    // it.
    tag->orderText = tag->orderContent->GetComponent<engine::ui::Text>();
    tag->multiContent = engine::GameObject::CreateWith<engine::ui::RectTransform>("Multi", go->transform());
    // The rank group is nested in the multiplayer content, so the place can be hidden while the
    // rest of that content stays visible.
    tag->rankGroup = engine::GameObject::CreateWith<engine::ui::RectTransform>("Rank", tag->multiContent->transform());
    tag->rankText = Child<engine::ui::Text>("Value", tag->rankGroup.get());
    go->SetActive(true);
    identity.name = "speedy gonzo";
    identity.avatar = engine::Ref<engine::Sprite>(&flagPicture);
  }
  template <class W>
  static W* Child(const char* name, engine::GameObject* parent) {
    return engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent->transform())->AddComponent<W>();
  }

  engine::Camera* camera = nullptr;
  UIFakePlayer* tag = nullptr;
  // Declared before identity, whose avatar refers to it: members are destroyed in reverse order,
  // so the picture outlives that reference.
  engine::Sprite flagPicture{"us", {64.0f, 40.0f}};
  FakePlayerBase identity;
};

TEST_F(NameTagTest, StartsHiddenFacingTheCamera) {
  EXPECT_FALSE(tag->gameObject()->activeSelf());
  EXPECT_EQ(tag->canvas->worldCamera(), camera);
  // Asserted, not just expected, because reading source 0 below needs it to exist. Exactly one
  // source also means that nothing but the camera turns the tag.
  ASSERT_EQ(tag->rotationConstraint->sourceCount(), 1);
  EXPECT_EQ(tag->rotationConstraint->GetSource(0).sourceTransform.get(), camera->transform());
  EXPECT_TRUE(tag->rotationConstraint->constraintActive);
}

TEST_F(NameTagTest, ShowsTheIdentityWithItsOrderNumber) {
  tag->FillData(&identity);
  EXPECT_EQ(tag->playerName->text(), "SPEEDY GONZO");
  EXPECT_EQ(tag->flag->sprite(), &flagPicture);
  EXPECT_FALSE(tag->multiContent->activeSelf());
  EXPECT_TRUE(tag->orderContent->activeSelf());
  // Without the multiplayer setting the same setter writes the order number instead of a place.
  tag->set_rank(3);
  EXPECT_EQ(tag->orderText->text(), "3");
}

TEST_F(NameTagTest, AFakeMultiplayerRaceShowsThePlaceAndHidesItForNone) {
  // Set before FillData, since that call chooses between the order number and the multiplayer
  // content.
  DataManager::GameConfig()->set_fakeMulti(true);
  tag->FillData(&identity);
  EXPECT_TRUE(tag->multiContent->activeSelf());
  EXPECT_FALSE(tag->orderContent->activeSelf());
  // activeSelf reads the group's own switch, not its parent's, so this holds although multiContent
  // is on.
  EXPECT_FALSE(tag->rankGroup->activeSelf()) << "no place yet";
  tag->set_rank(2);
  EXPECT_TRUE(tag->rankGroup->activeSelf());
  EXPECT_EQ(tag->rankText->text(), "2");
  // The place is also stored in the tag's data as its order, so reading the data back agrees with
  // the label.
  EXPECT_EQ(tag->data().order, 2);
  // Zero hides only the group; compare the place 2 above, which switched it on.
  tag->set_rank(0);
  EXPECT_FALSE(tag->rankGroup->activeSelf());
}

}  // namespace
}  // namespace tarmac::test
