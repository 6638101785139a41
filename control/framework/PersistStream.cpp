/*
 * Saves and loads a control's persisted state as one stream: a DWORD format version, then each
 * property map entry in map order. A Raw entry is four bytes of the control's field, a Property
 * entry is a VARIANT read through IDispatch and written by WriteVariant, and any other kind adds
 * nothing. Loading reads the same sequence back and sets each property through IDispatch.
 * PersistStorage keeps that stream as the storage's Contents stream and hands the work to the
 * stream persistence.
 */
#include "PersistStream.h"

#include "VariantStream.h"

namespace framework {

namespace {

const wchar_t contentsStream[] = L"Contents";

HRESULT GetProperty(IDispatch* dispatch, DISPID id, VARIANT* value)
{
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    return dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, value, nullptr, nullptr);
}

HRESULT PutProperty(IDispatch* dispatch, DISPID id, WORD kind, VARIANT& value)
{
    // A property put through IDispatch passes its value as the single argument named
    // DISPID_PROPERTYPUT.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters = {&value, &named, 1, 1};
    return dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters, nullptr, nullptr, nullptr);
}

bool IsObjectValue(VARTYPE type)
{
    // Arrays and references count as objects here, so they are tried by reference first.
    return type == VT_DISPATCH || type == VT_UNKNOWN || (type & (VT_ARRAY | VT_BYREF));
}

}  // namespace

STDMETHODIMP PersistStreamInit::GetClassID(CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    *clsid = ControlClassId();
    return S_OK;
}

STDMETHODIMP PersistStreamInit::GetSizeMax(ULARGE_INTEGER* size)
{
    if (size)
        size->QuadPart = 0;
    return E_NOTIMPL;
}

STDMETHODIMP PersistStreamInit::Save(IStream* stream, BOOL clearDirty)
{
    if (!stream)
        return E_POINTER;
    HRESULT hr = SaveMap(stream);
    if (SUCCEEDED(hr))
        hr = SaveAfterMap(stream);
    // The dirty flag is cleared only when both the map and what follows it were written.
    if (SUCCEEDED(hr) && clearDirty)
        Control().SetDirty(false);
    return hr;
}

HRESULT PersistStreamInit::SaveMap(IStream* stream)
{
    const DWORD version = formatVersion;
    HRESULT hr = WriteBytes(stream, &version, sizeof version);
    if (FAILED(hr))
        return hr;
    Held<IDispatch> dispatch;
    if (FAILED(QueryInterface(IID_IDispatch, dispatch.outVoid())))
        return E_FAIL;
    for (const PropertyMapEntry& entry : PropertyMap())
    {
        if (entry.kind == PropertyMapEntry::Kind::Raw)
        {
            hr = WriteBytes(stream, &entry.field(Control()), sizeof(LONG));
        }
        else if (entry.kind == PropertyMapEntry::Kind::Property)
        {
            VARIANT value;
            VariantInit(&value);
            hr = GetProperty(dispatch.get(), entry.dispid, &value);
            // A property that cannot be read fails the save with E_FAIL rather than its own code;
            // the loop stops at the first failure and returns it.
            hr = SUCCEEDED(hr) ? WriteVariant(stream, value, entry.limits) : E_FAIL;
            VariantClear(&value);
        }
        if (FAILED(hr))
            break;
    }
    return hr;
}

STDMETHODIMP PersistStreamInit::Load(IStream* stream)
{
    if (!stream)
        return E_POINTER;
    // Load reports S_OK whatever LoadMap returns; the dirty flag is cleared and LoadAfterMap runs
    // only when the whole map was read.
    if (SUCCEEDED(LoadMap(stream)))
    {
        Control().SetDirty(false);
        LoadAfterMap(stream);
    }
    return S_OK;
}

HRESULT PersistStreamInit::LoadMap(IStream* stream)
{
    DWORD version = 0;
    // Streams of an older format version are accepted, and a newer one is refused.
    if (FAILED(ReadBytes(stream, &version, sizeof version)) || version > formatVersion)
        return E_FAIL;
    Held<IDispatch> dispatch;
    if (FAILED(QueryInterface(IID_IDispatch, dispatch.outVoid())))
        return E_FAIL;
    HRESULT hr = S_OK;
    for (const PropertyMapEntry& entry : PropertyMap())
    {
        if (entry.kind == PropertyMapEntry::Kind::Raw)
        {
            // A stream that ends inside the field leaves the field as it was.
            LONG field = 0;
            hr = ReadBytes(stream, &field, sizeof field);
            if (SUCCEEDED(hr))
                entry.field(Control()) = field;
        }
        else if (entry.kind == PropertyMapEntry::Kind::Property)
        {
            VARIANT value;
            VariantInit(&value);
            hr = ReadVariant(stream, &value, entry.limits);
            if (SUCCEEDED(hr))
            {
                // An object is taken by reference when the property allows it.
                if (IsObjectValue(V_VT(&value)))
                    hr = PutProperty(dispatch.get(), entry.dispid, DISPATCH_PROPERTYPUTREF, value);
                // An object whose by-reference put fails is put again by value, so a property with
                // only a plain put still takes it.
                if (!IsObjectValue(V_VT(&value)) || FAILED(hr))
                    hr = PutProperty(dispatch.get(), entry.dispid, DISPATCH_PROPERTYPUT, value);
            }
            VariantClear(&value);
        }
        if (FAILED(hr))
        {
            // Any failure, whether of reading or of setting, becomes E_FAIL and ends the load.
            hr = E_FAIL;
            break;
        }
    }
    return hr;
}

STDMETHODIMP PersistStorage::Load(IStorage* storage)
{
    if (!storage)
        return E_POINTER;
    Held<IStream> stream;
    const HRESULT hr = storage->OpenStream(contentsStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.out());
    if (FAILED(hr))
        return hr;
    return Stream().Load(stream.get());
}

STDMETHODIMP PersistStorage::Save(IStorage* storage, BOOL)
{
    if (!storage)
        return E_POINTER;
    Held<IStream> stream;
    const HRESULT hr =
        storage->CreateStream(contentsStream, STGM_WRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, 0, stream.out());
    if (FAILED(hr))
        return hr;
    // The second argument is not consulted: the Contents stream is written and the control marked
    // clean in every case.
    return Stream().Save(stream.get(), TRUE);
}

}  // namespace framework
