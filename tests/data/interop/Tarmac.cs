// Library A of the interoperability program: the game's records of the save and damage graphs.
using System;
using System.Collections.Generic;

[Serializable]
public enum GameFlowMode { Quick = 0, StageList = 1 }

[Serializable]
public enum GameMode {
  Time = 0, Destroy = 1, Trial = 2, JumpDistance = 3, Pvp = 4, Free = 5, Megaramp = 6, Parking = 7,
  EscapePolice = 8, SpeedCapture = 9, Drift = 10, AirTime = 11, JumpCrash = 12, All = 999
}

[Serializable]
public enum MissionRewardType { SoftCurrency = 0, HardCurrency = 1, LevelPoint = 2 }

[Serializable]
public class GameConfig : GameConfigBase {
  public int _adUseNativeBannerHeight = 54;
  public int _adUseNativeBannerSwitch = 3;
  public int _adUseBannerTimeReLoad = 30;
  public int _adUseBannerSwitch = 3;
  public int _sugessionOnLoseStreak = 0;
  public int _vehiclePriceBase = 500;
  public int _vehicleUnlockType = 1;
  public float _vehicleSpeedScale = 1f;
  public bool _fakeMulti = false;
  public int _totalCarRace = 2;
  public int _totalCarMegaRamp = 1;
  public int _totalCarTraffic = 12;
  public GameFlowMode _gameFlowMode = GameFlowMode.Quick;
  public GameMode _gameFirstQuest = GameMode.All;
  public int _healthPlayer = 100;
  public int _healthBot = 100;
  public float _questTimeOut = 90f;
  public bool _questMissionByTimeShowAds = true;
  public float _questMission = 90f;
  public int _behaviorTypeIndex = 0;
  public float _carPriceRepairScale = 0f;
}

[Serializable]
public class UserData : UserDataBase {
  public int totalWin;
  public int totalComplete;
  public bool _isFirstTime = true;
  public float _levelPoint = 0.5f;
  public float _winPoint = 0.1f;
  public float _losePoint = -1f;
  public int _winStreak;
  public int _loseStreak;
  public LevelData levelData = new LevelData();
  public float shield;
  public int nitro;
}

[Serializable]
public class StageLevelData : ItemData {
  public int _currentRank;
  public float bestRecord;
  public int totalLose;
  public int totalWin;
  public int totalPlay;
  public int totalComplete;
}

[Serializable]
public class StageData : ItemData {
  public List<StageLevelData> saveLevels = new List<StageLevelData>();
}

[Serializable]
public class VehicleData : ItemData {
  public int star = 1;
  public string _rank = "";
  public UpgradeItem _current;
  public List<UpgradeItem> _upgradeList;
  public List<SpecialItem> _specialList;
}

[Serializable]
public class MissionReward {
  public MissionRewardType type;
  public int reward;
}

[Serializable]
public class MiniMission {
  public string name;
  public string id;
  public GameMode mode;
  public float target;
  public int totalCompleted;
  public List<MissionReward> rewards = new List<MissionReward> { new MissionReward { type = MissionRewardType.SoftCurrency, reward = 100 } };
}

[Serializable]
public class GameData {
  public GameConfig gameConfig;
  public UserData userData;
  public List<StageData> stageDatas;
  public List<VehicleData> vehicleDatas;
  public List<ItemData> wheelDatas;
  public List<ItemData> paintDatas;
  public List<MiniMission> miniMissionDatas;
}

[Serializable]
public class CarDamageSaver {
  public string id;
  public int hp = -100;
  public OriginalMeshVertsSave[] damagedMeshData = new OriginalMeshVertsSave[0];
  public bool[] wheelDeattachs = new bool[4];
  public bool isSaveable { get; set; } = true;

  [Serializable]
  public struct OriginalMeshVertsSave {
    public SerializableVector3[] meshVerts;
  }

  [Serializable]
  public struct SerializableVector3 {
    public float x;
    public float y;
    public float z;
  }
}
