#pragma once
// Where the advertising layer finds the player's data: the data hub's live configuration and profile
// and whether the build is in store review (DataManager). This is the one place in ads/ that reaches
// the hub. While the hub holds no data there is no configuration and no profile, and the facade works
// on its own fallback configuration and profile. A runtime may install a replacement source in the
// hub's place (the tests' stand-in hub); it goes with the runtime.
#include <functional>

class GameConfig;
class UserData;

class AdsDataSource {
 public:
  struct Sources {
    std::function<GameConfig*()> gameConfig;
    std::function<UserData*()> userData;
    std::function<bool()> inReview;
  };
  // Replaces the hub for the running runtime; an empty source goes back to the hub.
  static void Install(Sources sources);

  // None while the hub holds none.
  static GameConfig* HubGameConfig();
  static UserData* HubUserData();
  // True when the hub's configuration marks this build as one in store review; false without one.
  static bool InReview();
};
