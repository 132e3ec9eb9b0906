// The per-vehicle damage file: what a save captures of a car, what a load puts back on one and what
// it refuses, and the save window of each vehicle.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "cars/CarDamageSaver.hpp"
#include "data/DataManagerBase.hpp"
#include "data/FileData.hpp"
#include "tests/support/EngineFixture.hpp"
#include "vehicle/CarBuilder.hpp"
#include "vehicle/CarController.hpp"

namespace tarmac::test {
namespace {

using vehicle::CarController;

// Takes a car through the whole path of its damage record: build, damage, save to disk, and load
// onto a second car or read the file back directly. Files that a real save would not produce are
// written by hand, so that a load can be tried on them. A save that follows closely on another for
// the same vehicle is held back, so the tests step the engine clock or quit the runtime before
// they look at the disk. A check that a held save was dropped means something only after that
// wait.
class CarDamageSaverTest : public EngineTest {
 protected:
  static CarController* Car() { return vehicle::BuildCar({}); }

  // A dent in the car's front and, when given, a wheel off.
  static void Damage(CarController& car, int wheel = -1) {
    // The point is in the car's own space, so the dent lands on the same spot of the body wherever
    // the car stands.
    car.damage.DeformAt(car.transform()->TransformPoint({0.0f, 0.8f, 2.6f}), 60000.0f);
    car.damage.Step(0.02f, true);
    // Wheel 0 is a real wheel, so "none" has to be a negative index.
    if (wheel >= 0) car.damage.DetachWheel(wheel);
    // A fatal assertion leaves only this helper, which must return void for it; the calling test
    // records the failure and runs on.
    ASSERT_FALSE(car.damage.intact());
  }

  // Flags follow the order of `car.wheels` and are true for a wheel that is off, the same form as
  // `wheelDeattachs`, so the two can be compared directly.
  static std::vector<bool> WheelsOff(const CarController& car) {
    std::vector<bool> off;
    for (const vehicle::CarWheel& w : car.wheels) off.push_back(!w.attached());
    return off;
  }

  // Looks at the folder's direct entries only and counts by extension, so other files do not
  // disturb the number. The folder must exist, as the iterator throws on a missing one.
  static int FilesIn(const std::filesystem::path& folder) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) n += entry.path().extension() == ".gd";
    return n;
  }
  static bool HasFile(const std::string& id) { return std::filesystem::exists(FileData::PathOf(id)); }
  static std::optional<CarDamageSaver> File(const std::string& id) { return FileData::Load<CarDamageSaver>(id); }

  // A file for the standard car (one box mesh of eight vertices, four wheels), changed by `edit`.
  static void WriteFile(const std::string& id, const std::function<void(CarDamageSaver&)>& edit) {
    // `edit` runs after the defaults, so a case can override any of them. The eight points lie on
    // a line from x = 0 to 0.7, unlike the built body, which makes an applied mesh show up as a
    // difference. Health 70 likewise differs from the maximum of 100 that the tests pass to
    // `Load`.
    CarDamageSaver file;
    file.id = id;
    file.hp = 70;
    file.damagedMeshData.resize(1);
    for (int v = 0; v < 8; ++v) file.damagedMeshData[0].meshVerts.push_back({0.1f * v, 0.5f, -1.0f});
    edit(file);
    FileData::Save(id, file);
  }

  // Three frames of one second each. The test of held saves brackets the window: still closed
  // after 60 frames (1 s), over by 121 frames (about 2.02 s).
  void PassWindow() { Step(3, 1.0f); }
};

TEST_F(CarDamageSaverTest, ADamagedCarComesBackAfterARestartWithItsHealthDentsAndWheels) {
  CarController* car = Car();
  Damage(*car, 2);
  // A copy, taken before the relaunch because it is compared with the car built afterwards.
  const auto dented = car->damage.meshData();
  CarDamageSaver record;
  record.Save("car_a", 60, 100, *car);
  Relaunch();

  CarController* again = Car();
  // Taken before the load, so it holds the undamaged vertices that the original data must still
  // equal once the dents are on.
  const auto built = again->damage.meshData();
  CarDamageSaver loaded;
  EXPECT_EQ(loaded.Load("car_a", 100, *again), 60);
  EXPECT_EQ(again->damage.meshData(), dented);
  EXPECT_EQ(again->damage.originalMeshData(), built);  // a repair goes back to the car as built
  EXPECT_EQ(WheelsOff(*again), (std::vector<bool>{false, false, true, false}));
  EXPECT_FALSE(again->damage.intact());
  EXPECT_TRUE(log->messages(engine::LogType::Warning).empty());
}

