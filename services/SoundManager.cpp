/*
 * Turns a name into a playing source: Play finds or loads the clip, PlayTemp looks for an idle
 * pooled source, and PlayClip builds a temporary one when the pool has none. Volume, clip cache
 * and event sit in per-runtime state, while the pool is a member of the component. Play does
 * nothing until Awake has registered the instance. Start applies the stored volume and then
 * connects the settings widgets to SetVolume.
 */
#include "services/SoundManager.hpp"

#include <map>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/resources/Resources.hpp"
#include "framework/GameSettings.hpp"

namespace {

struct State {
  float volume = 1.0f;
  SoundManager::VolumeChangedDelegate onVolumeChanged;
  std::map<std::string, engine::Ref<engine::AudioClip>> allSounds;  // the clip cache, by name
  engine::Ref<SoundManager> instance;
};

State& state() { return engine::PerRuntime<State>::Get(); }

engine::Transform* EffectParent() {
  SoundManager* self = SoundManager::instance();
  return self ? self->parrentTransform.get() : nullptr;
}

engine::AudioSource* CreateSoundObj(std::string name, engine::Transform* parent) {
  auto* source = engine::GameObject::Create(std::move(name), parent)->AddComponent<engine::AudioSource>();
  // A source built for the pool has no clip yet and must wait for PlayOnce.
  source->playOnAwake = false;
  return source;
}

void PlaceAt(engine::AudioSource* source, bool setPos, engine::Vector3 pos) {
  if (setPos) source->transform()->set_position(pos);
}

// Takes the effect volume at this moment; SetVolume does not revisit effects already playing.
// Looping must be off, or a pooled source would never become idle again.
void PlayOnce(engine::AudioSource* source, engine::AudioClip* clip) {
  source->set_clip(clip);
  source->loop = false;
  source->set_volume(state().volume);
  source->Play();
}

}  // namespace

SoundManager* SoundManager::instance() { return state().instance.get(); }
SoundManager::VolumeChangedDelegate& SoundManager::OnVolumeChanged() { return state().onVolumeChanged; }
std::string SoundManager::TAG() { return instance() ? "[SoundManager] " : ""; }

float SoundManager::Volume() { return engine::PerRuntime<State>::Peek().volume; }

void SoundManager::SetVolume(float volume) {
  State& s = state();
  // Start relies on this too: a stored volume equal to the one in force is neither saved nor
  // announced again.
  if (volume == s.volume) return;
  s.volume = volume;
  GameSettings::Set(SettingsKeys::SOUND_VOLUME, volume);
  GameSettings::Save();
  if (SoundManager* self = instance(); self && self->defaultClip && self->audioSource) {
    self->audioSource->set_volume(volume);
    // A preview already sounding only changes its level, so dragging the slider does not restart
    // the clip at each step.
    if (!self->audioSource->isPlaying()) self->audioSource->Play();
  }
  s.onVolumeChanged.Invoke(volume);
}

engine::AudioClip* SoundManager::CachedClip(const std::string& fileName) {
  const auto& cache = state().allSounds;
  const auto found = cache.find(fileName);
  // An entry whose Ref is empty counts as not cached, so Play loads that name again and replaces
  // the entry.
  return found == cache.end() ? nullptr : found->second.get();
}

void SoundManager::Play(const std::string& fileName) {
  SoundManager* self = instance();
  // Checked before the lookup, so a muted game neither loads clips nor logs missing names.
  if (fileName.empty() || !self || state().volume <= 0.0f) return;
  engine::AudioClip* clip = CachedClip(fileName);
  if (!clip) {
    // With the default folder, "sfx_click" loads "Sounds/sfx_click". The cache key is the
    // requested name, whereas LoadAllSounds uses the clip's own name.
    clip = engine::Resources::Load<engine::AudioClip>(self->soundPath + "/" + fileName);
    // A failed load is not remembered, so the next call tries the folder again.
    if (clip) state().allSounds[fileName] = clip;
  }
  if (clip) {
    PlayTemp(clip);
    return;
  }
  engine::Debug::LogWarning(TAG() + " There is no sound file with the name [" + fileName +
                            "] in any of the Resources folders.\n Check that the spelling of the fileName (without "
                            "the extension) is correct or if the file exists in under a Resources folder");
}

engine::AudioSource* SoundManager::PlayClip(engine::AudioClip* clip, bool setPos, engine::Vector3 pos,
                                           float maxDistance, float minDistance) {
  if (!clip) return nullptr;
  engine::AudioSource* source = CreateSoundObj("TempAudio - " + clip->name(), EffectParent());
  PlaceAt(source, setPos, pos);
  source->set_maxDistance(maxDistance);
  source->set_minDistance(minDistance);
  PlayOnce(source, clip);
  // The object is due to go once the single pass has ended, so a caller must not keep the returned
  // pointer beyond the clip's length.
  engine::Destroy(source->gameObject(), clip->length());
  return source;
}

