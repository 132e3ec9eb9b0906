// Interoperability with the standard's reference reader and writer: the reference program
// (Interop.cs, run under mono) writes varied graphs that our reader must read member for member,
// and reads what our writer produces.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "cars/CarDamageSaver.hpp"
#include "data/DataManagerBase.hpp"
#include "data/FileData.hpp"
#include "data/GameData.hpp"
#include "engine/serialization/NrbfReader.hpp"
#include "tests/data/SaveProbes.hpp"
#include "tests/support/EngineFixture.hpp"
#include "vehicle/CarBuilder.hpp"
#include "vehicle/CarController.hpp"

namespace tarmac::test {
namespace {

// Each test passes a file between our code and the reference program, in one direction or both,
// and compares text dumps of the two sides' records.
class Interop : public EngineTest {
 protected:
  void SetUp() override {
#ifndef TARMAC_INTEROP_EXE
    // Skipping in SetUp also skips the test body, so without the reference program Reference()
    // only has to compile.
    GTEST_SKIP() << "the reference program needs mcs and mono";
#endif
    // Both sides work in this temporary directory. Tests use bare file names, which PathOf() turns
    // into the full path handed to the reference program.
    FileData::SetPersistentDataPath(dir.path());
  }

  // Runs the reference program; returns what it printed, and fails the test when it exits non-zero.
  std::string Reference(const std::string& mode, const std::string& fileName, const std::string& count = {}) {
    std::string output;
#ifdef TARMAC_INTEROP_EXE
    // The paths are quoted so that spaces in them survive the shell. `count` is left unquoted on
    // purpose: "1 8" has to arrive as two arguments.
    const std::string command =
        std::string("'") + TARMAC_MONO + "' '" + TARMAC_INTEROP_EXE + "' " + mode + " '" + FileData::PathOf(fileName).string() + "' " + count;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
      ADD_FAILURE() << "cannot run " << command;
      return output;
    }
    char buffer[4096];
    // Reads to the end of the output before closing, so the program is not cut off while it is
    // still printing.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << command;
#else
    (void)mode;
    (void)fileName;
    (void)count;
#endif
    return output;
  }

  template <class T>
  void ExpectSameAsReference(const T& record, const std::string& referenceDump) {
    // Lines are sorted on both sides, so the order in which members are written does not matter,
    // while a missing, extra or different value still shows.
    EXPECT_EQ(SaveDump::SortedLines(SaveDump::Of(record)), SaveDump::SortedLines(referenceDump));
  }

  // The kinds of the objects that the file's graph holds from more than one place.
  std::set<engine::NrbfObjectKind> SharedKinds(const std::string& fileName) {
    std::string error;
    const auto bytes = FileData::ReadBytes(FileData::PathOf(fileName), engine::NrbfLimits{}.maxBytes, error);
    // A failed file read skips the parse, so `error` holds the message of whichever step failed.
    const auto graph = bytes ? engine::NrbfReader::Read(*bytes, &error) : std::nullopt;
    std::set<engine::NrbfObjectKind> kinds;
    if (!graph) {
      ADD_FAILURE() << error;
      return kinds;
    }
    std::vector<int> holders(graph->objects.size(), 0);
    for (const engine::NrbfValue& v : graph->values) {
      const bool held = v.kind == engine::NrbfValueKind::Reference || v.kind == engine::NrbfValueKind::String;
      // Only references and strings carry an object index, and the test of `held` comes first so
      // that other values never touch the counters. Comparing with exactly 2 adds the kind once
      // for each object: the first holder is not sharing, and a third changes nothing.
      if (held && ++holders[v.index] == 2) kinds.insert(graph->objects[v.index].kind);
    }
    return kinds;
  }

  // A file of the reference writer with objects held from several places reads with every value,
  // and what we write of it the reference reads back the same.
  template <class T>
  void ExpectSharedObjectsRoundTrip(const std::string& mode, const std::set<engine::NrbfObjectKind>& shared) {
    const std::string dump = Reference(mode, "reference");
    // Makes sure the file really contains the sharing this test is about; without it the round
    // trip could pass on a graph with no shared objects.
    EXPECT_EQ(SharedKinds("reference"), shared);
    const auto loaded = FileData::Load<T>("reference");
    ASSERT_TRUE(loaded);
    ExpectSameAsReference(*loaded, dump);
    FileData::Save("ours", *loaded);
    ExpectSameAsReference(*loaded, Reference("read", "ours"));
  }

