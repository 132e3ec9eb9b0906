/*
 * Puts the material of a newly chosen glass on the listed renderers and remembers that glass.
 */
#include "data/GlassDatasListener.hpp"

#include "engine/core/Log.hpp"

void GlassDatasListener::OnDataChanged(GlassBase* glass) {
  // Glasses are compared by address, so a repeat of the one shown does nothing.
  if (!glass || glass == glassBase) return;
  glassBase = glass;
  if (engine::Material* material = glass->material.get())
    for (const engine::Ref<engine::Renderer>& renderer : renderList)
      if (renderer) renderer->set_sharedMaterial(material);
  engine::Debug::Log("Glass OnDataChanged: " + glass->name);
}
