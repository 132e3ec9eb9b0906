/*
 * Checks its argument and keeps nothing: a null stage is logged as an error.
 */
#include "ui/levels/UISelectStage.hpp"

#include "engine/core/Log.hpp"

void UISelectStage::InitData(const Stage* stage) {
  if (!stage) engine::Debug::LogError("UISelectStage: InitData needs a stage");
}
