#pragma once
// A VARIANT in a stream: its 16-bit type, then its value (a BSTR as a byte count with the
// terminator, then the text; an object the OLE way, its class id then its own data).
#include <windows.h>
#include <oaidl.h>
#include <objidl.h>

namespace framework {

// What a value in a stream may hold beyond its type. A stream is data from anywhere: a
// count it gives is checked before anything is allocated for it, and an object is made only
// of the class the value can be.
struct ValueLimits
{
    ULONG textBytes = 0;  // the most bytes of a text, terminator counted; 0: no text but the null one
    const CLSID* objectClass = nullptr;  // the class of an object; null: no object but the null one
};

// A value past the limits is not written (STG_E_CANTSAVE): it could not be read back.
HRESULT WriteVariant(IStream* stream, const VARIANT& value, const ValueLimits& limits);
// value is cleared first; an object saved as the null class id reads back as null. A
// value past the limits, or a count past what the stream holds, fails before any of it is
// read.
HRESULT ReadVariant(IStream* stream, VARIANT* value, const ValueLimits& limits);

HRESULT WriteBytes(IStream* stream, const void* data, ULONG size);
HRESULT ReadBytes(IStream* stream, void* data, ULONG size);

}  // namespace framework
