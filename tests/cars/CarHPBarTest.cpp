// The dashboard's health bar: it redraws only on a change of the health (or after being enabled),
// flashes red and settles on the gradient's colour, and marks detached wheels.
#include <gtest/gtest.h>

#include "cars/CarHPBar.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "tests/cars/DriverFixture.hpp"

namespace tarmac::test {
namespace {

// Feeds a driver's health to the bar by calling `UpdateHP` directly, then steps time so that the
// colour change can run before the colours are read. The dash object carries the bar and its
// filler, while the text and the four wheel images sit on objects of their own. The gradient runs
// from red at empty to green at full health.
class CarHPBarTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    MakeCar();
    engine::GameObject* dash = engine::GameObject::Create("HPBar");
    bar = dash->AddComponent<CarHPBar>();
    bar->filler = dash->AddComponent<engine::ui::Image>();
    bar->hpText = engine::GameObject::Create("Text")->AddComponent<engine::ui::Text>();
    for (int i = 0; i < 4; ++i) bar->wheels.push_back(engine::GameObject::Create("Wheel")->AddComponent<engine::ui::Image>());
    bar->color.SetKeys({{engine::Color::red(), 0.0f}, {engine::Color{0, 1, 0, 1}, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
  }

  CarHPBar* bar = nullptr;
};

TEST_F(CarHPBarTest, RedrawsOnAChangeAndMarksDetachedWheels) {
  bar->UpdateHP(nullptr);  // no car: nothing
  Step();
  driver->statistics.hp = 100;
  bar->UpdateHP(driver);
  EXPECT_EQ(bar->hpText->text(), "100");
  Seconds(0.1f);
  // The settled colour has no red at all, so this can only be the flash.
  EXPECT_GT(bar->filler->color().r, 0.5f) << "flashing red first";
  Seconds(1.0f);
  EXPECT_NEAR(bar->filler->color().g, 1.0f, 1e-3f) << "then the gradient at full health";

  car->damage.DetachWheel(1);
  // A text the bar would not write itself: a redraw would replace it with "100".
  bar->hpText->set_text("unchanged");
  bar->UpdateHP(driver);
  EXPECT_EQ(bar->hpText->text(), "unchanged") << "same health: no redraw";

  driver->statistics.hp = 50;
  bar->UpdateHP(driver);
  Seconds(1.0f);
  EXPECT_EQ(bar->hpText->text(), "50");
  EXPECT_EQ(bar->wheels[1]->color(), bar->wheelDamageColor);
  EXPECT_EQ(bar->wheels[0]->color(), bar->wheelNormalColor);

  bar->gameObject()->SetActive(false);
  bar->gameObject()->SetActive(true);
  // The health is still 50, so only a forgotten last value can bring the text back.
  bar->hpText->set_text("");
  bar->UpdateHP(driver);
  EXPECT_EQ(bar->hpText->text(), "50") << "enabling forgets the last health";
}

}  // namespace
}  // namespace tarmac::test