engine::AudioSource* SoundManager::PlayTemp(engine::AudioClip* clip, bool setPos, engine::Vector3 pos) {
  if (!clip) return nullptr;
  SoundManager* self = instance();
  engine::AudioSource* source = self ? self->IdlePooled(clip) : nullptr;
  if (!source) return PlayClip(clip);
  PlaceAt(source, setPos, pos);
  PlayOnce(source, clip);
  return source;
}

engine::AudioSource* SoundManager::IdlePooled(const engine::AudioClip* clip) {
  // Sources destroyed with their objects (a designer may remove one) leave the pool here.
  std::erase_if(soundObjList_, [](const engine::Ref<engine::AudioSource>& s) { return !s; });
  engine::AudioSource* idle = nullptr;
  for (const engine::Ref<engine::AudioSource>& ref : soundObjList_) {
    // Needs no null check, because the erase above has dropped the empty references.
    engine::AudioSource* source = ref.get();
    if (source->isPlaying()) continue;
    if (source->clip() == clip) return source;
    // Only remembered, as a later source may hold the wanted clip: with idle sources holding A and
    // then B, a request for B returns the second.
    if (!idle) idle = source;
  }
  return idle;
}

int SoundManager::pooledCount() const {
  int live = 0;
  // Skips empty references without removing them, since this method is const; IdlePooled does the
  // pruning.
  for (const engine::Ref<engine::AudioSource>& s : soundObjList_) live += s ? 1 : 0;
  return live;
}

void SoundManager::LoadAllSounds(const std::string& path) {
  const std::vector<engine::AudioClip*> clips = engine::Resources::LoadAll<engine::AudioClip>(path);
  if (clips.empty()) {
    engine::Debug::LogError("[LoadAllSounds] " + path + " is not correct!?");
    return;
  }
  for (engine::AudioClip* clip : clips) state().allSounds.try_emplace(clip->name(), clip);
}

void SoundManager::ToggleSound(bool isOn) {
  if (isOn) Play("sfx_click");
}

void SoundManager::TestComboSound() {
  std::vector<engine::AudioClip*> clips;
  for (const auto& [name, clip] : state().allSounds)
    if (clip) clips.push_back(clip.get());
  // Each clip takes a source of its own while the others still sound: 12 clips with 10 idle pooled
  // sources put two on temporary objects.
  for (engine::AudioClip* clip : clips) PlayTemp(clip);
}

void SoundManager::Awake() {
  state().instance = this;
  // Unless a parent is assigned, effect objects hang under the manager's own transform.
  if (!parrentTransform) parrentTransform = transform();
}

void SoundManager::Start() {
  // Without this flag the pool stays empty and each effect plays on a temporary object.
  if (loadAllSoundsAtStart) {
    LoadAllSounds(soundPath);
    for (int i = 0; i < soundObjTempList; ++i) soundObjList_.emplace_back(CreateSoundObj("SoundObj", parrentTransform.get()));
  }
  SetVolume(GameSettings::Get(SettingsKeys::SOUND_VOLUME, maxVolume));
  if (soundSlider) {
    // The maximum is set first so that the volume is shown against the right range. The callback
    // is bound last and the value set silently, so showing the volume does not count as a change.
    soundSlider->set_maxValue(maxVolume);
    soundSlider->SetValueWithoutNotify(Volume());
    soundSlider->onValueChanged.Bind([](float value) { SetVolume(value); }, this);
  } else if (soundToogle) {
    // Any volume other than 0 shows as on. Switching on goes to maxVolume, not to the former
    // level: 0.4, off, then on gives 1.0 with the default maximum.
    soundToogle->SetIsOnWithoutNotify(Volume() != 0.0f);
    soundToogle->onValueChanged.Bind([this](bool on) { SetVolume(on ? maxVolume : 0.0f); }, this);
  } else {
    engine::Debug::LogWarning("[SoundManager] volumeSlider or soundToggle NOT FOUND!");
  }
  if (defaultClip && audioSource) {
    audioSource->set_clip(defaultClip.get());
    audioSource->set_volume(Volume());
  }
}

void SoundManager::OnDestroy() {
  // Clears the slot only while it still names this component, so a later scene's manager that has
  // already woken stays registered.
  if (state().instance == this) state().instance.reset();
  soundObjList_.clear();
}
