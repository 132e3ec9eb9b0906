// The reference side of the save-file interoperability tests and benchmark. It runs the standard's
// binary formatter on the classes of Base.dll and Tarmac.dll:
//   write-save FILE | write-damage FILE   fill a graph with varied values, write it, print its dump
//   write-shared-save FILE                the same with objects held from several places: shared
//   write-shared-damage FILE              texts, shared empty and non-empty arrays, a record held
//                                         in two lists
//   write-defaults FILE                   write a save whose records all hold their defaults
//   write-car-damage FILE MESHES VERTICES  write the damage of a car with MESHES meshes of VERTICES
//                                         vertices each, health 42 and wheels 1 and 3 off
//   write-full FILE N                     write a long-played game's save with N vehicles
//   read FILE                             read a graph and print its dump
//   bench FILE N ROUNDS                   read and write the graph of FILE N times a round, print
//                                         the best round's ns per op
// The dump is one "path=value" line per stored value, by stored member names, so the C++ side can
// produce the same text from its own records. Null strings print as "" and null lists and arrays as
// empty ones, since the C++ records have no null for them; floats print as their bit pattern.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

static class Interop {
  static int Main(string[] args) {
    try {
      switch (args.Length > 0 ? args[0] : "") {
        case "write-save": return Write(args[1], new Filler().Fill<GameData>());
        case "write-damage": return Write(args[1], new Filler().Fill<CarDamageSaver>());
        case "write-shared-save": return Write(args[1], Sharing.Save());
        case "write-shared-damage": return Write(args[1], Sharing.Damage());
        case "write-defaults": return Write(args[1], Defaults());
        case "write-car-damage": return Write(args[1], CarDamage(int.Parse(args[2]), int.Parse(args[3])));
        case "write-full": return Write(args[1], FullSave.Make(int.Parse(args[2])));
        case "read": return Read(args[1]);
        case "bench": return Bench(args[1], int.Parse(args[2]), int.Parse(args[3]));
      }
      Console.Error.WriteLine("usage: write-save FILE | write-damage FILE | write-shared-save FILE | write-shared-damage FILE |" +
                              " write-defaults FILE | write-car-damage FILE MESHES VERTICES | write-full FILE N | read FILE | bench FILE N ROUNDS");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine(e);
      return 1;
    }
  }

  // One record of every class with the defaults it gets on construction.
  static GameData Defaults() {
    return new GameData {
      gameConfig = new GameConfig(),
      userData = new UserData(),
      stageDatas = new List<StageData> { new StageData { saveLevels = new List<StageLevelData> { new StageLevelData() } } },
      vehicleDatas = new List<VehicleData> {
        new VehicleData { _upgradeList = new List<UpgradeItem> { new UpgradeItem() }, _specialList = new List<SpecialItem> { new SpecialItem() } }
      },
      wheelDatas = new List<ItemData> { new ItemData() },
      paintDatas = new List<ItemData>(),
      miniMissionDatas = new List<MiniMission> { new MiniMission() },
    };
  }

  // The damage a car of the game would save: vertex v of mesh m at (m + v / 4, -v, 0.5).
  static CarDamageSaver CarDamage(int meshes, int vertices) {
    var data = new CarDamageSaver { id = "car_reference", hp = 42, wheelDeattachs = new[] { false, true, false, true } };
    data.damagedMeshData = new CarDamageSaver.OriginalMeshVertsSave[meshes];
    for (int m = 0; m < meshes; m++) {
      var verts = new CarDamageSaver.SerializableVector3[vertices];
      for (int v = 0; v < vertices; v++) verts[v] = new CarDamageSaver.SerializableVector3 { x = m + v / 4f, y = -v, z = 0.5f };
      data.damagedMeshData[m].meshVerts = verts;
    }
    return data;
  }

  static int Write(string path, object graph) {
    using (var file = File.Create(path)) new BinaryFormatter().Serialize(file, graph);
    Console.Write(Dumper.Dump(graph));
    return 0;
  }

  static int Read(string path) {
    object graph;
    using (var file = File.OpenRead(path)) graph = new BinaryFormatter().Deserialize(file);
    Console.Write(Dumper.Dump(graph));
    return 0;
  }

  static int Bench(string path, int n, int rounds) {
    byte[] bytes = File.ReadAllBytes(path);
    var formatter = new BinaryFormatter();
    object graph = formatter.Deserialize(new MemoryStream(bytes));
    for (int i = 0; i < 3; i++) {  // warm-up: JIT and type caches
      formatter.Deserialize(new MemoryStream(bytes));
      formatter.Serialize(new MemoryStream(bytes.Length), graph);
    }
    double readNs = double.MaxValue, writeNs = double.MaxValue;
    for (int round = 0; round < rounds; round++) {
      var watch = Stopwatch.StartNew();
      for (int i = 0; i < n; i++) formatter.Deserialize(new MemoryStream(bytes));
      readNs = Math.Min(readNs, watch.Elapsed.TotalMilliseconds * 1e6 / n);
      watch.Restart();
      for (int i = 0; i < n; i++) formatter.Serialize(new MemoryStream(bytes.Length), graph);
      writeNs = Math.Min(writeNs, watch.Elapsed.TotalMilliseconds * 1e6 / n);
    }
    Console.WriteLine("read_ns={0:F0} write_ns={1:F0} bytes={2}", readNs, writeNs, bytes.Length);
    return 0;
  }
}

