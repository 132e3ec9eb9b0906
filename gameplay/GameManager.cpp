/*
 * Drives the app from one game state to the next by answering state events with scene swaps. Awake
 * claims the single instance and subscribes; from then on Main starts the garage coroutine and
 * Init the play coroutine, both of which wait on SceneHelper behind the loading overlay. The two
 * meet through the game state: the play sequence ends its wait when it sees Ready or Main, and
 * falls back on GoToMain when the scene fails or takes too long. The instance and the slow-motion
 * request are kept per runtime, outside the component.
 */
#include "gameplay/GameManager.hpp"

#include <memory>

#include "data/CurrencyManager.hpp"
#include "data/DataManager.hpp"
#include "data/EnumNames.hpp"
#include "data/GameConfig.hpp"
#include "data/StageDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TimeScaleOwner.hpp"
#include "engine/device/Application.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/PersistentSingleton.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/AppFlowAds.hpp"
#include "gameplay/GarageScreens.hpp"
#include "gameplay/LoadingOverlay.hpp"
#include "gameplay/SceneHelper.hpp"
#include "services/MusicManager.hpp"
#include "services/QualityManager.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace {

struct Statics {
  engine::Ref<GameManager> instance;
  engine::TimeScaleRequest slowmotion;  // held from a slow motion's start until it is back at 1
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

bool SplashIsShowing() {
  AppFlowAds* ads = Wiring<AppFlowAds>::Get();
  return ads && ads->SplashIsShowing();
}

// The platforms whose players drive with the on-screen controls.
bool IsMobilePlatform() {
  const engine::RuntimePlatform platform = engine::Application::platform();
  return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer ||
         platform == engine::RuntimePlatform::OSXPlayer;
}

// Every level learns the id of its stage.
void GiveLevelsTheirStage(StageDatas& stages) {
  for (Stage& stage : stages.list)
    for (StageLevel& level : stage.levels) level.stageParent = stage.id;
}

// The swap's result, kept where both the swap and the sequence that waits on it can reach it.
struct SwapResult {
  std::shared_ptr<bool> succeeded = std::make_shared<bool>(false);
  SceneHelper::Callback Record() const {
    // The callback holds its own share of the flag, so it can still be run after the waiting
    // sequence and its SwapResult are gone.
    return [succeeded = succeeded](bool success) { *succeeded = success; };
  }
};

}  // namespace

GameManager::GameManager(std::string idle, std::vector<std::string> play)
    : idleScene(std::move(idle)), playScenes(std::move(play)) {}

GameManager* GameManager::instance() { return statics().instance.get(); }

int GameManager::TargetFrameRate(::Quality quality) {
  // The tier's numeric value enters the formula, so renumbering Quality would change the frame
  // rates: a value of 1 gives 60, 2 gives 90.
  switch (quality) {
    case ::Quality::Normal:
    case ::Quality::High:
    case ::Quality::Ultra: return 30 * static_cast<int>(quality) + 30;
    default: return 45;
  }
}

void GameManager::Awake() {
  if (!DataManager::GameConfig()) {
    engine::Debug::LogWarning("GameManager: no configuration is loaded; back to the first scene");
    engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single);
    return;
  }
  if (playScenes.empty()) {
    engine::Debug::LogError("GameManager: no play scene is named; the app flow does not run");
    return;
  }
  if (!ClaimPersistentInstance(statics().instance, this)) return;
  // Set only after the checks above and the claim have passed. A component that was turned away
  // has no subscriptions, and Start and OnDestroy return early on this flag.
  running_ = true;
  GameStateManager::OnGameStateChanged().Add(this, &GameManager::OnGameStateChanged);
  QualityManager::OnQualityChanged().Add(this, &GameManager::OnQualityChanged);
  // The tier the app launched with counts too, not only the changes that follow.
  OnQualityChanged(QualityManager::Quality());
}

void GameManager::Start() {
  ::GameConfig* config = DataManager::GameConfig();
  if (!running_ || !config) return;
  DataManager::ForceLevelVarial(config->FTUE_LevelVariant());
  if (::StageDatas* stages = DataManager::StageDatas()) GiveLevelsTheirStage(*stages);
  if (IsMobilePlatform()) vehicle::VehiclePackage::settings().mobileController = true;
}

