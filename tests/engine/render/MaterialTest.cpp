/*
 * Checks how renderers share, copy and override materials, and how line and sprite renderers keep
 * their settings. A renderer starts on the shared material, gets its own copy at the first call of
 * material(), and can also carry a property block that overrides values for itself alone.
 * EffectiveColor gives the colour that results from these layers.
 */
#include "engine/render/Material.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/LineRenderer.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Color;
using engine::Material;

class MaterialTest : public EngineTest {
 protected:
  // Each body points at the same paint without owning it, so a change to paint shows on both until
  // one of them asks for its own copy.
  engine::MeshRenderer* Body(const char* name) {
    auto* r = engine::GameObject::Create(name)->AddComponent<engine::MeshRenderer>();
    r->set_sharedMaterial(paint.get());
    return r;
  }
  // The listed names are the properties the shader declares. Ownership sits in a unique_ptr so
  // that a test can free the material while a renderer still refers to it.
  std::unique_ptr<Material> paint = std::make_unique<Material>("CarPaint", "Car", std::vector<std::string>{"_DiffuseColor", "_Rust"});
};

TEST_F(MaterialTest, AnInstanceMaterialIsACopyOwnedByOneRenderer) {
  paint->SetColor("_DiffuseColor", Color::red());
  auto* a = Body("A");
  auto* b = Body("B");
  // The first call copies paint with its values at that moment and puts the copy in place of the
  // shared material, which is why sharedMaterial() returns it too.
  Material* own = a->material();
  EXPECT_NE(own, paint.get());
  EXPECT_EQ(own->name(), "CarPaint (Instance)");
  EXPECT_EQ(own->GetColor("_DiffuseColor"), Color::red());
  EXPECT_EQ(a->material(), own) << "made once";
  EXPECT_EQ(a->sharedMaterial(), own);

  own->SetColor("_DiffuseColor", Color::blue());
  EXPECT_EQ(paint->GetColor("_DiffuseColor"), Color::red());
  EXPECT_EQ(b->sharedMaterial()->GetColor("_DiffuseColor"), Color::red());

  // Changing the shared material reaches every renderer that still uses it.
  paint->SetColor("_DiffuseColor", Color::green());
  EXPECT_EQ(b->EffectiveColor("_DiffuseColor"), Color::green());
  EXPECT_EQ(a->EffectiveColor("_DiffuseColor"), Color::blue());
}

TEST_F(MaterialTest, HasPropertyAnswersForTheShadersPropertiesOnly) {
  EXPECT_TRUE(paint->HasProperty("_Rust"));
  EXPECT_FALSE(paint->HasProperty("_Glow"));
  paint->SetFloat("_Glow", 2.0f);
  EXPECT_FALSE(paint->HasProperty("_Glow"));
  // An undeclared value is stored and can be read back, although HasProperty goes on answering by
  // the shader's list.
  EXPECT_FLOAT_EQ(paint->GetFloat("_Glow"), 2.0f);
  EXPECT_EQ(paint->GetColor("_DiffuseColor"), Color::white()) << "declared and unset";
  // A colour that is neither declared nor set reads as clear, while a declared one reads as white.
  EXPECT_EQ(paint->GetColor("_Missing"), Color::clear());
  paint->set_mainTextureOffset({-0.5f, 0});
  EXPECT_EQ(paint->mainTextureOffset(), engine::Vector2(-0.5f, 0));
  EXPECT_EQ(paint->mainTextureScale(), engine::Vector2::one());
}

TEST_F(MaterialTest, APropertyBlockOverridesOneRendererWithoutTouchingTheMaterial) {
  paint->SetColor("_DiffuseColor", Color::red());
  auto* a = Body("A");
  auto* b = Body("B");
  engine::MaterialPropertyBlock block;
  // A renderer without a block hands back an empty one, so the read, change and write back
  // sequence also works the first time.
  a->GetPropertyBlock(block);
  EXPECT_TRUE(block.isEmpty());
  block.SetColor("_DiffuseColor", Color::yellow());
  a->SetPropertyBlock(block);
  EXPECT_TRUE(a->HasPropertyBlock());
  EXPECT_EQ(a->EffectiveColor("_DiffuseColor"), Color::yellow());
  // b uses the same material but has no block, so it still shows red.
  EXPECT_EQ(b->EffectiveColor("_DiffuseColor"), Color::red());
  EXPECT_EQ(paint->GetColor("_DiffuseColor"), Color::red());
  engine::MaterialPropertyBlock copy;
  a->GetPropertyBlock(copy);
  EXPECT_TRUE(copy.HasProperty("_DiffuseColor"));
}

TEST_F(MaterialTest, AFreedMaterialReadsAsNone) {
  auto* a = Body("A");
  paint.reset();
  EXPECT_EQ(a->sharedMaterial(), nullptr);
  // Asking for an own copy makes none when the source material is gone.
  EXPECT_EQ(a->material(), nullptr);
}

TEST_F(MaterialTest, LineRendererKeepsPointsWidthsAndColours) {
  auto* line = engine::GameObject::Create("Guide")->AddComponent<engine::LineRenderer>();
  const std::vector<engine::Vector3> path{{0, 0, 0}, {0, 0, 10}, {5, 0, 10}};
  line->SetPositions(path);
  EXPECT_EQ(line->positionCount(), 3);
  // Growing the count keeps the points already set; the new last one is filled in below.
  line->set_positionCount(4);
  line->SetPosition(3, {5, 0, 20});
  // An index outside the four points is logged, not thrown.
  line->SetPosition(9, {1, 1, 1});
  std::vector<engine::Vector3> back(4);
  EXPECT_EQ(line->GetPositions(back), 4);
  EXPECT_EQ(back[2], engine::Vector3(5, 0, 10));
  EXPECT_TRUE(log->Contains("LineRenderer.SetPosition index 9 out of bounds (4 points)"));
  line->set_startWidth(2.0f);
  line->set_endWidth(0.5f);
  EXPECT_FLOAT_EQ(line->startWidth(), 2.0f);
  // Start and end width form a straight curve: halfway, (2 + 0.5) / 2 = 1.25.
  EXPECT_FLOAT_EQ(line->widthCurve.Evaluate(0.5f), 1.25f);
  line->set_startColor(Color::red());
  line->set_endColor(Color(0, 0, 1, 0));
  // Alpha blends along with the colour, from 1 to 0, so halfway it is 0.5 as well.
  EXPECT_EQ(line->colorGradient.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 0.5f));
}

TEST_F(MaterialTest, SpriteRendererSizeFollowsTheSpriteUnlessSliced) {
  auto* bar = engine::GameObject::Create("Bar")->AddComponent<engine::SpriteRenderer>();
  engine::Sprite sprite("bar", {200, 50});
  bar->set_sprite(&sprite);
  // 200 x 50 pixels make 2 x 0.5 units, that is 100 pixels to a unit.
  EXPECT_EQ(bar->size(), engine::Vector2(2, 0.5f));
  bar->drawMode = engine::SpriteDrawMode::Sliced;
  bar->set_size({4.8f, 0.3f});
  EXPECT_EQ(bar->size(), engine::Vector2(4.8f, 0.3f));
}

}  // namespace
}  // namespace tarmac::test
