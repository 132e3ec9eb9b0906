#pragma once
// The app-wide interface, built by the first scene and kept for the whole run: the root canvas
// "UIManager" with the screen animator's manager, the message box, the shop popup with the purchase
// manager and its two packs (the store stand-in gets their products when it has none), the settings
// popup, the rating prompt and the feedback form, the mission offer and the mini-mission reward
// popups, whose
// controls the music, sound, haptics and quality services (created here) bind themselves to. Widget
// names are the paths a player's clicks (and the UI driver) go by. The banner space comes first: the
// placeholder that measures the banner (AdsBannerFrame/AdsBanner) and the full-screen area that
// keeps clear of it (ScreenArea), under which full screens go; popups stay centred over everything.
//   UIManager/AdsBannerFrame/AdsBanner, UIManager/ScreenArea
//   UIManager/PopupMessage/{Title, Message, ButtonConfirm/Text, ButtonCancel/Text}
//   UIManager/PopupSettings/{MusicSlider, SoundSlider, VibrationToggle, ButtonClose,
//                            Quality/{QualityStatus, QualityPrev, QualityNext, QualityReset}}
//   UIManager/PopupReview/{Message, ButtonSubmit, ButtonClose}
//   UIManager/PopupFeedback/{Message, InputFeedback, ButtonSubmit}
//   UIManager/PopupIAP/{<cash pack id>/{Title, Price}, <ad removal id>/{Title, Price}, ButtonClose}
//   UIManager/PopupRequestMission/{Icon, Description, AutoAccept, ButtonAccept, ButtonDecline}
//   UIManager/PopupMissionReward/{Icon, Title, Reward, MultiReward, AutoAccept, ButtonNormal, ButtonScale}
// and the end of a mission (content/interface/EndScreens.cpp):
//   UIManager/UIEndGame/UIReward/{ProcessReward/{Background, Fill, Percent}, RewardThumbnail,
//                                 ButtonClaimByAd, ButtonAddProcessByAd/Text, ButtonNoThanks, ButtonSelect}
//   UIManager/UIEndGame/UIResult/{LevelName, RankBadge, LevelReward, BonusReward, TotalReward, ScaleReward,
//                                 ButtonScaleByAds/Text, ButtonScaleFTUE/Text, ButtonRestart, ButtonTryAgain,
//                                 ButtonNoScale, ButtonNext, ButtonHome}
//   UIManager/PopupReward/{Gift/Box, Reward/Image, Title, Description, ButtonClaim, ButtonClaimByAds, ButtonClose}
namespace engine {
class GameObject;
}

class AppInterface {
 public:
  static constexpr const char* kRootName = "UIManager";
  static constexpr const char* kScreenAreaName = "ScreenArea";

  static engine::GameObject* Build();
  static void BuildBannerSpace(engine::GameObject* root);
  static void BuildMessageBox(engine::GameObject* root);
  static void BuildSettingsPopup(engine::GameObject* root);
  static void BuildReviewPopups(engine::GameObject* root);
  static void BuildShopPopup(engine::GameObject* root);
  static void BuildMissionPopups(engine::GameObject* root);
  static void BuildEndScreens(engine::GameObject* root);

  // The shop's products.
  static constexpr const char* kCashPack = "com.tarmac.cash_5000";
  static constexpr const char* kRemoveAds = "com.tarmac.removeads";
};
