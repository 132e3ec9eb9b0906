#include "content/GameWiring.hpp"

#include <memory>

#include "data/DataManagerLink.hpp"
#include "framework/Wiring.hpp"
#include "ui/UiLinks.hpp"

void WireGame() {
  Wiring<NoticeToast>::Wire(std::make_unique<UIToastNotice>());
  Wiring<MessageBox>::Wire(std::make_unique<PopupMessageBox>());
  Wiring<DataHubLink>::Wire(std::make_unique<DataManagerLink>());
}
