/*
 * Wraps one shell item, a folder plus an item ID list that the object owns, as a scriptable object
 * with IXeltObject and IDispatch. Create takes ownership of the list. It frees the list on each
 * failure return, and otherwise the destructor frees it. Name and path are the folder's display
 * name in two forms. Attributes come from GetAttributesOf, and Command invokes a verb on the item
 * by its text.
 */
#include "CXeltObject.h"

#include <string>

#include "AnsiText.h"
#include "ContextMenuCommand.h"
#include "DisplayName.h"
#include "ItemIDList.h"
#include "framework/Guarded.h"

std::span<const framework::InterfaceEntry> CXeltObject::Interfaces()
{
    static constexpr framework::InterfaceEntry table[] = {
        framework::Interface<CXeltObject, IXeltObject>(IID_IXeltObject),
        framework::Interface<CXeltObject, IDispatch>(IID_IDispatch),
    };
    return table;
}

HRESULT CXeltObject::Create(IShellFolder* folder, LPITEMIDLIST item, IXeltObject** out)
{
    if (!out)
    {
        FreeIDList(item);
        return E_POINTER;
    }
    *out = nullptr;
    framework::ComObject<CXeltObject>* object = nullptr;
    const HRESULT hr = framework::ComObject<CXeltObject>::Create(&object);
    if (FAILED(hr))
    {
        FreeIDList(item);
        return hr;
    }
    object->folder_.share(folder);
    object->item_ = item;
    // ComObject::Create hands back an object with no reference yet, so this AddRef gives the
    // caller the single reference it owns.
    object->AddRef();
    *out = object;
    return S_OK;
}

CXeltObject::~CXeltObject()
{
    FreeIDList(item_);
}

HRESULT CXeltObject::DisplayName(DWORD flags, BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // A longer name is cut to 1023 characters plus the terminator. With no folder or item, or a
    // failed lookup, the result stays null and S_OK is still returned.
    char name[1024];
    if (folder_ && item_ && GetDisplayNameText(folder_.get(), item_, flags, name, sizeof name))
        *out = AnsiToBSTR(name);
    return S_OK;
}

STDMETHODIMP CXeltObject::get_Name(BSTR* pVal)
{
    return DisplayName(SHGDN_NORMAL, pVal);
}

STDMETHODIMP CXeltObject::get_Path(BSTR* pVal)
{
    return DisplayName(SHGDN_FORPARSING, pVal);
}

STDMETHODIMP CXeltObject::get_Attributes(AttributesMask dwMask, LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = 0;
    if (!folder_ || !item_)
        return S_OK;
    SFGAOF attributes = static_cast<SFGAOF>(dwMask);
    LPCITEMIDLIST items[] = {item_};
    // The shell may answer more than was asked for: only the asked bits are given.
    if (SUCCEEDED(folder_->GetAttributesOf(1, items, &attributes)))
        *pVal = static_cast<LONG>(attributes & static_cast<SFGAOF>(dwMask));
    return S_OK;
}

STDMETHODIMP CXeltObject::get_Attribute(AttributesEnum anAttribute, VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    LONG attributes = 0;
    // On any failure attributes stays 0, so every attribute then reads as false.
    get_Attributes(AllAttributes, &attributes);
    *pVal = (attributes & anAttribute) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP CXeltObject::Command(BSTR strCommandName)
{
    return framework::Guarded([&] {
        // A null command name, folder or item makes this do nothing. S_OK is reported either way,
        // whatever the verb itself returns.
        if (strCommandName && folder_ && item_)
            InvokeVerbByText(nullptr, folder_.get(), item_, BSTRToAnsi(strCommandName).c_str());
        return S_OK;
    });
}
