// Effect tables: the 16-byte class ids of the processor component and the edit controller.
#pragma once

#include "pluginterfaces/base/funknown.h"

namespace ZYQsonics {

static const Steinberg::FUID kProcessorClassId(0x5A59514C, 0x4D4E5450, 0x726F6331, 0x00010900);
static const Steinberg::FUID kControllerClassId(0x5A59514C, 0x4D4E5443, 0x74726C31, 0x00010900);

}  // namespace ZYQsonics
