// Platform: the C locale on the calling thread for the lifetime of the object, so that library
// code that reads or writes numbers as text (property lists) does so with a decimal point
// whatever locale the host set for its process. A host that calls setlocale(LC_ALL, "") in a
// comma-decimal locale would otherwise make "0.125" read as 0. Only this thread is switched:
// the process's global locale, which the host's other threads use, is left alone.
#pragma once

#include <locale.h>

namespace ZYQsonics {

class ScopedCLocale {
public:
    ScopedCLocale();
    ~ScopedCLocale();
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t previous_ = nullptr;  // the thread's locale before; null when nothing was switched
};

}  // namespace ZYQsonics
