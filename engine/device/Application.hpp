#pragma once
// Facts about the running application: its package identifier, version and platform, the persistent
// data folder, network reachability, the target frame rate, the pause and focus state, quitting and
// opening web links. Identifier, version, platform, reachability and frame rate are settings that the
// executable and tests change; DeviceFacts::Reset puts them back. Main thread only.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, IPhonePlayer, Android };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The platform's name as the engine prints it ("Android", "IPhonePlayer", ...).
std::string_view PlatformName(RuntimePlatform platform);

class Application {
 public:
  static const std::string& identifier();
  static void set_identifier(std::string id);
  static const std::string& version();
  static void set_version(std::string version);
  static RuntimePlatform platform();
  static void set_platform(RuntimePlatform platform);
  static NetworkReachability internetReachability();
  static void set_internetReachability(NetworkReachability reachability);
  // -1: the platform's default rate.
  static int targetFrameRate();
  static void set_targetFrameRate(int framesPerSecond);

  // The per-user folder for saves and settings, created when missing: the folder given by
  // SetDataDir (the --data-dir option), else $TARMAC_DATA_DIR, else $XDG_DATA_HOME/tarmac, else
  // ~/.local/share/tarmac. A relative SetDataDir folder is taken from the working folder of that call.
  static std::string persistentDataPath();
  // An empty folder goes back to the environment's choice.
  static void SetDataDir(const std::string& folder);

  // The running runtime's application state.
  static bool isPaused();
  static bool isFocused();
  static void Quit();

  // Opening a link: recorded (there is no browser) and logged.
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& openedURLs();

 private:
  friend class DeviceFacts;
  static void Reset();
};

}  // namespace engine
