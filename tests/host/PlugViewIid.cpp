// The SDK library built here does not define the plug-in view's interface id, which the edit
// controller base refers to. A weak definition lets this test link either way: a definition in
// the SDK library, once there, takes precedence without a clash.
#include "pluginterfaces/gui/iplugview.h"

namespace Steinberg {
__attribute__((weak)) const FUID IPlugView::iid(IPlugView_iid);
}
