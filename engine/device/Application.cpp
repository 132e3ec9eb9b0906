/*
 * Keeps the application's settings in one file-level state that getters read, setters overwrite
 * and Reset replaces whole. The data folder is worked out again on each request, so a change to
 * SetDataDir or the environment takes effect at the next call. Pause, focus and quit are passed to
 * the current runtime instead of being stored here.
 */
#include "engine/device/Application.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

namespace {
namespace fs = std::filesystem;

struct ApplicationState {
  std::string identifier = "com.tarmac.game";
  std::string version = "1.0.0";
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  int targetFrameRate = -1;
  std::string dataDir;  // from SetDataDir; empty: the environment decides
  std::vector<std::string> openedURLs;
};

ApplicationState state;

// An unset variable reads as empty, so callers treat unset and empty alike.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// Falls back to the user's entry in the password database when HOME is unset or empty, and to the
// working folder when that gives nothing.
std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return fs::current_path().string();
}

std::string ResolveDataDir() {
  if (!state.dataDir.empty()) return state.dataDir;
  // A relative value is resolved against the working folder at each call, so it moves if the
  // process changes folder.
  if (std::string dir = Env("TARMAC_DATA_DIR"); !dir.empty()) return fs::absolute(dir).string();
  // XDG base directories ignore relative values.
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute())
    return (fs::path(xdg) / "tarmac").string();
  return (fs::path(HomeFolder()) / ".local" / "share" / "tarmac").string();
}
}  // namespace

std::string_view PlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::Android: return "Android";
  }
  // Reached only by a value outside the enum. Leaving out a default case lets compilers warn when
  // a new enumerator has no name.
  return "Unknown";
}

// Returns a reference into the shared state, so a later set or Reset changes what a kept reference
// shows; copy it to keep the old value.
const std::string& Application::identifier() { return state.identifier; }
void Application::set_identifier(std::string id) { state.identifier = std::move(id); }
const std::string& Application::version() { return state.version; }
void Application::set_version(std::string version) { state.version = std::move(version); }
RuntimePlatform Application::platform() { return state.platform; }
void Application::set_platform(RuntimePlatform platform) { state.platform = platform; }
NetworkReachability Application::internetReachability() { return state.reachability; }
void Application::set_internetReachability(NetworkReachability r) { state.reachability = r; }
int Application::targetFrameRate() { return state.targetFrameRate; }
void Application::set_targetFrameRate(int framesPerSecond) { state.targetFrameRate = framesPerSecond; }

std::string Application::persistentDataPath() {
  const std::string folder = ResolveDataDir();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    // This call overwrites whatever is_directory left in `ec`, so the check below sees only a
    // failure to create. The path is returned even then, and callers must expect that opening
    // files in it can fail.
    fs::create_directories(folder, ec);
    if (ec) Debug::LogError("Cannot create the data folder " + folder + ": " + ec.message());
  }
  return folder;
}

void Application::SetDataDir(const std::string& folder) {
  // Fixes the folder at this call: "saves/../data" given in /work is stored as "/work/data". Empty
  // stays empty, as that is the mark for using the environment.
  state.dataDir = folder.empty() ? std::string() : fs::absolute(folder).lexically_normal().string();
}

// With no runtime the application counts as not paused and, below, as focused.
bool Application::isPaused() { return Runtime::HasCurrent() && Runtime::Current().isPaused(); }
bool Application::isFocused() { return !Runtime::HasCurrent() || Runtime::Current().isFocused(); }
void Application::Quit() { Runtime::Current().Quit(); }

void Application::OpenURL(const std::string& url) {
  state.openedURLs.push_back(url);
  Debug::Log("Application.OpenURL: " + url);
}

const std::vector<std::string>& Application::openedURLs() { return state.openedURLs; }

// Also drops the chosen data folder and the list of opened links.
void Application::Reset() { state = ApplicationState{}; }

}  // namespace engine
