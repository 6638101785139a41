#pragma once
// IDispatch::Invoke through the type library's dispatch, after checking what that dispatch
// reads without checking: a client's malformed call gets an error, never a crash.
#include <windows.h>
#include <oaidl.h>

namespace framework {

// Invokes member on object, whose interface info describes. Before the type library sees
// the call: missing arrays give E_INVALIDARG; a named argument that names no free parameter
// of the member gives DISP_E_PARAMNOTFOUND; too many or too few arguments give
// DISP_E_BADPARAMCOUNT; a reference to nothing for a parameter that is not a VARIANT gives
// DISP_E_TYPEMISMATCH (a VARIANT parameter takes it as it is, for its member to refuse). The
// index of the argument at fault goes to argumentError. A property read given arguments it
// does not take passes them on to the default member of the object it reads, as the type
// library does; a value that is no object, or no object at all, gives DISP_E_NOTACOLLECTION.
HRESULT CheckedInvoke(ITypeInfo* info, void* object, DISPID member, LCID locale, WORD flags, DISPPARAMS* parameters,
                      VARIANT* result, EXCEPINFO* exception, UINT* argumentError);

}  // namespace framework