  TempDir dir;
};

TEST_F(Interop, WeReadEveryMemberOfASaveTheReferenceWrote) {
  const std::string dump = Reference("write-save", "reference");
  const auto loaded = FileData::Load<GameData>("reference");
  ASSERT_TRUE(loaded);
  ExpectSameAsReference(*loaded, dump);
}

TEST_F(Interop, WeReadEveryMemberOfADamageFileTheReferenceWrote) {
  const std::string dump = Reference("write-damage", "reference");
  const auto loaded = FileData::Load<CarDamageSaver>("reference");
  ASSERT_TRUE(loaded);
  ExpectSameAsReference(*loaded, dump);
}

TEST_F(Interop, TheReferenceReadsEveryMemberOfASaveWeWrote) {
  const auto data = SaveFiller::Make<GameData>();
  FileData::Save("ours", data);
  ExpectSameAsReference(data, Reference("read", "ours"));
}

TEST_F(Interop, TheReferenceReadsEveryMemberOfADamageFileWeWrote) {
  const auto data = SaveFiller::Make<CarDamageSaver>();
  FileData::Save("ours", data);
  ExpectSameAsReference(data, Reference("read", "ours"));
}

TEST_F(Interop, TheReferenceReadsTheDamageOfACarWeSaved) {
  vehicle::CarController* car = vehicle::BuildCar({});
  // The point is given in the car's own space and turned into world space for the hit.
  car->damage.DeformAt(car->transform()->TransformPoint({0.5f, 0.8f, 2.6f}), 60000.0f);
  car->damage.Step(0.02f, true);
  car->damage.DetachWheel(3);
  CarDamageSaver record;
  record.Save("car_ours", 55, 100, *car);
  // Makes sure the record holds a damaged mesh; with an empty list the comparison would say
  // nothing about vertices.
  ASSERT_EQ(record.damagedMeshData.size(), 1u);
  ExpectSameAsReference(record, Reference("read", "car_ours"));
}

// Vertex v of mesh m of the reference's car damage, as it writes it.
engine::Vector3 ReferenceVertex(int m, int v) { return {static_cast<float>(m) + static_cast<float>(v) / 4.0f, -static_cast<float>(v), 0.5f}; }

TEST_F(Interop, ACarTakesTheDamageTheReferenceWroteForIt) {
  // One mesh of eight vertices, which matches the car built below, so the damage can be applied.
  // Vertex 3 of mesh 0, for example, is expected at (0.75, -3, 0.5).
  Reference("write-car-damage", "car_reference", "1 8");
  vehicle::CarController* car = vehicle::BuildCar({});
  CarDamageSaver record;
  EXPECT_EQ(record.Load("car_reference", 100, *car), 42);
  ASSERT_EQ(car->damage.meshCount(), 1);
  for (int v = 0; v < 8; ++v) EXPECT_EQ(car->damage.meshData()[0][static_cast<std::size_t>(v)], ReferenceVertex(0, v)) << v;
  // The reference leaves the even wheels on and takes the odd ones off.
  for (int w = 0; w < 4; ++w) EXPECT_EQ(car->wheels[static_cast<std::size_t>(w)].attached(), w % 2 == 0) << w;
  EXPECT_TRUE(log->messages(engine::LogType::Warning).empty());
}

TEST_F(Interop, AnotherCarsDamageIsRefusedPartByPart) {
  // Three meshes of 20 vertices do not fit this car, which has one mesh of eight.
  Reference("write-car-damage", "car_reference", "3 20");
  vehicle::CarController* car = vehicle::BuildCar({});
  // A copy, not a reference, so it still holds the shape as built after Load() has run.
  const auto built = car->damage.meshData();
  CarDamageSaver record;
  EXPECT_EQ(record.Load("car_reference", 100, *car), 42);
  EXPECT_EQ(car->damage.meshData(), built);
  // The wheels fit any car of this kind, so their state is taken although the mesh data was
  // refused.
  for (int w = 0; w < 4; ++w) EXPECT_EQ(car->wheels[static_cast<std::size_t>(w)].attached(), w % 2 == 0) << w;
  EXPECT_EQ(log->messages(engine::LogType::Warning).size(), 2u);  // the mesh count, then mesh 0's vertices
  EXPECT_TRUE(log->messages(engine::LogType::Error).empty());
}

TEST_F(Interop, ASaveWithSharedTextsArraysAndRecordsRoundTrips) {
  using engine::NrbfObjectKind;
  ExpectSharedObjectsRoundTrip<GameData>("write-shared-save", {NrbfObjectKind::Class, NrbfObjectKind::Array, NrbfObjectKind::String});
}

TEST_F(Interop, ADamageFileWithSharedArraysRoundTrips) {
  ExpectSharedObjectsRoundTrip<CarDamageSaver>("write-shared-damage", {engine::NrbfObjectKind::Array});
}

TEST_F(Interop, TheHubLoadsASaveWithSharedObjectsAndSavesItForTheReference) {
  const std::string dump = Reference("write-full", "reference", "6");
  EXPECT_EQ(SharedKinds("reference"), (std::set{engine::NrbfObjectKind::Array, engine::NrbfObjectKind::String}));
  // Set before the hub is created, so that it works on the file the reference has just written.
  DataManagerBase::SAVEFILE() = "reference";
  auto* hub = engine::GameObject::Create("DataManagerBase")->AddComponent<DataManagerBase>();
  const auto loaded = hub->Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(DataManagerBase::lastRead(), DataManagerBase::SaveFileState::Read);
  ExpectSameAsReference(*loaded, dump);
  // This overwrites the file it was loaded from, so the last dump comes from our writer and no
  // longer from the reference's.
  ASSERT_TRUE(hub->Save(*loaded, {}));
  ExpectSameAsReference(*loaded, Reference("read", "reference"));
  EXPECT_TRUE(log->messages(engine::LogType::Error).empty());
}

TEST_F(Interop, RecordsHoldTheSameDefaultsOnBothSides) {
  GameData data;
  // The records' own defaults: a new root names its profile "YOU", a new profile has no name.
  data.userData = UserData{};
  // Each list gets one default record, because an empty list would show none of its element's
  // defaults.
  data.stageDatas.emplace_back().saveLevels.emplace_back();
  // The later additions go to other lists, so this reference stays valid while it is used.
  VehicleData& vehicle = data.vehicleDatas.emplace_back();
  vehicle._upgradeList.emplace_back();
  vehicle._specialList.emplace_back();
  data.wheelDatas.emplace_back();
  data.miniMissionDatas.emplace_back();
  ExpectSameAsReference(data, Reference("write-defaults", "defaults"));
}

}  // namespace
}  // namespace tarmac::test
