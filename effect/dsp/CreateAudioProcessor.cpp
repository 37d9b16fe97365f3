/*
 * Creates the product DSP, a heap-allocated ZYQLumentaEffect returned through its base pointer.
 */
#include "effect/tables/BaseAudioProcessor.h"
#include "effect/dsp/LumentaEffect.h"

ZYQBaseAudioProcessor* createAudioProcessor() {
    return new ZYQLumentaEffect();
}
