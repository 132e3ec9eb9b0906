/*
 * Connects the click and the data hub's load event in Awake, writes the text in Start and rewrites
 * it after each load. The click count is kept by DebugMode, not by the label.
 */
#include "services/VersionInfo.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/device/Application.hpp"
#include "services/DataHubLink.hpp"
#include "services/DebugMode.hpp"

void VersionInfo::Awake() {
  if (!version) version = GetComponent<engine::ui::TextBase>();
  if (!button) button = GetComponent<engine::ui::Button>();
  if (button) button->onClick.Bind(this, &VersionInfo::OnClick);
  // There may be no event to join; the text then comes from Start alone.
  if (engine::Event<>* loaded = DataHubLink::OnLoaded()) loaded->Add(this, &VersionInfo::Refresh);
}

void VersionInfo::Start() { Refresh(); }

void VersionInfo::OnDestroy() {
  if (engine::Event<>* loaded = DataHubLink::OnLoaded()) loaded->Remove(this, &VersionInfo::Refresh);
}

void VersionInfo::set_text(const std::string& text) {
  if (version) version->set_text(text);
}

void VersionInfo::OnClick() {
  DebugMode::SetCount(DebugMode::Count() + 1);
  // Reads the count back, so the log shows what DebugMode holds after the set.
  engine::Debug::Log("VersionInfo " + std::to_string(DebugMode::Count()) + " click");
}

void VersionInfo::Refresh() {
  set_text("VERSION " + engine::Application::version() + " [" + std::to_string(DataHubLink::BundleVersion()) + "]");
}