// Sets every stored member of a new graph to a value that differs from member to member: negative
// and extreme numbers, special floats, null, empty, shared and non-ASCII strings, lists of lengths
// around the capacity steps, and null or set optional objects.
class Filler {
  int n;
  static readonly int[] ListLengths = { 5, 0, 7, 1, 8, 3 };
  static readonly float[] SpecialFloats = { -0.0f, float.NaN, float.PositiveInfinity, float.Epsilon, -3.4e38f };
  const string Shared = "shared text";

  public T Fill<T>() { return (T)Fill(typeof(T)); }

  public object Fill(Type type) {
    object o = Activator.CreateInstance(type);
    foreach (MemberInfo m in FormatterServices.GetSerializableMembers(type)) {
      var f = (FieldInfo)m;
      f.SetValue(o, Value(f.FieldType, f.Name));
    }
    return o;
  }

  object Value(Type t, string name) {
    int k = ++n;
    if (t == typeof(int)) return k % 9 == 0 ? (k % 2 == 0 ? int.MinValue : int.MaxValue) : k * 7919 - 500000;
    if (t == typeof(long)) return k % 5 == 0 ? long.MinValue + k : ((long)k << 37) + k;
    if (t == typeof(float)) return k % 11 == 0 ? SpecialFloats[(k / 11) % SpecialFloats.Length] : k * 1.25f - 0.3f;
    if (t == typeof(bool)) return k % 2 == 0;
    if (t == typeof(string)) {
      switch (k % 6) {
        case 0: return null;
        case 1: return "";
        case 2: return Shared;
        case 3: return "Ünïcødé 漢字 🚗 " + k;
        default: return name + "-" + k;
      }
    }
    if (t.IsEnum) {
      Array values = Enum.GetValues(t);
      return values.GetValue(k % values.Length);
    }
    if (t.IsArray) {
      Type e = t.GetElementType();
      int length = e == typeof(bool) ? 3 + k % 4 : ListLengths[k % ListLengths.Length];
      Array a = Array.CreateInstance(e, length);
      for (int i = 0; i < length; i++) a.SetValue(Value(e, name), i);
      return a;
    }
    if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(List<>)) {
      var list = (IList)Activator.CreateInstance(t);
      int length = ListLengths[k % ListLengths.Length];
      for (int i = 0; i < length; i++) list.Add(Value(t.GetGenericArguments()[0], name));
      return list;
    }
    if (t == typeof(UpgradeItem) && name == "_current" && k % 2 == 0) return null;
    return Fill(t);
  }
}

// Graphs of the filler's values in which objects are held from several places, as a game's own
// graphs have them: texts held by two members, empty lists and arrays of one element type sharing
// one empty array, an array held by two records and a record held in two lists.
static class Sharing {
  // An empty list holding the shared empty array, whatever the runtime's lists do.
  static List<T> EmptyList<T>(T[] items) {
    var list = new List<T>();
    typeof(List<T>).GetField("_items", BindingFlags.NonPublic | BindingFlags.Instance).SetValue(list, items);
    return list;
  }

  public static GameData Save() {
    var data = new Filler().Fill<GameData>();
    var noSpecials = new SpecialItem[0];
    var noRewards = new MissionReward[0];
    foreach (VehicleData vehicle in data.vehicleDatas) {
      vehicle._specialList = EmptyList(noSpecials);
      vehicle._rank = vehicle.id;
    }
    foreach (MiniMission mission in data.miniMissionDatas) mission.rewards = EmptyList(noRewards);
    foreach (ItemData wheel in data.wheelDatas) wheel.name = wheel.id;
    data.paintDatas.Add(data.wheelDatas[0]);
    data.stageDatas.Add(data.stageDatas[0]);
    return data;
  }

  public static CarDamageSaver Damage() {
    var data = new Filler().Fill<CarDamageSaver>();
    var verts = new[] { new CarDamageSaver.SerializableVector3 { x = 1.5f, y = -2f, z = 3.25f } };
    var none = new CarDamageSaver.SerializableVector3[0];
    data.damagedMeshData = new[] {
      new CarDamageSaver.OriginalMeshVertsSave { meshVerts = verts }, new CarDamageSaver.OriginalMeshVertsSave { meshVerts = none },
      new CarDamageSaver.OriginalMeshVertsSave { meshVerts = verts }, new CarDamageSaver.OriginalMeshVertsSave { meshVerts = none },
    };
    return data;
  }
}

