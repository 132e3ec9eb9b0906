#pragma once
// The app flow: turns the app-wide game state into scene swaps beside the main scene (SceneHelper).
// Main brings in the garage scene (the garage sequence), Init the next play scene in turn (the play
// sequence). Around the swaps it shows the loading overlay, ducks the music to 65 % for play and
// restores it, waits for the start-up splash, offers the first-vehicle choice and asks for an
// interstitial at the start of every play. It also sets the target frame rate by graphics tier, eases
// the time scale for slow motion ("Slowmotion") and serves the garage's Race button.
//
// One component per run, in the main scene, kept across scene loads. It is created with the garage
// scene's name and at least one play scene; with none it refuses to run (logged). Without a loaded
// configuration (the app was opened in another scene than the first) it sends the app back to the
// first scene.
//
// Failures: a garage swap that fails is retried once, then the app goes back to the first scene. A
// play swap that fails sends the app to the garage. The wait for the play scene to get Ready gives
// up after kReadyWaitSeconds and returns to the garage; a new Init ends the previous play sequence.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Routine.hpp"
#include "framework/GameState.hpp"
#include "framework/GameStateData.hpp"
#include "services/Quality.hpp"

class GameManager : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;

  static constexpr const char* kSlowmotionId = "Slowmotion";
  static constexpr float kMusicDuringPlay = 0.65f;
  static constexpr float kMusicFadeSeconds = 1.5f;
  static constexpr float kOverlayAutoHideSeconds = 5.0f;
  // At or below this hit-point fraction the Race button first offers the repair.
  static constexpr float kRepairThreshold = 0.3f;
  // Game time the play sequence waits for the new play scene to get Ready.
  static constexpr float kReadyWaitSeconds = 20.0f;

  GameManager(std::string idleScene, std::vector<std::string> playScenes);

  std::string idleScene;                // the garage scene
  std::vector<std::string> playScenes;  // used in turn
  std::string currentPlayScene;         // the one chosen last; empty until the first Init
  std::uint64_t playSceneIndex = 0;     // play scenes chosen so far; never wraps in a run

  static GameManager* instance();

  // 30 × tier + 30 for Normal to Ultra; 45 for Low, Unknown and anything else.
  static int TargetFrameRate(::Quality quality);

  void InitGame(const GameStateData& data);
  // Asks for the garage: through the Main state, or at once when Main is current.
  void GoToMain();
  // Swaps the current play scene in again.
  void RestartGame();
  // Quick flow mode only: the next level of any mode becomes the current level.
  static void NextLevel();
  void RaceClick();

  // Slow motion to 0.1 over 0.25 s, and back to 1 over 1.5 s; nothing (and no `onDone`) without an
  // instance.
  static void StartSlowmotion(Action onDone);
  static void StopSlowmotion(Action onDone);
  void SetStartSlowmotion(Action onDone) { SetTimeScale(0.1f, 0.25f, std::move(onDone)); }
  void SetStopSlowmotion(Action onDone) { SetTimeScale(1.0f, 1.5f, std::move(onDone)); }
  // Eases the time scale from where it stands; a running ease is dropped without its `onDone`.
  void SetTimeScale(float value, float duration, Action onDone);

  // For designers to bind; they do nothing.
  void GameComple(const GameStateData&) {}
  void GameOver(const GameStateData&) {}
  void ReviceCheckPoint() {}
  void ReviceContinue() {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);
  void OnQualityChanged(::Quality quality);
  engine::Routine IEGoToMain();
  engine::Routine IEInitGame();
  // The scene that the next Init brings in.
  const std::string& NextPlayScene();
  void ShowStartInterstitial();

  bool running_ = false;     // set up as the instance
  bool readySeen_ = false;   // the play scene has been Ready since the play sequence began
  engine::Coroutine initGame_;
};
