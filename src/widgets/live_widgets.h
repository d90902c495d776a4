// The widgets of one kind that exist now. A widget goes with its window,
// while the host's handles to it live on: every member of a handle asks
// here first, so that it never reaches a widget that is gone.
#pragma once

#include <set>

template <typename Widget>
class omLiveWidgets {
 public:
  static void Add(const Widget* widget) { Widgets().insert(widget); }
  static void Remove(const Widget* widget) { Widgets().erase(widget); }
  static bool Contains(const void* widget) { return widget && Widgets().contains(widget); }

 private:
  static std::set<const void*>& Widgets() {
    static std::set<const void*> widgets;
    return widgets;
  }
};