// A long-played game's save, built the way the game builds it: texts from constants are one
// object wherever they are held, and the lists a vehicle has not filled share their element
// type's empty array.
static class FullSave {
  static readonly string[] Tracks = { "speed", "acceleration", "handling", "nitro" };
  static readonly string[] Specials = { "wheel", "paint", "glass" };

  static T Item<T>(string kind, int i) where T : ItemData, new() {
    return new T {
      id = string.Format("{0}_{1:00}", kind, i), isUnlocked = true, isOwner = i % 2 == 0, isSelected = i == 0,
      isOwnerBy = CurrencyType.Soft, isOwnerPay = i % 3, count = 0,
    };
  }

  public static GameData Make(int vehicles) {
    var data = new GameData {
      gameConfig = new GameConfig(), userData = new UserData(), stageDatas = new List<StageData>(),
      vehicleDatas = new List<VehicleData>(), wheelDatas = new List<ItemData>(), paintDatas = new List<ItemData>(),
      miniMissionDatas = new List<MiniMission>(),
    };
    data.userData.name = "YOU";
    data.userData.totalWin = 140;
    typeof(UserDataBase).GetField("_totalPlay", BindingFlags.NonPublic | BindingFlags.Instance).SetValue(data.userData, 310L);
    for (int s = 0; s < 6; s++) {
      var stage = Item<StageData>("stage", s);
      for (int l = 0; l < 10; l++) {
        var level = Item<StageLevelData>(string.Format("stage_{0:00}_level", s), l);
        level.bestRecord = 42.5f + l;
        level.totalPlay = 3 + l;
        level.totalWin = 1 + l / 2;
        stage.saveLevels.Add(level);
      }
      data.stageDatas.Add(stage);
    }
    for (int v = 0; v < vehicles; v++) {
      var vehicle = Item<VehicleData>("vehicle", v);
      vehicle.star = 2 + v % 4;
      vehicle._rank = "B";
      vehicle._upgradeList = new List<UpgradeItem>();
      foreach (string track in Tracks) {
        vehicle._upgradeList.Add(new UpgradeItem { name = track, id = track, _currentLevel = v % 10, valueBase = 190f + v });
      }
      vehicle._specialList = new List<SpecialItem>();
      if (v % 2 == 0) {  // the others have no specials fitted
        foreach (string special in Specials) {
          vehicle._specialList.Add(new SpecialItem {
            id = string.Format("{0}_{1:00}", special, v % 20), prefabName = string.Format("{0}_prefab_{1:00}", special, v % 20),
          });
        }
      }
      data.vehicleDatas.Add(vehicle);
    }
    for (int i = 0; i < 20; i++) {
      data.wheelDatas.Add(Item<ItemData>("wheel", i));
      data.paintDatas.Add(Item<ItemData>("paint", i));
    }
    for (int i = 0; i < 12; i++) {
      var mission = new MiniMission {
        id = string.Format("mini_{0:00}", i), name = string.Format("Mini mission {0}", i), mode = (GameMode)(i % 13),
        target = 100f * (i + 1), totalCompleted = i % 4,
      };
      mission.rewards.Add(new MissionReward { type = MissionRewardType.LevelPoint, reward = 5 });
      data.miniMissionDatas.Add(mission);
    }
    return data;
  }
}

static class Dumper {
  public static string Dump(object graph) {
    var text = new StringBuilder();
    Object(text, "", graph);
    return text.ToString();
  }

  static void Object(StringBuilder text, string path, object o) {
    foreach (MemberInfo m in FormatterServices.GetSerializableMembers(o.GetType())) {
      var f = (FieldInfo)m;
      Value(text, path + f.Name, f.FieldType, f.GetValue(o));
    }
  }

  static void Value(StringBuilder text, string path, Type t, object v) {
    if (t == typeof(string)) {
      text.Append(path).Append("=\"").Append((string)v ?? "").Append("\"\n");
    } else if (t == typeof(float)) {
      text.Append(path).Append("=f:").Append(BitConverter.ToInt32(BitConverter.GetBytes((float)v), 0).ToString("x8")).Append('\n');
    } else if (t == typeof(bool)) {
      text.Append(path).Append((bool)v ? "=true\n" : "=false\n");
    } else if (t.IsEnum) {
      text.Append(path).Append('=').Append(Convert.ToInt32(v)).Append('\n');
    } else if (t.IsPrimitive) {
      text.Append(path).Append('=').Append(Convert.ToString(v, System.Globalization.CultureInfo.InvariantCulture)).Append('\n');
    } else if (v is IList) {
      var list = (IList)v;
      Type e = t.IsArray ? t.GetElementType() : t.GetGenericArguments()[0];
      text.Append(path).Append(".length=").Append(list.Count).Append('\n');
      for (int i = 0; i < list.Count; i++) Value(text, path + "[" + i + "]", e, list[i]);
    } else if (v == null) {
      text.Append(path).Append(typeof(IList).IsAssignableFrom(t) ? ".length=0\n" : "=null\n");
    } else {
      Object(text, path + ".", v);
    }
  }
}
