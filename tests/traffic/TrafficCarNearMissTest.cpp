// Near misses: a traffic car passes through the volume round the player's car, and a quarter of a
// second after it left the car's speed and health decide the "near_miss" toast.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "tests/cars/DriverFixture.hpp"
#include "traffic/TrafficCarNearMiss.hpp"
#include "traffic/TrafficRewardLink.hpp"
#include "vehicle/CarController.hpp"

namespace tarmac::test {
namespace {

// Stands in for the game's reward link and keeps each toast as one line of text. The value is cut
// to a whole number, so 143.7 is recorded as 143.
struct ToastRecorder : TrafficRewardLink {
  std::vector<std::string> toasts;  // "id prefix value subfix"
  void StartSlowmotion() override {}
  void AddSoft(int) override {}
  void UpdateToastValue(const std::string& id, engine::Sprite*, const std::string& prefix, float value,
                        const std::string& subfix, const std::string&, float, const std::string&, bool, float) override {
    toasts.push_back(id + " " + prefix + " " + std::to_string(static_cast<int>(value)) + " " + subfix);
  }
};

class NearMiss : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    auto recorder = std::make_unique<ToastRecorder>();
    // Taken before the recorder is moved into the wiring. The move hands over ownership without
    // relocating the object, so the pointer stays good while the recorder remains wired.
    toasts = &recorder->toasts;
    Wiring<TrafficRewardLink>::Wire(std::move(recorder));
    MakeCar();
    // The car stands still on its wheels; its speed is what the test says.
    car->set_enabled(false);
    car->rigid()->set_isKinematic(true);
    engine::GameObject* volume = engine::GameObject::Create("Near Miss", car->transform());
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->set_isTrigger(true);
    // The box reaches 3 m to each side of its centre. The passer, 2 m wide at x = 2.5, spans 1.5
    // to 3.5 and so clips its edge when the car stands at the origin.
    box->set_size({6.0f, 2.0f, 6.0f});
    box->set_center({0.0f, 1.0f, 0.0f});
    nearMiss = volume->AddComponent<Urbix::TrafficCarNearMiss>();
    nearMiss->playerController = driver;

    passer = engine::GameObject::Create("TrafficCar");
    passer->set_tag("CityCar");
    passer->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    passer->AddComponent<engine::BoxCollider>()->set_size({2.0f, 1.5f, 4.0f});
    passer->transform()->set_position({2.5f, 1.0f, -20.0f});
    Step(2);
  }

  // The traffic car drives past, alongside the player's car, from behind to well ahead.
  void Pass(const std::function<void()>& whileInside = {}) {
    // Moves 1 m per frame so the passer spends several frames inside the volume. Whole-number
    // steps are exact in a float, which lets the z == 0 test below hit its frame.
    for (float z = -20.0f; z <= 20.0f; z += 1.0f) {
      passer->transform()->set_position({2.5f, 1.0f, z});
      Step();
      if (z == 0.0f && whileInside) whileInside();
    }
    // Outlasts the quarter-second delay, so the toast is decided before Pass returns.
    Seconds(0.5f);
  }

  std::vector<std::string>* toasts = nullptr;
  Urbix::TrafficCarNearMiss* nearMiss = nullptr;
  engine::GameObject* passer = nullptr;
};

// `toasts` counts up over all passes, since the recorder isn't emptied between them: 100.9 adds
// none, 101.0 the first and 143.7 the second.
TEST_F(NearMiss, AFastCleanPassShowsTheSpeedOnTheOneNearMissToast) {
  struct Case {
    float kmh;
    std::size_t toasts;
  };
  for (const Case& c : {Case{100.9f, 0}, Case{101.0f, 1}, Case{143.7f, 2}}) {
    SCOPED_TRACE(c.kmh);
    car->set_speed(c.kmh);
    Pass();
    EXPECT_EQ(toasts->size(), c.toasts);
  }
  EXPECT_EQ(*toasts, (std::vector<std::string>{"near_miss NEAR MISS 101 KM/H", "near_miss NEAR MISS 143 KM/H"}));
}

// In the second pass health is already lower but no longer falls, so only the computer driver can
// account for the missing toast.
TEST_F(NearMiss, ATouchThatCostsHealthOrAComputerDriverGivesNoToast) {
  car->set_speed(130.0f);
  Pass([this] { driver->statistics.hp -= 5; });
  EXPECT_TRUE(toasts->empty()) << "hurt between the entry and the check";
  driver->set_isBot(true);
  Pass();
  EXPECT_TRUE(toasts->empty()) << "auto-play";
}

// The loop stops at z = 0 with the passer still inside, so deactivating it is the only way it can
// leave. The toast proves that this counts as an exit.
TEST_F(NearMiss, ATrafficCarTakenBackToItsPoolInsideTheVolumeHasLeftIt) {
  car->set_speed(130.0f);
  for (float z = -20.0f; z <= 0.0f; z += 1.0f) {
    passer->transform()->set_position({2.5f, 1.0f, z});
    Step();
  }
  passer->SetActive(false);
  Seconds(0.5f);
  EXPECT_EQ(*toasts, (std::vector<std::string>{"near_miss NEAR MISS 130 KM/H"}));
}

}  // namespace
}  // namespace tarmac::test
