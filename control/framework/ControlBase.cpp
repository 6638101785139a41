/*
 * Base of an in-place OLE control that keeps the client site, the in-place site, frame, UI window
 * and the control's child window. InPlaceActivate creates and positions the window, which its
 * procedure binds to the control on WM_NCCREATE and unbinds on WM_NCDESTROY. For UI activation it
 * also registers the active object and takes focus, and UIDeactivate and InPlaceDeactivate undo
 * these steps in reverse. Change notifications go to property sinks, the view sink and advise
 * holders. Window messages try HandleControlMessage, then ProcessWindowMessage, then the default
 * procedure.
 */
#include "ControlBase.h"

#include <olectl.h>

#include "Guarded.h"
#include "Module.h"

namespace framework {

ControlBase::~ControlBase()
{
    // The derived control is gone already: its window must not reach it any more.
    if (window_)
    {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

HRESULT ControlBase::GetAmbientProperty(DISPID id, VARIANT* value)
{
    // value starts empty so it is valid even when there is no site or the read fails.
    VariantInit(value);
    if (!clientSite_)
        return E_UNEXPECTED;
    Held<IDispatch> ambient;
    const HRESULT hr = clientSite_->QueryInterface(IID_IDispatch, ambient.outVoid());
    if (FAILED(hr))
        return hr;
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    // Ambient properties are read as property gets with no arguments on the client site's
    // IDispatch.
    return ambient->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, value, nullptr, nullptr);
}

HRESULT ControlBase::FireOnRequestEdit(DISPID id)
{
    // The first sink to answer S_FALSE vetoes the edit, and later sinks are not asked.
    for (const Held<IUnknown>& sink : PropertyNotifyPoint().Sinks())
        if (static_cast<IPropertyNotifySink*>(sink.get())->OnRequestEdit(id) == S_FALSE)
            return S_FALSE;
    return S_OK;
}

HRESULT ControlBase::FireOnChanged(DISPID id)
{
    for (const Held<IUnknown>& sink : PropertyNotifyPoint().Sinks())
        static_cast<IPropertyNotifySink*>(sink.get())->OnChanged(id);
    return S_OK;
}

HRESULT ControlBase::FireViewChange()
{
    // While active with a window, the repaint comes from invalidating it. Otherwise the view sink
    // is told the content changed, with -1 for all pieces.
    if (inPlaceActive_ && window_)
    {
        InvalidateRect(window_, nullptr, TRUE);
        return S_OK;
    }
    if (viewSink)
        viewSink->OnViewChange(DVASPECT_CONTENT, -1);
    return S_OK;
}

HRESULT ControlBase::SendOnDataChange()
{
    // Without a data advise holder nobody has asked for data changes, so there is nothing to send.
    if (!dataAdviseHolder_)
        return S_OK;
    Held<IDataObject> data;
    const HRESULT hr = ControlUnknown()->QueryInterface(IID_IDataObject, data.outVoid());
    if (FAILED(hr))
        return hr;
    return dataAdviseHolder_->SendOnDataChange(data.get(), 0, 0);
}

IOleAdviseHolder* ControlBase::OleAdviseHolder()
{
    // Created on first use. If creation fails the result is null and the next call tries again.
    if (!oleAdviseHolder_)
        CreateOleAdviseHolder(oleAdviseHolder_.out());
    return oleAdviseHolder_.get();
}

IDataAdviseHolder* ControlBase::DataAdviseHolder()
{
    if (!dataAdviseHolder_)
        CreateDataAdviseHolder(dataAdviseHolder_.out());
    return dataAdviseHolder_.get();
}

HRESULT ControlBase::SetClientSite(IOleClientSite* site)
{
    clientSite_.share(site);
    return S_OK;
}

HRESULT ControlBase::CreateControlWindow(HWND parent, const RECT& position)
{
    const ATOM windowClass = ControlWindowClass();
    if (!windowClass)
        return HRESULT_FROM_WIN32(GetLastError());
    // this goes in as the creation parameter. WindowProcedure stores it and sets window_ on
    // WM_NCCREATE, before CreateWindowExW returns, so the handle is not kept here.
    HWND window =
        CreateWindowExW(0, MAKEINTATOM(windowClass), L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                        position.left, position.top, position.right - position.left, position.bottom - position.top,
                        parent, nullptr, Module::Instance().ResourceInstance(), this);
    return window ? S_OK : HRESULT_FROM_WIN32(GetLastError());
}

HRESULT ControlBase::InPlaceActivate(LONG verb, const RECT*)
{
    // Without a client site there is nothing to activate into, yet the call reports success.
    if (!clientSite_)
        return S_OK;
    if (!inPlaceActive_)
    {
        if (!inPlaceSite_ && FAILED(clientSite_->QueryInterface(IID_IOleInPlaceSite, inPlaceSite_.outVoid())))
            return E_FAIL;
        // Any answer but S_OK, S_FALSE included, refuses activation.
        if (inPlaceSite_->CanInPlaceActivate() != S_OK)
            return E_FAIL;
        HRESULT hr = inPlaceSite_->OnInPlaceActivate();
        if (FAILED(hr))
            return hr;
        inPlaceActive_ = true;

        HWND parent = nullptr;
        inPlaceSite_->GetWindow(&parent);
        OLEINPLACEFRAMEINFO frameInfo = {sizeof frameInfo, FALSE, nullptr, nullptr, 0};
        RECT position{}, clip{};
        // The window context supplies the frame, the optional UI window, and the position and clip
        // rectangles used below.
        inPlaceSite_->GetWindowContext(frame_.out(), uiWindow_.out(), &position, &clip, &frameInfo);
        position_ = position;
        if (!window_)
        {
            hr = CreateControlWindow(parent, position);
            if (FAILED(hr))
            {
                // Activation is rolled back so the site gets a matching OnInPlaceDeactivate and a
                // later call can try again.
                inPlaceActive_ = false;
                inPlaceSite_->OnInPlaceDeactivate();
                return hr;
            }
        }
        SetObjectRects(&position, &clip);
    }
    if (window_)
        ShowWindow(window_, SW_SHOW);

    // Only OLEIVERB_UIACTIVATE and OLEIVERB_PRIMARY go on to UI activation; other verbs stop at
    // in-place activation.
    if (verb == OLEIVERB_UIACTIVATE || verb == OLEIVERB_PRIMARY)
    {
        if (!uiActive_)
        {
            uiActive_ = true;
            inPlaceSite_->OnUIActivate();
            SetActiveObject(true);
            // A null border space tells the frame and UI window that the control wants no tool
            // space.
            if (frame_)
                frame_->SetBorderSpace(nullptr);
            if (uiWindow_)
                uiWindow_->SetBorderSpace(nullptr);
        }
        // Focus moves to the window unless it is already on one of the window's children.
        if (window_ && !IsChild(window_, GetFocus()))
            SetFocus(window_);
    }
    return S_OK;
}

void ControlBase::SetActiveObject(bool set)
{
    Held<IOleInPlaceActiveObject> active;
    if (set)
        ControlUnknown()->QueryInterface(IID_IOleInPlaceActiveObject, active.outVoid());
    if (frame_)
        frame_->SetActiveObject(active.get(), nullptr);
    if (uiWindow_)
        uiWindow_->SetActiveObject(active.get(), nullptr);
}

HRESULT ControlBase::UIDeactivate()
{
    if (!uiActive_)
        return S_OK;
    uiActive_ = false;
    SetActiveObject(false);
    if (inPlaceSite_)
        inPlaceSite_->OnUIDeactivate(FALSE);
    return S_OK;
}

HRESULT ControlBase::InPlaceDeactivate()
{
    if (!inPlaceActive_)
        return S_OK;
    // UI deactivation comes first, while the frame, UI window and site it notifies are still held.
    UIDeactivate();
    inPlaceActive_ = false;
    // Destroying the window sends WM_NCDESTROY, which clears window_, so the next activation makes
    // a new window.
    if (window_)
        DestroyWindow(window_);
    frame_.reset();
    uiWindow_.reset();
    if (inPlaceSite_)
        inPlaceSite_->OnInPlaceDeactivate();
    // The site is dropped, so the next activation asks the client site for it again.
    inPlaceSite_.reset();
    return S_OK;
}

HRESULT ControlBase::CloseControl(DWORD saveOption)
{
    InPlaceDeactivate();
    // Saving happens only when requiresSave_ is set and the option is save-if-dirty or prompt. The
    // close is announced whenever a holder exists.
    if (requiresSave_ && clientSite_ && (saveOption == OLECLOSE_SAVEIFDIRTY || saveOption == OLECLOSE_PROMPTSAVE))
    {
        clientSite_->SaveObject();
        if (oleAdviseHolder_)
            oleAdviseHolder_->SendOnSave();
    }
    if (oleAdviseHolder_)
        oleAdviseHolder_->SendOnClose();
    return S_OK;
}

HRESULT ControlBase::SetObjectRects(const RECT* position, const RECT*)
{
    if (!position)
        return E_POINTER;
    position_ = *position;
    if (window_)
        SetWindowPos(window_, nullptr, position->left, position->top, position->right - position->left,
                     position->bottom - position->top, SWP_NOZORDER | SWP_NOACTIVATE);
    return S_OK;
}

LRESULT ControlBase::HandleControlMessage(UINT message, WPARAM, LPARAM, bool& handled)
{
    handled = false;
    switch (message)
    {
    case WM_PAINT:
    {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window_, &paint);
        RECT bounds;
        // OnDraw gets the whole client area, not just the invalid part.
        GetClientRect(window_, &bounds);
        OnDraw(dc, bounds);
        EndPaint(window_, &paint);
        handled = true;
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    {
        Held<IOleControlSite> site;
        // Focus changes are reported to the control site but left unhandled, so
        // ProcessWindowMessage and the default procedure still see them.
        if (clientSite_ && SUCCEEDED(clientSite_->QueryInterface(IID_IOleControlSite, site.outVoid())))
            site->OnFocus(message == WM_SETFOCUS);
        return 0;
    }
    case WM_MOUSEACTIVATE:
        // A click UI-activates the control. The message stays unhandled, so the default procedure
        // still gives the activation answer.
        InPlaceActivate(OLEIVERB_UIACTIVATE);
        return 0;
    default:
        return 0;
    }
}

LRESULT CALLBACK ControlBase::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages that come before WM_NCCREATE find no control in the user data and go straight to
    // the default procedure.
    if (message == WM_NCCREATE)
    {
        auto* control = static_cast<ControlBase*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        control->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
    }
    auto* control = reinterpret_cast<ControlBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!control)
        return DefWindowProcW(window, message, wParam, lParam);

    // Handling runs under Guarded, with 0 as its fallback result.
    const LRESULT result = Guarded(
        [&] {
            bool handled = false;
            LRESULT answer = control->HandleControlMessage(message, wParam, lParam, handled);
            if (!handled)
                answer = control->ProcessWindowMessage(message, wParam, lParam, handled);
            return handled ? answer : DefWindowProcW(window, message, wParam, lParam);
        },
        LRESULT{0});
    // After the last message the window and control are unbound, so window_ no longer names a
    // destroyed window for the destructor or the next activation.
    if (message == WM_NCDESTROY)
    {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        control->window_ = nullptr;
    }
    return result;
}

}  // namespace framework
