#pragma once
// A line through a list of points with a width curve and a colour gradient along it.
#include <span>
#include <vector>

#include "engine/render/AnimationCurve.hpp"
#include "engine/render/Gradient.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class LineRenderer : public Renderer {
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Growing keeps the existing points and adds points at the origin.
  void set_positionCount(int count);
  // Out-of-range indices log an error and change nothing (read as the origin).
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  // Replaces every point; the count becomes the span's size.
  void SetPositions(std::span<const Vector3> positions);
  // Copies up to out.size() points; returns how many.
  int GetPositions(std::span<Vector3> out) const;

  // Width along the line (0 at the start, 1 at the end) times the multiplier.
  float startWidth() const { return widthCurve.Evaluate(0.0f) * widthMultiplier; }
  float endWidth() const { return widthCurve.Evaluate(1.0f) * widthMultiplier; }
  void set_startWidth(float w);
  void set_endWidth(float w);

  Color startColor() const { return colorGradient.Evaluate(0.0f); }
  Color endColor() const { return colorGradient.Evaluate(1.0f); }
  void set_startColor(Color c) { SetColors(c, endColor()); }
  void set_endColor(Color c) { SetColors(startColor(), c); }

  AnimationCurve widthCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  float widthMultiplier = 1.0f;
  Gradient colorGradient;
  bool useWorldSpace = true;
  bool loop = false;

 private:
  void SetColors(Color start, Color end);
  void SetWidths(float start, float end);

  std::vector<Vector3> positions_;
};

}  // namespace engine
