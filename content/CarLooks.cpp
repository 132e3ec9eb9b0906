#include "content/CarLooks.hpp"

#include <initializer_list>
#include <utility>

#include "cars/CarDeco.hpp"
#include "cars/HyperSpeedLookAt.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/LookAtConstraint.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

struct Lamp {
  const char* name;
  Vector3 at;  // on the standard car's body: 4.2 m long, nose at +z
  Color color;
};

// A group of lamps switched together by one of the looks' events; off until the event says on.
void LampGroup(engine::EventSlot<bool>& event, engine::Transform& lights, engine::LightType type,
               std::initializer_list<Lamp> lamps) {
  for (const Lamp& lamp : lamps) {
    GameObject* go = GameObject::Create(lamp.name, &lights);
    go->transform()->set_localPosition(lamp.at);
    auto* light = go->AddComponent<engine::Light>();
    light->type = type;
    light->color = lamp.color;
    go->SetActive(false);
    event.Bind([go](bool on) { go->SetActive(on); }, go);
  }
}

void Lights(GameObject& car, CarDeco& deco) {
  engine::Transform& lights = *GameObject::Create(CarLooks::kLightsName, car.transform())->transform();
  const Color white = Color::white(), red{1.0f, 0.0f, 0.0f, 1.0f}, amber{1.0f, 0.55f, 0.0f, 1.0f};
  LampGroup(deco.HeadLight, lights, engine::LightType::Spot,
            {{"Head Left", {-0.7f, 0.7f, 2.1f}, white}, {"Head Right", {0.7f, 0.7f, 2.1f}, white}});
  LampGroup(deco.BrakeLight, lights, engine::LightType::Point,
            {{"Brake Left", {-0.7f, 0.8f, -2.1f}, red}, {"Brake Right", {0.7f, 0.8f, -2.1f}, red}});
  LampGroup(deco.ReverseLight, lights, engine::LightType::Point, {{"Reverse", {0.0f, 0.6f, -2.1f}, white}});
  LampGroup(deco.IndicatorLightLeft, lights, engine::LightType::Point,
            {{"Indicator Left", {-0.85f, 0.7f, 2.0f}, amber}});
  LampGroup(deco.IndicatorLightRight, lights, engine::LightType::Point,
            {{"Indicator Right", {0.85f, 0.7f, 2.0f}, amber}});
}

// Smoke from under the bonnet; the looks set its rate from the health, so it starts silent.
void DamageSmoke(GameObject& car, CarDeco& deco) {
  GameObject* go = GameObject::Create(CarLooks::kSmokeName, car.transform());
  go->transform()->set_localPosition({0.0f, 1.0f, 1.4f});
  auto* smoke = go->AddComponent<engine::ParticleSystem>();
  smoke->emission().rateOverTime = 0.0f;
  CarDeco::SmokeFX fx;
  fx.particleSystem = smoke;
  deco.smokes.push_back(std::move(fx));
}

// Streaks round the car that face the camera: source 0 keeps them pointing down the car's nose,
// source 1 is the camera, set when they show.
void SpeedLines(GameObject& car, PlayerControllerBase& driver) {
  GameObject* go = GameObject::Create(CarLooks::kSpeedLinesName, car.transform());
  go->transform()->set_localPosition({0.0f, 1.0f, 0.0f});
  GameObject* ahead = GameObject::Create("Ahead", go->transform());
  ahead->transform()->set_localPosition({0.0f, 0.0f, 10.0f});
  auto* lines = go->AddComponent<HyperSpeedLookAt>();
  lines->playerController = &driver;
  lines->particle = go->AddComponent<engine::ParticleSystem>();
  auto* constraint = go->AddComponent<engine::LookAtConstraint>();
  constraint->constraintActive = true;
  constraint->AddSource({ahead->transform(), 1.0f});
  constraint->AddSource({nullptr, 0.0f});
  lines->lookAtConstraint = constraint;
}

}  // namespace

void CarLooks::Add(GameObject& car, CarDeco& deco, PlayerControllerBase& driver) {
  Lights(car, deco);
  DamageSmoke(car, deco);
  SpeedLines(car, driver);
}