TEST_F(CarDamageSaverTest, SavesThatWouldWriteNothingOrSomewhereElse) {
  struct Case {
    const char* name;
    std::string id;
    int hp;
    bool saveable;
    bool damaged;
  };
  // This case uses an intact car, so it is the name alone that has to stop the save.
  const std::string saveFile = DataManagerBase::SAVEFILE();
  const std::vector<Case> cases = {
      {"not saveable", "car_a", 60, false, true},
      {"repair running: damaged body at full health", "car_a", 100, true, true},
      {"empty id", "", 60, true, true},
      {"path in the id", "../car_a", 60, true, true},
      {"folder in the id", "cars/car_a", 60, true, true},
      {"the save file's name", saveFile, 60, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new car for each case keeps the damage of one case out of the next.
    CarController* car = Car();
    if (c.damaged) Damage(*car);
    CarDamageSaver record;
    record.isSaveable = c.saveable;
    record.Save(c.id, c.hp, 100, *car);
    EXPECT_EQ(FilesIn(FileData::persistentDataPath()), 0);
    // "../car_a" would resolve to the parent folder, where the count above does not look.
    EXPECT_FALSE(std::filesystem::exists(FileData::persistentDataPath().parent_path() / "car_a.gd"));
  }
}

TEST_F(CarDamageSaverTest, AnIntactBodySavesItsHealthWithoutTheDamageItLoadedBefore) {
  // The file holds the default dented mesh as well as a lost wheel, so the record has both kinds
  // of old damage to carry over.
  WriteFile("car_a", [](CarDamageSaver& f) { f.wheelDeattachs = {true, false, false, false}; });
  CarDamageSaver record;
  record.Load("car_a", 100, *Car());
  // Without old damage in the record, the empty mesh expected below would prove nothing.
  ASSERT_FALSE(record.damagedMeshData.empty());

  PassWindow();
  record.Save("car_a", 60, 100, *Car());  // the repaired car, hit again
  const auto file = File("car_a");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->hp, 60);
  EXPECT_TRUE(file->damagedMeshData.empty());
  // One flag per wheel is written even when none is off, not an empty list.
  EXPECT_EQ(file->wheelDeattachs, std::vector<bool>(4, false));
}

TEST_F(CarDamageSaverTest, EachVehicleHasItsOwnWindowAndAHeldSaveIsWrittenAtItsEnd) {
  CarController* car = Car();
  Damage(*car);
  CarDamageSaver a, b;
  a.Save("car_a", 60, 100, *car);
  b.Save("car_b", 50, 100, *car);  // another vehicle is not held back
  ASSERT_TRUE(File("car_b"));

  // Both saves fall in the window opened by the save of 60, so the file keeps 60 until the window
  // ends; then 30 is written, having replaced 40.
  a.Save("car_a", 40, 100, *car);
  a.Save("car_a", 30, 100, *car);
  Step(60);  // 1 s
  EXPECT_EQ(File("car_a")->hp, 60);
  Step(61);
  EXPECT_EQ(File("car_a")->hp, 30);  // the last held save

  PassWindow();
  a.Save("car_a", 20, 100, *car);
  EXPECT_EQ(File("car_a")->hp, 20);  // the window has passed: at once
  // Comes right after the save of 20 and is therefore held; only the quit below can bring it to
  // disk.
  a.Save("car_a", 10, 100, *car);
  runtime->Quit();
  EXPECT_EQ(File("car_a")->hp, 10);  // nothing held is lost when the game quits
}

// The first save writes the file and the second is held. `Clear` has to deal with both: deleting
// the file alone would let the held save bring it back with 40 when the window ends, hence the
// wait before the check.
TEST_F(CarDamageSaverTest, ARepairDropsTheSaveHeldBackForItsVehicle) {
  CarController* car = Car();
  Damage(*car);
  CarDamageSaver record;
  record.Save("car_a", 60, 100, *car);
  record.Save("car_a", 40, 100, *car);
  CarDamageSaver::Clear("car_a");
  PassWindow();
  EXPECT_FALSE(HasFile("car_a"));
}

TEST_F(CarDamageSaverTest, LoadsWithoutAUsableFileLeaveTheCarAsBuiltAtFullHealth) {
  CarController* car = Car();
  const auto built = car->damage.meshData();
  CarDamageSaver record;
  EXPECT_EQ(record.Load("car_a", 100, *car), 100);  // no file
  EXPECT_EQ(record.Load("", 100, *car), 100);
  EXPECT_EQ(record.Load("../car_a", 100, *car), 100);
  // Tells two answers apart: a vehicle without a usable file gets the maximum health, while a
  // record that is not saveable gives no health at all.
  record.isSaveable = false;
  EXPECT_EQ(record.Load("car_a", 100, *car), std::nullopt);
  EXPECT_EQ(car->damage.meshData(), built);
  EXPECT_TRUE(car->damage.intact());
}

