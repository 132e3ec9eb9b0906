/*
 * Keeps a car's damage in one file per vehicle and spaces the writes out in time. Save captures
 * health, mesh vertices and missing wheels in the record and hands it to Statics, which writes it
 * at once or holds it until that vehicle's window ends. Load goes the other way: it reads the
 * file, limits the health and puts the parts that fit back on the car. Held saves are also written
 * when the app pauses or quits.
 */
#include "cars/CarDamageSaver.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "data/DataManagerBase.hpp"
#include "data/FileData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/text/CompositeFormat.hpp"
#include "vehicle/CarController.hpp"

namespace {

// Ids of vehicle items are short designer names; anything longer is not one.
constexpr std::size_t kMaxIdLength = 64;

void Warn(std::string_view vehicleId, std::string_view what) {
  engine::Debug::LogWarning(fmt::format("[CarDamageSaver] {}: {}", vehicleId, what));
}

// The save window of each vehicle: when its file was last written, and the save held back until the
// window ends. Saves of different vehicles never hold each other back.
struct Statics : engine::RuntimeService {
  struct Vehicle {
    double lastWrite = 0.0;
    std::optional<CarDamageSaver> held;
  };
  std::map<std::string, Vehicle, std::less<>> vehicles;
  int system = -1;

  // For saves at 10.0, 10.5 and 11.2 s, the first is written at once and the second is held, then
  // replaced by the third, which goes out on the first update from 12.0 s on.
  void Submit(const CarDamageSaver& record) {
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    auto [it, first] = vehicles.try_emplace(record.id);
    Vehicle& vehicle = it->second;
    // lastWrite starts at 0, so without the test for a new entry a vehicle's first save would be
    // held back during the first two seconds after startup.
    if (!first && now - vehicle.lastWrite < CarDamageSaver::kSaveWindowSeconds) {
      vehicle.held = record;
      WatchWindows();
      return;
    }
    // A held record is older than this one and would overwrite it on a later update.
    vehicle.held.reset();
    Write(vehicle, record, now);
  }

  void Drop(std::string_view vehicleId) {
    if (auto it = vehicles.find(vehicleId); it != vehicles.end()) it->second.held.reset();
  }

  // Writes the held saves whose window has ended, or all of them.
  void WriteHeld(bool all) {
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    for (auto& [id, vehicle] : vehicles) {
      if (!vehicle.held || (!all && now - vehicle.lastWrite < CarDamageSaver::kSaveWindowSeconds)) continue;
      // Taken out before the write, so a write that throws is not tried again on the next update.
      const CarDamageSaver record = *std::exchange(vehicle.held, std::nullopt);
      Write(vehicle, record, now);
    }
  }

  void OnApplicationPause(bool paused) override {
    // A paused app may be ended by the system without a quit call, so held saves do not wait.
    if (paused) WriteHeld(true);
  }
  void OnApplicationQuit() override { WriteHeld(true); }

 private:
  static void Write(Vehicle& vehicle, const CarDamageSaver& record, double now) {
    vehicle.lastWrite = now;
    FileData::Save(record.id, record);
  }

