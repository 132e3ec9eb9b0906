#pragma once
// The in-app update panel: it asks the store's in-app update service (sdk::AppUpdateManager)
// whether a newer version is available and, when the player taps update (or the update is forced),
// runs the store's immediate update with a progress line on the panel. The start-up runs
// CheckForUpdate once and, for an available update, DOShow with the forced flag, and waits for it;
// a forced panel has no later button and stays until an update succeeds or a new check finds none.
// Off Android there is no store flow: the check answers false.
//
// Nothing here can hold the start-up for ever: every store answer is awaited for a bounded time of
// real time (a store that stays silent counts as the error "TimeOut"), every pause counts real time
// so a time scale of 0 does not stop it, the update button stops only the panel's own check and
// update routines (never a caller's wait on DOShow), and DOShow also ends when the panel goes away.
//
// One component kept across scene loads (a second one destroys its own object), on the panel's root
// object; `content` is the visible panel below it. Every log line starts with TAG; every event goes
// through the analytics gateway.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextBase.hpp"
#include "sdk/AppUpdateManager.hpp"

class InAppUpdate : public engine::MonoBehaviour {
 public:
  // Gets nothing on success, else "not_available", "later" or an error name.
  using ErrorCallback = std::function<void(const std::optional<std::string>&)>;

  static constexpr const char* TAG = "IN_APP_UPDATE ";
  // The longest wait for the store's update information or for the completion of an update.
  static constexpr float kStoreAnswerTimeOutSeconds = 10.0f;
  // A download whose status and progress stay the same this long has stalled.
  static constexpr float kDownloadStallSeconds = 30.0f;
  // The error name of a store answer that did not come in time.
  static constexpr const char* kTimeOut = "TimeOut";

  static InAppUpdate* instance();

  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::ui::Button> updateButton;
  engine::Ref<engine::ui::Button> laterButton;
  engine::Ref<engine::ui::TextBase> updateStatus;
  ErrorCallback OnUpdateError;

  // Answers true only for an available update (the update button is then usable), after about 2 s.
  engine::Routine CheckForUpdate(std::function<void(bool)> callback);
  // Shows the panel (without the later button when forced) and ends once it is hidden or gone.
  engine::Routine DOShow(ErrorCallback onUpdateError, bool forceUpdate);
  // Runs the immediate update with the last check's information; the callback gets nothing on
  // success, else the error text.
  engine::Routine UpdateApp(ErrorCallback callback);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static engine::Routine RunCheck(engine::Ref<InAppUpdate> self, std::function<void(bool)> callback);
  static engine::Routine RunShow(engine::Ref<InAppUpdate> self, ErrorCallback onUpdateError, bool forceUpdate);
  static engine::Routine RunUpdate(engine::Ref<InAppUpdate> self, ErrorCallback callback);

  void OnUpdateClick();
  void OnLaterClick();
  void OnUpdateResult(const std::optional<std::string>& error);
  void SetStatus(const std::string& text);
  void SetButtonsInteractable(bool on);
  void Hide();

  std::unique_ptr<sdk::AppUpdateManager> appUpdateManager_;
  std::optional<sdk::AppUpdateInfo> appUpdateInfo_;
  // The routines the update button started; only these are stopped when it is tapped again.
  engine::Coroutine checkRoutine_;
  engine::Coroutine updateRoutine_;
};
