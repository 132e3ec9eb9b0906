#pragma once
// The difficulty table of the race opponents: from the player's level point it hands out, per
// opponent, a tier (HIGH, MEDIUM, LOW) with a booster rate and a stat scale that the racing manager
// applies to the opponent's car. One instance, kept across scene loads; its tier thresholds are
// designer data, checked when it starts and before each use.
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/render/AnimationCurve.hpp"

enum class AILevelType { LOW = 0, MEDIUM = 1, HIGH = 2 };

struct AILevelData {
  float boosterRate = 0.0f;
  float scaleValue = 1.0f;
  float pointRate = 0.0f;   // level point at which the tier starts
  float pointExtra = 0.0f;  // added to the level point when the tier's values are computed
  AILevelType type = AILevelType::LOW;
};

class AIGameLevel : public engine::MonoBehaviour {
 public:
  engine::AnimationCurve realTimeCurve;
  float _scaleUp = 0.15f;
  float _scaleDown = 1.0f;
  float _levelPointMin = 0.0f;
  float _levelPointMax = 1.5f;
  AILevelData levelHigh{0.0f, 1.0f, 0.8f, 0.0f, AILevelType::HIGH};
  AILevelData levelMedium{0.0f, 1.0f, 0.5f, 0.0f, AILevelType::MEDIUM};
  AILevelData levelLow{0.0f, 1.0f, 0.2f, 0.0f, AILevelType::LOW};

  static AIGameLevel* instance();

  // The tiers of `take` opponents: at most two HIGH first (one below twice the HIGH threshold),
  // then MEDIUM up to half the count, then LOW. Empty without an instance.
  static std::vector<AILevelData> GetAIList(float playerLevelPoint, int take);
  static float GetBosterRate(float playerLevelPoint);
  static float GetScaleValue(float playerLevelPoint);
  // HIGH, MEDIUM and LOW thresholds, in that order; needs more than two rates.
  static void SetAILevel(const std::vector<float>& pointRates);
  static float GetScaleValueRealTime(float process, float minValue, float maxValue);

  static float scaleUp();
  static void set_scaleUp(float v);
  static float scaleDown();
  static void set_scaleDown(float v);
  static float levelPointMin();
  static void set_levelPointMin(float v);
  static float levelPointMax();
  static void set_levelPointMax(float v);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The HIGH threshold divides the level point: one of 0 or less is refused.
  void CheckHighRate();
};
