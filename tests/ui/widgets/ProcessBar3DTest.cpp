// The world-space bar: the layout of its two sprites from the sizes, and the slider's width by value.
#include "ui/widgets/ProcessBar3D.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

// The bar and its slider are a parent and child sprite, and OnValidate must run once after both
// exist, because it finds them and sets their sizes.
class ProcessBar3DTest : public EngineTest {
 protected:
  ProcessBar3DTest() {
    engine::GameObject* go = engine::GameObject::Create("Bar");
    back = go->AddComponent<engine::SpriteRenderer>();
    back->drawMode = engine::SpriteDrawMode::Sliced;
    // The starting width of 1 differs from the 5 expected later, so the test can tell that the
    // layout has set it.
    back->set_size({1.0f, 1.0f});
    slider = engine::GameObject::Create("Slider", go->transform())->AddComponent<engine::SpriteRenderer>();
    slider->drawMode = engine::SpriteDrawMode::Sliced;
    bar = go->AddComponent<ProcessBar3D>();
    bar->OnValidate();  // the sprites found and laid out
  }
  engine::SpriteRenderer* back = nullptr;
  engine::SpriteRenderer* slider = nullptr;
  ProcessBar3D* bar = nullptr;
};

TEST_F(ProcessBar3DTest, LaysOutTheSpritesFromTheSizes) {
  EXPECT_EQ(bar->background.get(), back);
  EXPECT_EQ(bar->slider.get(), slider);
  EXPECT_FLOAT_EQ(back->size().x, 5.0f);
  EXPECT_FLOAT_EQ(slider->size().y, 0.8f);
  // The slider starts 0.1 in from the left. With the same margin on the right, a background 5 wide
  // leaves 4.8 for a full bar.
  EXPECT_FLOAT_EQ(slider->transform()->localPosition().x, 0.1f);
  EXPECT_FLOAT_EQ(slider->size().x, 0.0f) << "value 0";
}

TEST_F(ProcessBar3DTest, TheSlidersWidthFollowsTheValueKeepingItsHeight) {
  for (const float value : {0.0f, 0.5f, 1.0f}) {
    bar->set_Value(value);
    // The width is the value's share of 4.8: 0.5 gives 2.4 and 1 fills it.
    EXPECT_FLOAT_EQ(slider->size().x, value * 4.8f) << value;
    EXPECT_FLOAT_EQ(slider->size().y, 0.8f) << value;
  }
}

}  // namespace
}  // namespace tarmac::test
