#include "CheckedInvoke.h"

#include <utility>

#include "Held.h"
#include "VariantArgument.h"

namespace framework {

namespace {

// The description of the function a call reaches, found as the type library's dispatch
// finds it: the first one with the member's id whose kind the flags name, restricted ones
// aside. Empty when there is none.
class CalledFunction
{
public:
    CalledFunction(ITypeInfo* info, DISPID member, WORD flags);
    ~CalledFunction()
    {
        if (function_)
            description_->ReleaseFuncDesc(function_);
    }
    CalledFunction(const CalledFunction&) = delete;
    CalledFunction& operator=(const CalledFunction&) = delete;

    explicit operator bool() const { return function_ != nullptr; }
    const FUNCDESC& operator*() const { return *function_; }

private:
    Held<ITypeInfo> description_;
    FUNCDESC* function_ = nullptr;
};

CalledFunction::CalledFunction(ITypeInfo* info, DISPID member, WORD flags)
{
    description_.share(info);
    TYPEATTR* attributes = nullptr;
    if (FAILED(info->GetTypeAttr(&attributes)))
        return;
    const bool dual = attributes->typekind == TKIND_DISPATCH && (attributes->wTypeFlags & TYPEFLAG_FDUAL);
    info->ReleaseTypeAttr(attributes);
    if (dual)
    {
        // The dispatch view of a dual interface folds the retval into the result: the
        // vtable view has the parameters as the functions take them.
        HREFTYPE vtable = 0;
        Held<ITypeInfo> vtableInfo;
        if (FAILED(info->GetRefTypeOfImplType(static_cast<UINT>(-1), &vtable)) ||
            FAILED(info->GetRefTypeInfo(vtable, vtableInfo.out())))
            return;
        description_ = std::move(vtableInfo);
    }
    if (FAILED(description_->GetTypeAttr(&attributes)))
        return;
    const WORD functions = attributes->cFuncs;
    description_->ReleaseTypeAttr(attributes);
    for (UINT index = 0; index < functions && !function_; ++index)
    {
        FUNCDESC* candidate = nullptr;
        if (FAILED(description_->GetFuncDesc(index, &candidate)))
            continue;
        const bool restricted = (candidate->wFuncFlags & FUNCFLAG_FRESTRICTED) && candidate->memid >= 0;
        if (candidate->memid == member && (candidate->invkind & flags) && !restricted)
            function_ = candidate;
        else
            description_->ReleaseFuncDesc(candidate);
    }
}

bool IsPut(const FUNCDESC& function)
{
    return function.invkind & (INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF);
}

bool IsRetval(const ELEMDESC& parameter)
{
    return parameter.paramdesc.wParamFlags & PARAMFLAG_FRETVAL;
}

// A property read whose only parameter is the value it gives.
bool ReadsValueOnly(const FUNCDESC& function)
{
    return (function.invkind & INVOKE_PROPERTYGET) && function.cParams == 1 && IsRetval(function.lprgelemdescParam[0]);
}

HRESULT Refuse(HRESULT result, UINT argument, UINT* argumentError)
{
    if (argumentError)
        *argumentError = argument;
    return result;
}

// Reads the property without arguments, then invokes the default member of the object
// it gave with the call's arguments, as the type library would have.
HRESULT InvokeOnValue(ITypeInfo* info, void* object, DISPID member, LCID locale, WORD flags, DISPPARAMS* parameters,
                      VARIANT* result, EXCEPINFO* exception, UINT* argumentError)
{
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    VARIANT value;
    VariantInit(&value);
    HRESULT hr = info->Invoke(object, member, flags, &none, &value, exception, argumentError);
    if (FAILED(hr))
        return hr;
    if (V_VT(&value) == VT_DISPATCH && V_DISPATCH(&value))
        hr = V_DISPATCH(&value)->Invoke(DISPID_VALUE, IID_NULL, locale, flags, parameters, result, exception,
                                        argumentError);
    else
        hr = DISP_E_NOTACOLLECTION;
    VariantClear(&value);
    return hr;
}

}  // namespace

HRESULT CheckedInvoke(ITypeInfo* info, void* object, DISPID member, LCID locale, WORD flags, DISPPARAMS* parameters,
                      VARIANT* result, EXCEPINFO* exception, UINT* argumentError)
{
    if (!parameters || (parameters->cArgs && !parameters->rgvarg) ||
        (parameters->cNamedArgs && !parameters->rgdispidNamedArgs) || parameters->cNamedArgs > parameters->cArgs)
        return E_INVALIDARG;
    const CalledFunction called(info, member, flags);
    if (!called)  // no such member for these flags: the type library says so
        return info->Invoke(object, member, flags, parameters, result, exception, argumentError);
    const FUNCDESC& function = *called;
    const DISPID* names = parameters->rgdispidNamedArgs;
    const UINT named = parameters->cNamedArgs;
    const UINT positional = parameters->cArgs - named;

    // Parameters the call gives, by position or by name: all but a retval; a put's value,
    // its last one, is the argument named DISPID_PROPERTYPUT.
    UINT given = function.cParams;
    if (given && IsRetval(function.lprgelemdescParam[given - 1]))
        --given;
    UINT firstName = 0;
    if (IsPut(function))
    {
        if (!named || !given)
            return DISP_E_PARAMNOTFOUND;
        if (names[0] != DISPID_PROPERTYPUT)
            return Refuse(DISP_E_PARAMNOTFOUND, 0, argumentError);
        --given;
        firstName = 1;
    }
    for (UINT name = firstName; name < named; ++name)
    {
        bool free = names[name] >= static_cast<DISPID>(positional) && names[name] < static_cast<DISPID>(given);
        for (UINT before = firstName; before < name && free; ++before)
            free = names[before] != names[name];
        if (!free)
            return Refuse(DISP_E_PARAMNOTFOUND, name, argumentError);
    }

    if (positional > given)
    {
        if (!ReadsValueOnly(function) || !result)
            return DISP_E_BADPARAMCOUNT;
        for (UINT argument = 0; argument < parameters->cArgs; ++argument)
            if (IsNullReference(parameters->rgvarg[argument]))
                return Refuse(DISP_E_TYPEMISMATCH, argument, argumentError);
        return InvokeOnValue(info, object, member, locale, flags, parameters, result, exception, argumentError);
    }
    for (UINT parameter = positional; parameter < given; ++parameter)
    {
        bool isNamed = false;
        for (UINT name = firstName; name < named; ++name)
            isNamed = isNamed || names[name] == static_cast<DISPID>(parameter);
        if (!isNamed && !(function.lprgelemdescParam[parameter].paramdesc.wParamFlags & PARAMFLAG_FOPT))
            return DISP_E_BADPARAMCOUNT;
    }

    // The type library reads a by-reference argument through to convert it; a VARIANT
    // parameter takes it as it is.
    for (UINT argument = 0; argument < parameters->cArgs; ++argument)
    {
        UINT parameter = given;  // a put's value
        if (argument >= named)
            parameter = parameters->cArgs - 1 - argument;
        else if (argument >= firstName)
            parameter = static_cast<UINT>(names[argument]);
        if (function.lprgelemdescParam[parameter].tdesc.vt != VT_VARIANT &&
            IsNullReference(parameters->rgvarg[argument]))
            return Refuse(DISP_E_TYPEMISMATCH, argument, argumentError);
    }
    return info->Invoke(object, member, flags, parameters, result, exception, argumentError);
}

}  // namespace framework
