#pragma once
// A renderer of a mesh; the mesh itself belongs to whoever builds or deforms it.
#include "engine/render/Renderer.hpp"

namespace engine {

class MeshRenderer : public Renderer {};

}  // namespace engine
