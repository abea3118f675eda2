#pragma once
// A screen or popup that writes its show and hide hooks into a test's journal as "name:Hook", so a test
// can check their order. `Base` is any component with the four virtual hooks (PopupBase, UIBase<T>).

#include <string>
#include <vector>

namespace support {

template <class Base>
class Journaled : public Base {
 public:
  /// Where the hooks are written; none: they are not recorded.
  std::vector<std::string>* journal = nullptr;

 protected:
  void OnShowing() override { Note("OnShowing"); }
  void OnShown() override { Note("OnShown"); }
  void OnHiding() override { Note("OnHiding"); }
  void OnHidden() override { Note("OnHidden"); }

 private:
  void Note(const char* what) {
    if (journal) journal->push_back(this->gameObject().name() + ":" + what);
  }
};

}  // namespace support
