/*
 * Checks the settable facts about the device that a game reads through static calls: the data
 * folder, application state, screen, memory and quality level. The folder tests set environment
 * variables through a guard that restores them, then ask for the path and compare it with a folder
 * under a temporary root. The other tests set a value through the same static interface that reads
 * it back, and look at how it is kept in range, reset or passed on from the runtime. These values
 * are shared by the whole process, so a test sets what it depends on before it checks the result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "engine/device/Application.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/device/QualitySettings.hpp"
#include "engine/device/Screen.hpp"
#include "engine/device/SystemInfo.hpp"
#include "tests/support/EngineFixture.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Application;

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
 public:
  // A variable that was not set before is removed again and not left empty, as the two can mean
  // different things to the code that reads it.
  ~ScopedEnv() {
    for (auto& [name, value] : saved_) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }
  void Set(const std::string& name, const std::optional<std::string>& value) {
    // Only the first Set of a name saves the old value. A second one would otherwise save the
    // test's own value and restore that.
    if (!saved_.contains(name)) {
      const char* old = std::getenv(name.c_str());
      // Copied into a string at once, because the pointer from getenv may become invalid when the
      // variable is changed below.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// Every value below is a folder under the test's temporary folder, except "relative".
struct DataDirCase {
  const char* name;
  const char* option;  // SetDataDir, as --data-dir gives it
  // In this and the other settings nullptr leaves the value unset, while an empty string sets it
  // to nothing; the rows tell the two apart.
  const char* tarmacDataDir;
  const char* xdgDataHome;
  const char* expected;  // under the temporary folder
};
void PrintTo(const DataDirCase& row, std::ostream* out) { *out << row.name; }


class DataFolderTest : public tarmac::test::EngineTest, public ::testing::WithParamInterface<DataDirCase> {
 protected:
  // Turns a row's short name into a full path. Null, the empty string and "relative" are passed
  // through as they are, because they are the cases where no absolute path is given.
  std::optional<std::string> Under(const char* value) const {
    if (!value) return std::nullopt;
    const std::string text = value;
    if (text.empty() || text == "relative") return text;
    return (temp.path() / text).string();
  }
  tarmac::test::TempDir temp;
  // Declared after the temporary folder and so destroyed before it: the variables have their old
  // values back by the time the folder object goes.
  ScopedEnv env;
};

TEST_P(DataFolderTest, ResolvesInOrderAndCreatesTheFolder) {
  const DataDirCase& c = GetParam();
  // Set for each row, so that falling back to the home folder also lands inside the temporary root
  // and not in the real home.
  env.Set("HOME", (temp.path() / "home").string());
  env.Set("TARMAC_DATA_DIR", Under(c.tarmacDataDir));
  env.Set("XDG_DATA_HOME", Under(c.xdgDataHome));
  // The fixture points the folder at a temporary one; each row decides afresh.
  Application::SetDataDir(c.option ? *Under(c.option) : std::string());

  const fs::path expected = temp.path() / c.expected;
  EXPECT_EQ(Application::persistentDataPath(), expected.string());
  // The nested cases need missing parents made as well: for "home/.local/share/tarmac" none of the
  // levels is created by the test.
  EXPECT_TRUE(fs::is_directory(expected));
}

// The option comes before TARMAC_DATA_DIR, then XDG_DATA_HOME, then the home folder. The first two
// are used exactly as given, while the last two are shared places and get a "tarmac" folder of
// their own. Empty values count as unset, and a relative XDG path is passed over.
INSTANTIATE_TEST_SUITE_P(
    Application, DataFolderTest,
    ::testing::Values(DataDirCase{"OptionFirst", "option", "env", "xdg", "option"},
                      DataDirCase{"EnvironmentVariable", nullptr, "env", "xdg", "env"},
                      DataDirCase{"XdgDataHome", nullptr, nullptr, "xdg", "xdg/tarmac"},
                      DataDirCase{"HomeWithoutXdg", nullptr, nullptr, nullptr, "home/.local/share/tarmac"},
                      DataDirCase{"EmptyVariablesIgnored", nullptr, "", "", "home/.local/share/tarmac"},
                      DataDirCase{"RelativeXdgIgnored", nullptr, nullptr, "relative", "home/.local/share/tarmac"},
                      DataDirCase{"EmptyOptionFallsBack", "", "env", nullptr, "env"}),
    [](const auto& row) { return std::string(row.param.name); });

class DeviceFactsTest : public tarmac::test::EngineTest {};

TEST_F(DeviceFactsTest, ResetRestoresEveryDefault) {
  // Each of these calls moves a value away from its default, so a Reset that left one out would
  // fail below. The application version and graphics memory are not changed here and are only
  // compared with their defaults.
  Application::set_identifier("com.other.game");
  Application::set_platform(engine::RuntimePlatform::Android);
  Application::set_internetReachability(engine::NetworkReachability::NotReachable);
  Application::set_targetFrameRate(30);
  Application::OpenURL("https://example.invalid/privacy");
  engine::SystemInfo::set_systemMemorySize(1024);
  engine::SystemInfo::set_deviceUniqueIdentifier("abc");
  engine::Screen::SetResolution(640, 480);
  engine::Screen::set_safeArea(engine::Rect(0, 10, 640, 460));
  engine::QualitySettings::SetQualityLevel(3);

  engine::DeviceFacts::Reset();

  EXPECT_EQ(Application::identifier(), "com.tarmac.game");
  EXPECT_EQ(Application::version(), "1.0.0");
  EXPECT_EQ(Application::platform(), engine::RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(Application::internetReachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_TRUE(Application::openedURLs().empty());
  EXPECT_EQ(engine::SystemInfo::systemMemorySize(), 4096);
  EXPECT_EQ(engine::SystemInfo::graphicsMemorySize(), 2048);
  EXPECT_EQ(engine::SystemInfo::deviceUniqueIdentifier(), "00000000000000000000000000000000");
  EXPECT_EQ(engine::Screen::width(), 1080);
  EXPECT_EQ(engine::Screen::height(), 2340);
  EXPECT_EQ(engine::Screen::safeArea(), engine::Rect(0, 0, 1080, 2340));
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
}

TEST_F(DeviceFactsTest, OpenURLIsRecordedAndLogged) {
  Application::OpenURL("https://example.invalid/a");
  Application::OpenURL("https://example.invalid/b");
  EXPECT_EQ(Application::openedURLs(), (std::vector<std::string>{"https://example.invalid/a", "https://example.invalid/b"}));
  EXPECT_TRUE(log->Contains("Application.OpenURL: https://example.invalid/a"));
}

TEST_F(DeviceFactsTest, PauseFocusAndQuitFollowTheRuntime) {
  EXPECT_FALSE(Application::isPaused());
  EXPECT_TRUE(Application::isFocused());
  runtime->SetApplicationPaused(true);
  runtime->SetApplicationFocus(false);
  EXPECT_TRUE(Application::isPaused());
  EXPECT_FALSE(Application::isFocused());
  // Quit returns to its caller and only leaves a request on the runtime, which is still there to
  // be asked about it.
  Application::Quit();
  EXPECT_TRUE(runtime->quitRequested());
}

TEST_F(DeviceFactsTest, SafeAreaIsTheWholeScreenUntilSet) {
  // With no area set, the safe area follows the resolution and is not fixed at the size the screen
  // had at first.
  engine::Screen::SetResolution(720, 1280);
  EXPECT_EQ(engine::Screen::safeArea(), engine::Rect(0, 0, 720, 1280));
}

// A 720 x 1280 screen with a notch band at the top, then a new resolution.
struct SafeAreaCase {
  const char* name;
  int width, height;
  engine::Rect area;
};
void PrintTo(const SafeAreaCase& c, std::ostream* os) { *os << c.name; }

class SafeAreaResize : public DeviceFactsTest, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(SafeAreaResize, TheSafeAreaStaysOnTheScreen) {
  engine::Screen::SetResolution(720, 1280);
  // Covers y from 40 to 1240, which leaves 40 pixels free at either end of the 1280 high screen.
  engine::Screen::set_safeArea(engine::Rect(0, 40, 720, 1200));
  engine::Screen::SetResolution(GetParam().width, GetParam().height);
  EXPECT_EQ(engine::Screen::safeArea(), GetParam().area);
}

// The area is cut to the new screen but never stretched to it. At height 1000 it keeps 1000 - 40 =
// 960, and at 720 it keeps 680 while its width of 720 still fits into 1280. A screen 30 high ends
// before the area starts at 40, and an empty result is replaced by the whole screen.
INSTANTIATE_TEST_SUITE_P(Resolutions, SafeAreaResize,
                         ::testing::Values(SafeAreaCase{"LargerKeepsIt", 1440, 2560, engine::Rect(0, 40, 720, 1200)},
                                           SafeAreaCase{"ShorterCutsTheTop", 720, 1000, engine::Rect(0, 40, 720, 960)},
                                           SafeAreaCase{"LandscapeCutsBoth", 1280, 720, engine::Rect(0, 40, 720, 680)},
                                           SafeAreaCase{"NothingLeftIsTheWholeScreen", 640, 30, engine::Rect(0, 0, 640, 30)}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(DeviceFactsTest, ASafeAreaSetBeyondTheScreenIsCutToIt) {
  engine::Screen::SetResolution(720, 1280);
  // Runs over on three sides. Across, -10 to 790 is cut to 0 to 720; along y, 40 to 1340 is cut to
  // end at 1280, which leaves a height of 1240.
  engine::Screen::set_safeArea(engine::Rect(-10, 40, 800, 1300));
  EXPECT_EQ(engine::Screen::safeArea(), engine::Rect(0, 40, 720, 1240));
}

TEST_F(DeviceFactsTest, QualityLevelStaysWithinTheNames) {
  using engine::QualitySettings;
  EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Normal", "High", "Ultra"}));
  // Out-of-range levels go to the nearest valid index: with four names 7 becomes 3, and -2 becomes
  // 0.
  QualitySettings::SetQualityLevel(7);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
  QualitySettings::SetQualityLevel(-2, false);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  QualitySettings::SetQualityLevel(3);
  // Shortening the list pulls the current level down with it, from 3 to 1, so that it still points
  // at a name.
  QualitySettings::set_names({"Fast", "Fancy"});
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  // The list never becomes empty: one name remains, which keeps level 0 valid.
  QualitySettings::set_names({});
  EXPECT_EQ(QualitySettings::names().size(), 1u);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

}  // namespace