void GameManager::OnDestroy() {
  if (!running_) return;
  GameStateManager::OnGameStateChanged().Remove(this, &GameManager::OnGameStateChanged);
  QualityManager::OnQualityChanged().Remove(this, &GameManager::OnQualityChanged);
}

void GameManager::OnGameStateChanged(GameState current, GameState, const GameStateData& data) {
  switch (current) {
    case GameState::Main:
      if (::StageDatas* stages = DataManager::StageDatas(); stages && !stages->list.empty())
        stages->set_current(&stages->list.front());
      StartCoroutine(IEGoToMain());
      break;
    case GameState::Init: InitGame(data); break;
    case GameState::Ready: readySeen_ = true; break;
    case GameState::WaitGameOver:
    case GameState::WaitComplete: MusicManager::ScaleVolume(1.0f, kMusicFadeSeconds); break;
    case GameState::Next: GameStateManager::Play(); break;
    default: break;
  }
}

void GameManager::OnQualityChanged(::Quality quality) {
  engine::Application::set_targetFrameRate(TargetFrameRate(quality));
}

void GameManager::InitGame(const GameStateData&) {
  // One play sequence at a time: a new Init ends the wait of the one before.
  if (initGame_) StopCoroutine(initGame_);
  // Cleared before the coroutine starts, otherwise a Ready left from the previous play would end
  // the new wait at once.
  readySeen_ = false;
  initGame_ = StartCoroutine(IEInitGame());
}

void GameManager::GoToMain() {
  // Outside Main the state change is enough, because OnGameStateChanged answers it with the garage
  // sequence; starting the coroutine here too would run it twice.
  if (GameStateManager::CurrentState() != GameState::Main) {
    GameStateManager::Main(false);
  } else {
    StartCoroutine(IEGoToMain());
  }
}

void GameManager::RestartGame() { StartCoroutine(SceneHelper::DOLoadScene(currentPlayScene, nullptr)); }

void GameManager::NextLevel() {
  ::GameConfig* config = DataManager::GameConfig();
  ::StageDatas* stages = DataManager::StageDatas();
  if (!config || !stages || config->gameFlowMode() != GameFlowMode::Quick) return;
  if (StageLevel* current = stages->currentLevel()) stages->set_currentLevel(stages->GetNextLevel(*current, GameMode::All));
}

void GameManager::RaceClick() {
  GarageScreens* garage = Wiring<GarageScreens>::Get();
  // A car at 0.25 of its health gets the repair screen first, and Init is handed over as a
  // callback instead of being set here; one at 0.5 goes on.
  if (garage && garage->CurrentCarHPPercent() <= kRepairThreshold) {
    garage->ShowRepair([] { GameStateManager::Init(); });
    return;
  }
  if (garage) garage->HideScreens();
  const ::GameConfig* config = DataManager::GameConfig();
  if (config && config->gameFlowMode() == GameFlowMode::StageList) {
    if (garage) garage->ShowStageLevel();
  } else {
    GameStateManager::Init();
  }
}

void GameManager::StartSlowmotion(Action onDone) {
  if (GameManager* self = instance()) self->SetStartSlowmotion(std::move(onDone));
}

void GameManager::StopSlowmotion(Action onDone) {
  if (GameManager* self = instance()) self->SetStopSlowmotion(std::move(onDone));
}

void GameManager::SetTimeScale(float value, float duration, Action onDone) {
  engine::Tweens::Kill(kSlowmotionId, false);
  engine::TimeScaleRequest& slow = statics().slowmotion;
  // A request still held is reused, so a stop that cuts into a start eases up from the scale
  // reached so far. After a start the request rests at 0.1 and stays held; it is released by an
  // ease that ends at 1 or more.
  if (!slow.held()) slow = engine::TimeScaleOwner::Slow(kSlowmotionId, 1.0f);
  engine::DOTimeScale(slow, value, duration)
      .SetId(kSlowmotionId)
      .OnComplete([onDone = std::move(onDone)] {
        // Back at full speed, the slow motion lets go of the time scale.
        if (statics().slowmotion.scale() >= 1.0f) statics().slowmotion.Release();
        if (onDone) onDone();
      });
}

