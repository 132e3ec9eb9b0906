#pragma once
// A component that shows the current item of a catalogue of T and, while `isListener` is on,
// follows the catalogue's changed event. Switching it on again while on changes nothing, so the
// one switch-off (or the component's end) always leaves no handler behind.
#include "data/ItemDatas.hpp"
#include "engine/core/MonoBehaviour.hpp"

template <class T>
class ItemDatasListener : public engine::MonoBehaviour {
 public:
  bool isListener() const { return _isListener; }
  void set_isListener(bool on) {
    if (on == _isListener) return;
    _isListener = on;
    if (on)
      ItemDatas<T>::OnChanged().Add(this, &ItemDatasListener::OnDataChanged);
    else
      ItemDatas<T>::OnChanged().Remove(this, &ItemDatasListener::OnDataChanged);
  }

  // Shows the item; none and the item already shown change nothing.
  virtual void OnDataChanged(T* item) = 0;

  void OnDestroy() override { set_isListener(false); }

 private:
  bool _isListener = false;
};
