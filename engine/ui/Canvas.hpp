#pragma once
// The root of a widget tree. A root canvas in a screen-space mode covers the screen: its rect is the
// screen size over its scale factor and it sits with its centre at the screen's centre, so widget
// world positions are screen pixels (origin lower-left). World-space canvases keep their own
// transform and are not hit by screen positions. Draw order: canvases by sorting order (ties by
// creation), widgets by hierarchy order within one; the last drawn is on top.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
 public:
  Canvas();

  // The nearest enabled canvas at or above `go` (none when the object is not under a canvas).
  static Canvas* Of(const GameObject* go);
  // Fits every root screen-space canvas to the screen and rebuilds the layouts that changed.
  static void ForceUpdateCanvases();

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  RectTransform* rectTransform() const;

  Camera* worldCamera() const { return worldCamera_.get(); }
  void set_worldCamera(Camera* c) { worldCamera_ = Ref<Camera>(c); }

  // Fits this canvas to the screen when it is a root screen-space canvas (its scaler first); also
  // done when it is enabled and at the start of every frame.
  void FitToScreen();
  void OnEnable() override { FitToScreen(); }

  // The sorting order that decides this canvas's place among root canvases.
  int EffectiveSortingOrder();

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;
  float planeDistance = 100.0f;
  float scaleFactor = 1.0f;
  float referencePixelsPerUnit = 100.0f;

 private:
  Ref<Camera> worldCamera_;
};

}  // namespace engine::ui