const std::string& GameManager::NextPlayScene() {
  // With two scenes the indexes 0, 1, 2 pick the first, the second and the first again. The list
  // must not be empty, as the remainder by zero is undefined; Awake turns an empty list away
  // before it subscribes.
  currentPlayScene = playScenes[playSceneIndex % playScenes.size()];
  ++playSceneIndex;
  return currentPlayScene;
}

engine::Routine GameManager::IEGoToMain() {
  LoadingOverlay::Show("", kOverlayAutoHideSeconds);
  GameStateManager::Main(false);
  co_await engine::WaitForSeconds{0.25f};

  const SwapResult swap;
  co_await SceneHelper::DOLoadScene(idleScene, swap.Record());
  if (!*swap.succeeded) {
    engine::Debug::LogWarning("GameManager: the garage scene '" + idleScene + "' did not load; trying once more");
    // The retry starts once no swap is under way, and writes its result over the first one in the
    // same flag.
    co_await engine::WaitWhile{[] { return SceneHelper::IsSwapping(); }};
    co_await SceneHelper::DOLoadScene(idleScene, swap.Record());
  }
  if (!*swap.succeeded) {
    engine::Debug::LogError("GameManager: the garage scene '" + idleScene + "' did not load; back to the first scene");
    engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single);
    co_return;
  }

  MusicManager::ScaleVolume(1.0f, kMusicFadeSeconds);
  co_await engine::WaitForSeconds{0.5f};
  while (SplashIsShowing()) co_await engine::NextFrame{};
  LoadingOverlay::Hide();
  co_await engine::WaitForSeconds{0.5f};

  GarageScreens* garage = Wiring<GarageScreens>::Get();
  if (garage && !garage->FirstVehicleChosen()) garage->ShowFirstVehicleChoice([] { GameStateManager::Init(); });
}

engine::Routine GameManager::IEInitGame() {
  LoadingOverlay::Show("", kOverlayAutoHideSeconds);
  co_await SceneHelper::DOLoadScene(NextPlayScene(), [](bool success) {
    GameManager* self = instance();
    // The manager is looked up when the result arrives, not captured. On failure GoToMain sets the
    // Main state, which the wait loop below takes as its signal to stop.
    if (!success && self) self->GoToMain();
  });

  MusicManager::ScaleVolume(kMusicDuringPlay, kMusicFadeSeconds);
  co_await engine::WaitForSeconds{0.5f};
  while (SplashIsShowing()) co_await engine::NextFrame{};

  // The play scene's controller sets Ready; Main means the app went back to the garage meanwhile.
  for (float waited = 0.0f;; waited += 0.25f) {
    const GameState state = GameStateManager::CurrentState();
    // The flag catches a Ready that came and went during the waits above or between two polls,
    // when the current state has already moved on to Play.
    const bool goOn = readySeen_ || state == GameState::Ready || state == GameState::Main;
    co_await engine::WaitForSeconds{0.25f};
    if (goOn) break;
    // The counter reaches 20 on the 81st pass (80 steps of 0.25 s), and that pass has waited too,
    // so the sequence gives up after about 20.25 s.
    if (waited >= kReadyWaitSeconds) {
      engine::Debug::LogWarning("GameManager: the play scene '" + currentPlayScene + "' did not get ready; back to the garage");
      // Hidden before GoToMain, whose garage sequence shows the overlay again; the other way round
      // this call could take that one down.
      LoadingOverlay::Hide();
      GoToMain();
      co_return;
    }
  }
  ShowStartInterstitial();
  LoadingOverlay::Hide();
}

void GameManager::ShowStartInterstitial() {
  AppFlowAds* ads = Wiring<AppFlowAds>::Get();
  if (!ads) return;
  ::StageDatas* stages = DataManager::StageDatas();
  const StageLevel* level = stages ? stages->currentLevel() : nullptr;
  // Without a current level the item is named after the Free mode.
  const std::string item = "start_" + ToString(level ? level->mode : GameMode::Free);
  const ::GameConfig* config = DataManager::GameConfig();
  ads->ShowInterstitial(
      [] {
        CurrencyManager::AddSoft(DataManager::SoftCurrencyByReward(), "level_start_force_ad", nullptr, nullptr, true);
      },
      gameObject()->name(), item, config ? config->adInterOnStart() : true);
}
