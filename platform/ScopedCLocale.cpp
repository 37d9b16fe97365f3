#include "platform/ScopedCLocale.h"

namespace ZYQsonics {

namespace {

// Made once and kept for the life of the process; null only when memory ran out.
locale_t cLocale() {
    static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

ScopedCLocale::ScopedCLocale() {
    if (const locale_t c = cLocale()) previous_ = ::uselocale(c);
}

ScopedCLocale::~ScopedCLocale() {
    if (previous_) ::uselocale(previous_);
}

}  // namespace ZYQsonics
