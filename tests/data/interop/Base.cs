// Library B of the interoperability program: the framework records of the save graph.
using System;
using System.Reflection;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public enum CurrencyType { Level = 0, Ad = 1, Soft = 2, Hard = 3, VIP = 4, Other = 5 }

[Serializable]
public class GameConfigBase {
  public int bundleVersion = 999999999;
  public string forceVersion = "0.0.0";
  public bool inAppUpdate = true;
  public bool FTUE_Play = true;
  public string _FTUE_Character = "masarati";
  public bool _FTUE_CharacterSelect = false;
  public string _FTUE_Level = "";
  public string _FTUE_LevelVariant = "";
  public float _timePlayToShowAd = 15f;
  public float _timePlayToShowAdReduce = 15f;
  public float _timeToWaitOpenAd = 8.6f;
  public float _timePlayToShowOpenAd = 8.6f;
  public int _adShowFromLevel = 0;
  public bool _adInterOnStart = true;
  public bool _adInterOnComplete = true;
  public int adShowInterFTUE = 1;
  public bool adUseBackup = false;
  public bool adUseBackupRewardInter = false;
  public bool adUseBackupBannerInter = false;
  public bool adUseOpenBackup = false;
  public bool adUseNative = false;
  public bool _adUseNativeClickReLoad = true;
  public float _adUseNativeTimeReLoad = 15f;
  public bool adUseInPlay = false;
  public bool forceInterToReward = false;
  public int _rewardLevel = 50;
  public int _rewardByAd = 500;
  public float _rewardLevelScale = 0.05f;
  public int _reviceCountDown = 5;
  public int _reviceCountMax = 3;
  public int _reviceNoThankCountDown = 2;
  public int _reviceFree = 1;
  public CurrencyType _reviceType = CurrencyType.Level;
}

[Serializable]
public class PlayerDataBase {
  public string id = "";
  public string name = "";
  public string countryCode = "";
}

[Serializable]
public class UserDataBase : PlayerDataBase {
  private bool _isNew;
  public bool _isRemovedAds;
  public bool _isVip;
  public int _totalSoftCurrency;
  private int _totalSoftEarn;
  private int _totalSoftSpend;
  private int _totalHardCurrency;
  private int _totalHardEarn;
  private int _totalHardSpend;
  private int _versionInstall;
  private int _versionCurrent;
  private int _session;
  private long _totalPlay;
  private long _totalTimePlay;
  private long _adInterstitial;
  private long _adRewarded;
  public long _adBanner;
  private string _abTesting = "";
  public string user_id { get; set; }
  public string advertising_id { get; set; }
  public string appsflyer_id { get; set; }
  public string ironSource_id { get; set; }
}

[Serializable]
public class LevelData {
  public float _process = 0f;
  public int _level = 1;
  public int levelMax = 10;
  public int processBase = 1000;
  public int processStep = 0;
  public float processScale = 2f;
}

[Serializable]
public class ItemData {
  public string name;
  public string id;
  public string idThumb;
  public int index;
  public string description;
  public bool isPublish = true;
  public CurrencyType unlock = CurrencyType.Level;
  public int unlockPrice = 1;
  public bool isUnlocked;
  public CurrencyType currencyType = CurrencyType.Soft;
  public int price = 1;
  public CurrencyType isOwnerBy = CurrencyType.Soft;
  public int isOwnerPay;
  public bool isOwner;
  public bool isSelected;
  public int count = -1;
  public long _timeTrial;
}

[Serializable]
public class UpgradeItemSave {
  public string name = "";
  public string id = "";
  public int _currentLevel;
}

[Serializable]
public class UpgradeItem : UpgradeItemSave {
  public int maxLevel = 10;
  public CurrencyType updateType = CurrencyType.Soft;
  public int priceBase = 1000;
  public int priceStep = 100;
  public float priceScale = 1f;
  public int _price;
  public int pay = 1;
  public CurrencyType currencyType = CurrencyType.Soft;
  public float valueBase = 250f;
  public float valueMax = 270f;
  public int rewardPointBase = 50;
}

[Serializable]
public class SpecialItem {
  public string id;
  public string prefabName;
}
