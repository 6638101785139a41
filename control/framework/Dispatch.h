/*
 * Implements the four IDispatch methods of a dual interface by answering them from the module's
 * type library, using the type info of the interface whose id is the iid template argument. Every
 * call fetches that type info from Module again, so the object keeps no state of its own, and
 * GetIDsOfNames and Invoke pass it on to the automation helpers.
 */
#pragma once
// IDispatch of a dual interface, answered from the module's embedded type library.
#include <windows.h>
#include <oleauto.h>

#include "CheckedInvoke.h"
#include "Held.h"
#include "Module.h"

namespace framework {

template <class DualInterface, const IID* iid>
class Dispatch : public DualInterface
{
public:
    STDMETHOD(GetTypeInfoCount)(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 1;
        return S_OK;
    }

    STDMETHOD(GetTypeInfo)(UINT index, LCID, ITypeInfo** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // Only one type info exists, at index 0; any other index is refused after out has been set
        // to null.
        if (index != 0)
            return DISP_E_BADINDEX;
        return Module::Instance().GetTypeInfo(*iid, out);
    }

    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        if (!names || !ids)
            return E_POINTER;
        Held<ITypeInfo> info;
        const HRESULT hr = Module::Instance().GetTypeInfo(*iid, info.out());
        if (FAILED(hr))
            return hr;
        return DispGetIDsOfNames(info.get(), names, count, ids);
    }

    STDMETHOD(Invoke)
    (DISPID member, REFIID reserved, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
     EXCEPINFO* exception, UINT* argumentError) override
    {
        // IDispatch requires the reserved interface id to be IID_NULL.
        if (reserved != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        Held<ITypeInfo> info;
        const HRESULT hr = Module::Instance().GetTypeInfo(*iid, info.out());
        if (FAILED(hr))
            return hr;
        return CheckedInvoke(info.get(), static_cast<DualInterface*>(this), member, locale, flags, parameters, result,
                             exception, argumentError);
    }

protected:
    Dispatch() = default;
    virtual ~Dispatch() = default;
};

}  // namespace framework