  void WatchWindows() {
    // Added on the first held save and kept from then on; the check on system stops a second one.
    if (system < 0) system = engine::Runtime::Current().AddSystem(engine::FramePhase::Update, 0, [this] { WriteHeld(false); });
  }
};

Statics& statics() { return engine::Runtime::Current().Service<Statics>(); }

bool Finite(const CarDamageSaver::SerializableVector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

std::string CarDamageSaver::SerializableVector3::ToString() const { return engine::text::Format("[{0}, {1}, {2}]", x, y, z); }

// The character test rejects path separators and the dot rules reject names such as ".car", "car."
// and "a..b", so an accepted id is a single plain file name.
bool CarDamageSaver::IsSafeFileName(std::string_view vehicleId) {
  if (vehicleId.empty() || vehicleId.size() > kMaxIdLength || vehicleId.front() == '.' || vehicleId.back() == '.') return false;
  const bool plain = std::all_of(vehicleId.begin(), vehicleId.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
  });
  return plain && vehicleId.find("..") == std::string_view::npos && vehicleId != DataManagerBase::SAVEFILE();
}

void CarDamageSaver::Save(std::string_view prefabId, int health, int maxHealth, const vehicle::CarController& car) {
  if (!isSaveable) return;
  try {
    // An intact body is saved with these four cleared flags; a damaged one gets its flags from
    // CacheDeattachWheel below.
    wheelDeattachs.assign(4, false);
    const vehicle::DamageModule& damage = car.damage;
    if (!damage.intact() && health == maxHealth) return;  // a repair runs; it deletes the file too
    id = std::string(prefabId);
    hp = health;
    if (id.empty()) return;
    if (!IsSafeFileName(id)) {
      Warn(id, "not a plain vehicle id; its damage is not saved");
      return;
    }
    if (damage.intact()) {
      damagedMeshData.clear();  // what was loaded before a repair is not this body's shape any more
    } else {
      damagedMeshData = ConvertSaveData(damage.meshData());
      CacheDeattachWheel(car);
    }
    // The record may be held past this call, so Submit stores a copy that later changes here do
    // not touch.
    statics().Submit(*this);
  } catch (const std::exception& e) {
    Warn(prefabId, fmt::format("the damage cannot be saved: {}", e.what()));
  }
}

std::optional<int> CarDamageSaver::Load(std::string_view prefabId, int maxHealth, vehicle::CarController& car) {
  if (!isSaveable) return std::nullopt;
  hp = maxHealth;
  if (prefabId.empty()) return hp;
  try {
    car.damage.CheckMeshData();
    const std::string vehicleId(prefabId);
    if (!IsSafeFileName(vehicleId)) {
      Warn(vehicleId, "not a plain vehicle id; no damage is loaded");
      return hp;
    }
    std::optional<CarDamageSaver> file = FileData::Load<CarDamageSaver>(vehicleId);
    if (!file) return hp;
    // The upper bound is raised to at least 0 because std::clamp needs low <= high. With a maximum
    // of 100, a stored 150 becomes 100 and a stored -5 becomes 0.
    hp = std::clamp(file->hp, 0, std::max(maxHealth, 0));
    if (hp != file->hp) Warn(vehicleId, fmt::format("health {} is outside 0..{}; the car takes {}", file->hp, maxHealth, hp));
    damagedMeshData = std::move(file->damagedMeshData);
    wheelDeattachs = std::move(file->wheelDeattachs);
    // Set before the two Apply calls, whose warnings name the vehicle by it.
    id = vehicleId;
    ApplyWheels(car);
    ApplyMeshes(car);
  } catch (const std::exception& e) {
    Warn(prefabId, fmt::format("the damage cannot be loaded: {}", e.what()));
    hp = maxHealth;
  }
  return hp;
}

// Reads the file without touching a car or a record, so a save still held back does not show in
// the result.
int CarDamageSaver::SavedHealth(std::string_view vehicleId, int maxHealth) {
  const int maximum = std::max(maxHealth, 0);
  if (!IsSafeFileName(vehicleId)) return maximum;
  try {
    const std::optional<CarDamageSaver> file = FileData::Load<CarDamageSaver>(std::string(vehicleId));
    return file ? std::clamp(file->hp, 0, maximum) : maximum;
  } catch (const std::exception& e) {
    Warn(vehicleId, fmt::format("the damage cannot be read: {}", e.what()));
    return maximum;
  }
}

void CarDamageSaver::ApplyWheels(vehicle::CarController& car) const {
  const std::size_t wheels = car.wheels.size();
  for (std::size_t i = 0; i < wheelDeattachs.size(); ++i) {
    if (!wheelDeattachs[i]) continue;
    if (i >= wheels) {
      Warn(id, fmt::format("wheel {} is off in the file, the car has {} wheels; skipped", i, wheels));
      continue;
    }
    car.damage.DetachWheel(static_cast<int>(i));
    // Save drops meshes and wheel flags for an intact body, so without this the restored damage
    // would be lost at the next save.
    car.damage.set_intact(false);
  }
}

void CarDamageSaver::ApplyMeshes(vehicle::CarController& car) const {
  if (damagedMeshData.empty()) return;
  // A working copy: meshes skipped below keep the car's present vertices when the whole set is
  // handed back.
  vehicle::DamageModule::MeshData meshes = car.damage.meshData();
  if (damagedMeshData.size() != meshes.size())
    Warn(id, fmt::format("the file holds {} meshes, the car has {}", damagedMeshData.size(), meshes.size()));
  bool applied = false;
  for (std::size_t m = 0; m < damagedMeshData.size() && m < meshes.size(); ++m) {
    const std::vector<SerializableVector3>& saved = damagedMeshData[m].meshVerts;
    // std::transform writes over existing elements and does not grow the target, so the counts
    // must be equal.
    if (saved.size() != meshes[m].size()) {
      Warn(id, fmt::format("mesh {} has {} vertices in the file, {} on the car; skipped", m, saved.size(), meshes[m].size()));
      continue;
    }
    // One NaN or infinite coordinate rejects the whole mesh, while the other meshes are still
    // tried.
    if (!std::all_of(saved.begin(), saved.end(), Finite)) {
      Warn(id, fmt::format("mesh {} has a vertex that is not a number; skipped", m));
      continue;
    }
    std::transform(saved.begin(), saved.end(), meshes[m].begin(), [](const SerializableVector3& v) { return v.ToVector3(); });
    applied = true;
  }
  if (!applied) return;
  car.damage.set_intact(false);
  car.damage.ApplyMeshData(meshes);
}

void CarDamageSaver::Clear(const std::string& vehicleId) {
  if (!IsSafeFileName(vehicleId)) {
    Warn(vehicleId, "not a plain vehicle id; no damage file to delete");
    return;
  }
  // Dropped first, since a held save would otherwise write the file again after the delete.
  statics().Drop(vehicleId);
  FileData::Delete(vehicleId);
}

void CarDamageSaver::FlushHeldSaves() { statics().WriteHeld(true); }

void CarDamageSaver::CacheDeattachWheel(const vehicle::CarController& car) {
  wheelDeattachs.assign(car.wheels.size(), false);
  for (std::size_t i = 0; i < car.wheels.size(); ++i) wheelDeattachs[i] = !car.wheels[i].attached();
}

void CarDamageSaver::DeactiveWheelDeattach(vehicle::CarController& car) const {
  if (wheelDeattachs.empty() || wheelDeattachs.size() != car.wheels.size()) return;
  for (std::size_t i = 0; i < wheelDeattachs.size(); ++i) {
    if (wheelDeattachs[i]) {
      car.damage.DetachWheel(static_cast<int>(i));
    } else {
      car.damage.ReattachWheel(static_cast<int>(i));
    }
  }
}

// Mesh and vertex order are kept, because ApplyMeshes matches them by position.
std::vector<CarDamageSaver::OriginalMeshVertsSave> CarDamageSaver::ConvertSaveData(const vehicle::DamageModule::MeshData& meshes) {
  std::vector<OriginalMeshVertsSave> saved(meshes.size());
  for (std::size_t m = 0; m < meshes.size(); ++m) {
    saved[m].meshVerts.reserve(meshes[m].size());
    for (const engine::Vector3& v : meshes[m]) saved[m].meshVerts.push_back(SerializableVector3::From(v));
  }
  return saved;
}

vehicle::DamageModule::MeshData CarDamageSaver::ConvertOriginalData(const std::vector<OriginalMeshVertsSave>& saved) {
  vehicle::DamageModule::MeshData meshes(saved.size());
  for (std::size_t m = 0; m < saved.size(); ++m) {
    meshes[m].reserve(saved[m].meshVerts.size());
    for (const SerializableVector3& v : saved[m].meshVerts) meshes[m].push_back(v.ToVector3());
  }
  return meshes;
}
