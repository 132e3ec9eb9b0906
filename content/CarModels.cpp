/*
 * Fills the resource registry with the default game's wheels, paints and cars, so that they can be
 * loaded by catalogue path. Register walks the three catalogues: wheels and cars get a picture and
 * a prefab builder, paints a picture only. The builders run later, when a model is asked for; the
 * one for cars assembles the package's car, then adds the flight and centre of mass components and
 * the listeners that apply paint, wheels and rust.
 */
#include "content/CarModels.hpp"

#include <memory>
#include <string>
#include <vector>

#include "cars/AutoCOMPosition.hpp"
#include "cars/CarFlightAutoBalance.hpp"
#include "content/DefaultCatalogues.hpp"
#include "data/PaintDatasListener.hpp"
#include "data/WheelDatasListener.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/AnimationCurve.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/resources/Resources.hpp"
#include "vehicle/CarBuilder.hpp"
#include "vehicle/CarController.hpp"

namespace {

using engine::GameObject;
using engine::Material;
using engine::Resources;
using engine::Transform;

constexpr engine::Vector2 kCardSize{256.0f, 256.0f};
// Share of a flying car's roll and pitch spin the auto-balance takes per second.
constexpr float kFlightDamping = 2.0f;

std::unique_ptr<Material> CarMaterial(const std::string& name) {
  return std::make_unique<Material>(name, "Car", std::vector<std::string>{CarModels::kColorProperty,
                                                                         CarModels::kRustProperty});
}

void RegisterPicture(const std::string& path, const std::string& name) {
  Resources::Register(path, std::make_unique<engine::Sprite>(name, kCardSize));
}

void RegisterWheel(const WheelBase& wheel) {
  // The picture, the material and the prefab of a wheel share this one path.
  const std::string path = wheel.resoucePath + "/" + wheel.id;
  RegisterPicture(path, wheel.name);
  Material* material = Resources::Register(path, CarMaterial(wheel.name));
  const std::string name = wheel.name;
  // The builder outlives this call and its wheel reference, so it captures a copy of the name and
  // the pointer to the registered material.
  Resources::RegisterPrefab(path, [name, material](Transform* parent) {
    GameObject* model = GameObject::Create(name, parent);
    model->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
    return model;
  });
}

// Rust follows the car's damage one to one.
template <class Listener>
void RustOn(Listener& listener) {
  // One template serves the paint and the wheel listener, which name these two fields alike.
  listener.colorRustyName = CarModels::kRustProperty;
  listener.rustyCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
}

GameObject* BuildCarModel(const std::string& name, Material* paint, Transform* parent) {
  vehicle::CarLayout layout;
  layout.name = name;
  GameObject* root = vehicle::BuildCar(layout, engine::Vector3::zero(), engine::Quaternion::identity(), parent)
                         ->gameObject();
  // Before the driver component, which finds the balance when it wakes. The centre of mass stays
  // where the package put it unless a designer switches the shift on.
  root->AddComponent<CarFlightAutoBalance>()->flightStabilizationDamping = kFlightDamping;
  root->AddComponent<AutoCOMPosition>();

  // BuildCar must supply the children "Body" and, below, "Wheel Models": both lookups are used
  // without a null test, so a rename there has to be repeated here.
  auto* body = root->transform()->Find("Body")->gameObject()->AddComponent<engine::MeshRenderer>();
  body->set_sharedMaterial(paint);
  auto* paints = root->AddComponent<PaintDatasListener>();
  paints->colorName = CarModels::kColorProperty;
  // Taken from the renderer after the shared paint is set, as the listener works on the body's
  // material() and not on `paint` itself.
  paints->materials.emplace_back(body->material());
  // Copied once the body's material is in the list, so colour and rust act on the same material;
  // copied earlier, the rust list would be empty.
  paints->rustyMaterials = paints->materials;
  RustOn(*paints);

  auto* wheels = root->AddComponent<WheelDatasListener>();
  const Transform* models = root->transform()->Find("Wheel Models");
  // The wheel positions follow the child order of "Wheel Models".
  for (int i = 0; i < models->childCount(); ++i) wheels->wheelPosList.emplace_back(models->GetChild(i));
  RustOn(*wheels);
  return root;
}

}  // namespace

void CarModels::Register() {
  // A catalogue that is not available skips just its own entries; the other groups are still
  // registered.
  if (auto wheels = DefaultCatalogues::Wheels())
    for (const WheelBase& wheel : wheels->list) RegisterWheel(wheel);
  if (auto paints = DefaultCatalogues::Paints())
    for (const PaintBase& paint : paints->list) RegisterPicture(paint.resoucePath + "/" + paint.id, paint.name);

  // Registered before the vehicles because each car builder captures this pointer, making it the
  // common starting paint of all cars.
  Material* paint = Resources::Register(kPaintMaterial, CarMaterial("CarPaint"));
  if (auto vehicles = DefaultCatalogues::Vehicles())
    for (const VehicleBase& vehicle : vehicles->list) {
      const std::string path = vehicle.resoucePath + "/" + vehicle.id;
      RegisterPicture(path, vehicle.name);
      const std::string name = vehicle.name;
      // Every vehicle gets the same layout and parts; only the name differs between their
      // builders.
      Resources::RegisterPrefab(path, [name, paint](Transform* parent) { return BuildCarModel(name, paint, parent); });
    }
}
