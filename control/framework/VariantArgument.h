#pragma once
// Checks of the VARIANT arguments that automation clients pass.
#include <windows.h>
#include <oaidl.h>

namespace framework {

// True when the argument is by reference and refers to nothing: its own pointer is null,
// or it leads through VARIANT references to a reference whose pointer is null, or its
// VARIANT references go on deeper than any client nests them (as a loop of them would).
// Reading it through (VariantCopyInd, VariantChangeType) would dereference what is not there.
bool IsNullReference(const VARIANT& argument);

}  // namespace framework
