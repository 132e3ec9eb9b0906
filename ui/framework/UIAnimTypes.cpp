/*
 * Names a status for log lines; the switch has no default, so an unlisted value falls through to
 * its number.
 */
#include "ui/framework/UIAnimTypes.hpp"

std::string ToString(UIAnimStatus status) {
  switch (status) {
    case UIAnimStatus::IsHide: return "IsHide";
    case UIAnimStatus::IsShowing: return "IsShowing";
    case UIAnimStatus::IsHiding: return "IsHiding";
    case UIAnimStatus::IsShow: return "IsShow";
  }
  return std::to_string(static_cast<int>(status));
}
