/*
 * Reads and writes single VARIANT values in a stream, keeping to the limits given in ValueLimits.
 * WriteVariant and ReadVariant switch on the same type tag: empty and null carry no bytes, a BSTR
 * carries a byte count and then its text, an object carries a class id and then its own data, and
 * the fixed-size types of FixedSize carry their raw value bytes. ReadBytes and WriteBytes turn a
 * short transfer into a failure, and BytesLeft lets a read check a stated size against the stream
 * before it allocates.
 */
#include "VariantStream.h"

#include <ole2.h>

#include "Held.h"

namespace framework {

namespace {

// Size of the value of a fixed-size type, 0 for types not written this way.
ULONG FixedSize(VARTYPE type)
{
    switch (type)
    {
    case VT_I1:
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
        return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
        return 8;
    default:
        return 0;
    }
}

// Bytes between the stream's position and its end; false when the stream does not tell.
bool BytesLeft(IStream* stream, ULONGLONG& left)
{
    STATSTG status = {};
    const LARGE_INTEGER none = {};
    ULARGE_INTEGER position = {};
    if (FAILED(stream->Stat(&status, STATFLAG_NONAME)) || FAILED(stream->Seek(none, STREAM_SEEK_CUR, &position)))
        return false;
    // A position past the end counts as nothing left rather than wrapping around.
    left = status.cbSize.QuadPart > position.QuadPart ? status.cbSize.QuadPart - position.QuadPart : 0;
    return true;
}

}  // namespace

HRESULT WriteBytes(IStream* stream, const void* data, ULONG size)
{
    ULONG written = 0;
    const HRESULT hr = stream->Write(data, size, &written);
    if (FAILED(hr))
        return hr;
    return written == size ? S_OK : STG_E_CANTSAVE;
}

HRESULT ReadBytes(IStream* stream, void* data, ULONG size)
{
    ULONG read = 0;
    const HRESULT hr = stream->Read(data, size, &read);
    if (FAILED(hr))
        return hr;
    // A stream that ends early fails: asking for 4 bytes with 2 left returns STG_E_READFAULT.
    return read == size ? S_OK : STG_E_READFAULT;
}

HRESULT WriteVariant(IStream* stream, const VARIANT& value, const ValueLimits& limits)
{
    const VARTYPE type = V_VT(&value);
    HRESULT hr = WriteBytes(stream, &type, sizeof type);
    if (FAILED(hr))
        return hr;
    switch (type)
    {
    case VT_EMPTY:
    case VT_NULL:
        return S_OK;
    case VT_BSTR:
    {
        const BSTR text = V_BSTR(&value);
        // The count includes the terminator: "ab" is 4 bytes of text plus 2, so 6; a null BSTR
        // gives 0 and writes no text.
        const ULONG size = text ? SysStringByteLen(text) + sizeof(OLECHAR) : 0;
        if (size > limits.textBytes)
            return STG_E_CANTSAVE;
        hr = WriteBytes(stream, &size, sizeof size);
        if (FAILED(hr) || !size)
            return hr;
        return WriteBytes(stream, text, size);
    }
    case VT_DISPATCH:
    case VT_UNKNOWN:
    {
        if (!V_UNKNOWN(&value))
            return WriteClassStm(stream, CLSID_NULL);
        Held<IPersistStream> persist;
        hr = V_UNKNOWN(&value)->QueryInterface(IID_IPersistStream, persist.outVoid());
        if (FAILED(hr))
            return hr;
        CLSID clsid = CLSID_NULL;
        // The object must report exactly the class the limits allow, so that the reader will
        // accept it.
        if (FAILED(persist->GetClassID(&clsid)) || !limits.objectClass || clsid != *limits.objectClass)
            return STG_E_CANTSAVE;
        return OleSaveToStream(persist.get(), stream);
    }
    default:
    {
        const ULONG size = FixedSize(type);
        if (!size)
            return DISP_E_BADVARTYPE;
        // The union's members share one address, so the first size bytes from V_UI1 are the value
        // of any fixed-size type.
        return WriteBytes(stream, &V_UI1(&value), size);
    }
    }
}

HRESULT ReadVariant(IStream* stream, VARIANT* value, const ValueLimits& limits)
{
    VariantClear(value);
    VARTYPE type = VT_EMPTY;
    HRESULT hr = ReadBytes(stream, &type, sizeof type);
    if (FAILED(hr))
        return hr;
    switch (type)
    {
    case VT_EMPTY:
    case VT_NULL:
        V_VT(value) = type;
        return S_OK;
    case VT_BSTR:
    {
        ULONG size = 0;
        hr = ReadBytes(stream, &size, sizeof size);
        if (FAILED(hr))
            return hr;
        BSTR text = nullptr;
        if (size)
        {
            // An odd count cannot be whole characters: 5 bytes fails, and 6 bytes is 3 characters,
            // the last being the terminator.
            if (size % sizeof(OLECHAR) || size > limits.textBytes)
                return E_FAIL;
            ULONGLONG left = 0;
            // When the stream cannot tell its size, this check is skipped and ReadBytes alone
            // catches a short stream.
            if (BytesLeft(stream, left) && size > left)
                return STG_E_READFAULT;
            // The last character read is the terminator, whatever the stream says it is.
            const UINT length = size / sizeof(OLECHAR) - 1;
            // SysAllocStringLen gives room for length characters plus a terminator, which is
            // exactly size bytes: 6 bytes give 2 characters and room for 3.
            text = SysAllocStringLen(nullptr, length);
            if (!text)
                return E_OUTOFMEMORY;
            hr = ReadBytes(stream, text, size);
            if (FAILED(hr))
            {
                SysFreeString(text);
                return hr;
            }
            text[length] = 0;
        }
        V_VT(value) = VT_BSTR;
        V_BSTR(value) = text;
        return S_OK;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN:
    {
        CLSID clsid = CLSID_NULL;
        hr = ReadClassStm(stream, &clsid);
        if (FAILED(hr))
            return hr;
        IUnknown* object = nullptr;
        if (clsid != CLSID_NULL)
        {
            // Another class's own data could ask for anything, objects inside objects too.
            if (!limits.objectClass || clsid != *limits.objectClass)
                return E_FAIL;
            Held<IPersistStream> persist;
            // Only an in-process server of the allowed class is created, and it reads its own data
            // from the stream after the class id.
            hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IPersistStream, persist.outVoid());
            if (FAILED(hr))
                return hr;
            hr = persist->Load(stream);
            if (SUCCEEDED(hr))
                hr = persist->QueryInterface(type == VT_DISPATCH ? IID_IDispatch : IID_IUnknown,
                                             reinterpret_cast<void**>(&object));
            if (FAILED(hr))
                return hr;
        }
        V_VT(value) = type;
        V_UNKNOWN(value) = object;
        return S_OK;
    }
    default:
    {
        const ULONG size = FixedSize(type);
        if (!size)
            return DISP_E_BADVARTYPE;
        hr = ReadBytes(stream, &V_UI1(value), size);
        // The type is set only after the bytes arrive, so a failed read leaves the value VT_EMPTY
        // from the VariantClear above.
        if (SUCCEEDED(hr))
            V_VT(value) = type;
        return hr;
    }
    }
}

}  // namespace framework
