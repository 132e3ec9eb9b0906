/*
 * Checks how cameras are found, how they convert between world, viewport and screen points, and
 * what rendering into a texture does. The conversions depend on the size set in DisplaySize, so
 * those tests set it first. Screen points carry the distance from the camera in z, which is what
 * lets a point be converted back.
 */
#include "engine/render/Camera.hpp"

#include <gtest/gtest.h>

#include "engine/render/DisplaySize.hpp"
#include "engine/render/Light.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Camera;
using engine::Vector3;

class CameraTest : public EngineTest {
 protected:
  Camera* Make(const char* name, const char* tag = "Untagged") {
    auto* go = engine::GameObject::Create(name);
    go->set_tag(tag);
    return go->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  // Created first but untagged, so it must not be chosen as the main camera.
  Camera* minimap = Make("Minimap");
  Camera* first = Make("Main", "MainCamera");
  Camera* second = Make("Other", "MainCamera");
  EXPECT_EQ(Camera::main(), first);
  first->set_enabled(false);
  EXPECT_EQ(Camera::main(), second);
  // Deactivating the object takes a camera out just as disabling the component does, so the list
  // below holds the minimap alone.
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{minimap});
  engine::DestroyImmediate(minimap->gameObject());
  EXPECT_EQ(Camera::allCamerasCount(), 0);
}

TEST_F(CameraTest, OrthographicPointsMapToThePixelsOfTheScreen) {
  engine::DisplaySize::Set(1080, 1920);
  Camera* cam = Make("Cam");
  cam->orthographic = true;
  cam->orthographicSize = 5.0f;
  // Half height 5, half width 5 x 1080/1920.
  EXPECT_EQ(cam->WorldToScreenPoint({0, 5, 10}), Vector3(540, 1920, 10));
  EXPECT_EQ(cam->WorldToScreenPoint({-2.8125f, -5, 3}), Vector3(0, 0, 3));
  // The right edge at half height goes back to x = 5 x 1080/1920 = 2.8125 and y = 0, with the
  // depth of 7 kept.
  EXPECT_EQ(cam->ScreenToWorldPoint({1080, 960, 7}), Vector3(2.8125f, 0, 7));
}

TEST_F(CameraTest, PerspectivePointsRoundTripThroughAMovedAndTurnedCamera) {
  engine::DisplaySize::Set(1920, 1080);
  Camera* cam = Make("Cam");
  cam->fieldOfView = 90.0f;
  // With a 90 degree field of view the half height equals the depth, so y = 10 at depth 10 lies on
  // the top edge, pixel 1080.
  EXPECT_EQ(cam->WorldToScreenPoint({0, 10, 10}), Vector3(960, 1080, 10));
  cam->transform()->SetPositionAndRotation({3, 4, 5}, engine::Quaternion::Euler(10, 30, 0));
  const Vector3 world{7, 2, 30};
  const Vector3 screen = cam->WorldToScreenPoint(world);
  EXPECT_EQ(cam->ScreenToWorldPoint(screen), world);
  EXPECT_EQ(cam->ViewportToScreenPoint(cam->WorldToViewportPoint(world)), screen);
}

TEST_F(CameraTest, ATargetTextureSetsThePixelSizeAndRenderingClearsIt) {
  Camera* cam = Make("Shot");
  cam->rect = {0, 0, 0.5f, 1};
  // Half of a display 1080 pixels wide. Once a target texture is set, the size comes from the
  // texture instead.
  EXPECT_EQ(cam->pixelWidth(), 540);
  engine::RenderTexture target(256, 128, 24);
  cam->set_targetTexture(&target);
  cam->rect = {0, 0, 1, 1};
  EXPECT_EQ(cam->pixelWidth(), 256);
  EXPECT_EQ(cam->pixelHeight(), 128);
  cam->backgroundColor = engine::Color::red();
  // The scene holds nothing to draw, so each pixel keeps the background colour.
  cam->Render();
  EXPECT_TRUE(target.IsCreated());
  EXPECT_EQ(target.PixelAt(10, 10), engine::Color32(255, 0, 0, 255));
  EXPECT_EQ(cam->renderCount(), 1);
}

TEST_F(CameraTest, LightsKeepTheirSettings) {
  auto* light = engine::GameObject::Create("Siren")->AddComponent<engine::Light>();
  light->intensity = 3.5f;
  light->color = engine::Color::blue();
  // Disabling the light must leave its stored intensity as it was.
  light->set_enabled(false);
  EXPECT_FLOAT_EQ(light->intensity, 3.5f);
  EXPECT_FALSE(light->isActiveAndEnabled());
}

}  // namespace
}  // namespace tarmac::test
