// Non-visual custom objects and separators.
#include "platform/ui/custom.h"

namespace ui {

Custom::Custom() : Object(BaseKind::Custom, nullptr) {}

Separator::Separator() : Object(BaseKind::Separator, nullptr) {}

}  // namespace ui
