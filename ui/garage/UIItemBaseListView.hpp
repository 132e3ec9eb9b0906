#pragma once
// A garage carousel of cards of type T (a UISelectItemBase<U>) showing catalogue items of type U:
// the shared carousel mechanics, with the current card's item announced through OnCurrentChanged.
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "ui/garage/UIItemCarousel.hpp"

template <class T, class U>
class UIItemBaseListView : public UIItemCarousel {
 public:
  using QuorraEvent = engine::Event<U*>;

  // The item list the cards were built from.
  std::vector<U>* list = nullptr;
  // Raised with the item of the newly current card (none when it has none).
  QuorraEvent OnCurrentChanged;

  T* current() const { return static_cast<T*>(currentCard()); }
  void set_current(T* card) { SetCurrentCard(card); }

  // Builds one card per item; nothing when cards exist and `items` is none or the list they were
  // built from. Another list appends cards: a caller that switches lists runs CleanData first.
  void InitData(std::vector<U>* items) {
    if (BuiltFrom(items)) return;
    list = items;
    if (items) BuildCards<T>(*items, this, &UIItemBaseListView::OnItemSelected, false);
  }
  // A card of type T becomes current; anything else is ignored.
  void OnItemSelected(UISelectItemCard* selected) {
    if (T* card = dynamic_cast<T*>(selected)) set_current(card);
  }

  // Every card refills, in list order.
  void FillData() override {
    for (const engine::Ref<UISelectItemCard>& card : cards())
      if (UISelectItemCard* c = card.get()) c->Fill();
  }

 protected:
  void AnnounceCurrent(UISelectItemCard* card) override {
    T* typed = static_cast<T*>(card);
    OnCurrentChanged.Invoke(typed ? typed->data() : nullptr);
  }
};
