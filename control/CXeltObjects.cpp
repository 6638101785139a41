/*
 * Keeps a list of shell-item objects taken from the browser's active view and exposes it as a
 * scriptable collection. Get refills the list from the view's data object, making one CXeltObject
 * per item. get_Count and get_Item read the list by zero-based index.
 */
#include "CXeltObjects.h"

#include "CDataObject.h"
#include "CXeltObject.h"
#include "framework/Guarded.h"
#include "framework/Held.h"

std::span<const framework::InterfaceEntry> CXeltObjects::Interfaces()
{
    static constexpr framework::InterfaceEntry table[] = {
        framework::Interface<CXeltObjects, IXeltObjects>(IID_IXeltObjects),
        framework::Interface<CXeltObjects, IDispatch>(IID_IDispatch),
    };
    return table;
}

STDMETHODIMP CXeltObjects::Get(ObjectTypeEnum objectType)
{
    framework::Held<IShellView> view;
    // With no browser or active view, S_OK is returned and the previous contents stay, since Clear
    // comes only after this check.
    if (!browser_ || FAILED(browser_->QueryActiveShellView(view.out())) || !view)
        return S_OK;
    Clear();
    framework::Held<IDataObject> data;
    // The object type is the view's item selector: 1 the selection, 2 all items in view order.
    if (objectType == NoItems ||
        FAILED(view->GetItemObject(static_cast<UINT>(objectType), IID_IDataObject, data.outVoid())))
        return S_OK;
    return framework::Guarded([&] {
        CDataObject selection(data.get());
        framework::Held<IShellFolder> folder;
        LPITEMIDLIST item = nullptr;
        // Items are read until GetItem fails. An item whose object cannot be made is dropped, and
        // Create has already freed its list.
        for (UINT index = 0; selection.GetItem(index, folder.out(), &item); ++index)
        {
            framework::Held<IXeltObject> object;
            if (SUCCEEDED(CXeltObject::Create(folder.get(), item, object.out())))
                Append(std::move(object));
        }
        return S_OK;
    });
}

STDMETHODIMP CXeltObjects::get_Count(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = Count();
    return S_OK;
}

STDMETHODIMP CXeltObjects::get_Item(LONG nIndex, IXeltObject** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    // An index out of range gives S_OK with a null object rather than an error.
    if (nIndex < 0 || nIndex >= Count())
        return S_OK;
    return At(nIndex)->QueryInterface(IID_IXeltObject, reinterpret_cast<void**>(pVal));
}
