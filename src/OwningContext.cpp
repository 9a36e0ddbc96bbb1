/*
 * Remembers the context current at construction and later compares handles; null never matches.
 */
#include "OwningContext.h"

#include "Win32.h"

OwningContext::OwningContext() : context(wglGetCurrentContext()) {}

bool OwningContext::IsCurrent() const {
    return context != nullptr && wglGetCurrentContext() == context;
}