// The parts are judged separately: a refused mesh still lets the health and the wheels through,
// and a surplus wheel flag or mesh does not spoil the entries that fit.
TEST_F(CarDamageSaverTest, EachPartOfAFileThatDoesNotFitTheCarIsSkipped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(CarDamageSaver&)> edit;
    bool meshApplied;
    std::vector<bool> wheelsOff;
    // What `Load` returns, limited to 0 up to the maximum: 5000 gives 100 and -100 gives 0.
    int hp;
  };
  const std::vector<Case> cases = {
      {"fits", [](CarDamageSaver&) {}, true, {false, false, false, false}, 70},
      {"two wheels off, no mesh",
       [](CarDamageSaver& f) {
         // A file without meshes is valid, so this case expects no warning.
         f.damagedMeshData.clear();
         f.wheelDeattachs = {true, false, false, true};
       },
       false, {true, false, false, true}, 70},
      {"a wheel beyond the car's", [](CarDamageSaver& f) { f.wheelDeattachs = {false, true, false, false, false, true}; }, true,
       {false, true, false, false}, 70},
      {"another car's vertex count", [](CarDamageSaver& f) { f.damagedMeshData[0].meshVerts.resize(24); }, false,
       {false, false, false, false}, 70},
      {"a mesh the car does not have", [](CarDamageSaver& f) { f.damagedMeshData.push_back(f.damagedMeshData[0]); }, true,
       {false, false, false, false}, 70},
      {"a vertex that is not a number", [nan](CarDamageSaver& f) { f.damagedMeshData[0].meshVerts[3].y = nan; }, false,
       {false, false, false, false}, 70},
      {"health above the maximum", [](CarDamageSaver& f) { f.hp = 5000; }, true, {false, false, false, false}, 100},
      {"negative health", [](CarDamageSaver& f) { f.hp = -100; }, true, {false, false, false, false}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Warnings of the previous case would otherwise count for this one.
    log->Clear();
    WriteFile("car_a", c.edit);
    CarController* car = Car();
    const auto built = car->damage.meshData();
    CarDamageSaver record;
    EXPECT_EQ(record.Load("car_a", 100, *car), c.hp);
    EXPECT_EQ(car->damage.meshData() != built, c.meshApplied);
    EXPECT_EQ(WheelsOff(*car), c.wheelsOff);
    // Either kind of damage alone is enough to make the car not intact.
    const bool damaged = c.meshApplied || c.wheelsOff != std::vector<bool>(4, false);
    EXPECT_EQ(car->damage.intact(), !damaged);
    // The two cases without a warning are recognised by their names, so renaming them changes what
    // is expected here.
    EXPECT_EQ(log->messages(engine::LogType::Warning).empty(), std::string(c.name) == "fits" || std::string(c.name).starts_with("two"));
    // Removed at once, because the next case builds its car at the same place.
    engine::DestroyImmediate(car->gameObject());
  }
}

TEST_F(CarDamageSaverTest, RememberedWheelsGoBackOnTheCarAfterTheyWereAllPutBack) {
  CarController* car = Car();
  car->damage.DetachWheel(2);
  CarDamageSaver record;
  record.CacheDeattachWheel(*car);
  car->damage.ReattachWheels();
  record.DeactiveWheelDeattach(*car);
  EXPECT_EQ(WheelsOff(*car), (std::vector<bool>{false, false, true, false}));

  // One flag for a car of four wheels. Had it been applied, wheel 0 would come off; the result
  // below also shows that wheel 2 stays off.
  record.wheelDeattachs = {true};  // flags of another car: left alone
  record.DeactiveWheelDeattach(*car);
  EXPECT_EQ(WheelsOff(*car), (std::vector<bool>{false, false, true, false}));
}

TEST_F(CarDamageSaverTest, VerticesConvertBothWaysAndPrintAsTheirComponents) {
  // One mesh with a single vertex and one empty mesh, which must survive the round trip too. The
  // components are exact in binary, so plain equality works.
  const vehicle::DamageModule::MeshData meshes = {{{1.5f, -2.0f, 0.25f}}, {}};
  EXPECT_EQ(CarDamageSaver::ConvertOriginalData(CarDamageSaver::ConvertSaveData(meshes)), meshes);
  EXPECT_EQ((CarDamageSaver::SerializableVector3{1.5f, -2.0f, 0.25f}.ToString()), "[1.5, -2, 0.25]");
}

}  // namespace
}  // namespace tarmac::test
