/*
 * An ActiveX control that hosts a shell folder view through a browser object, with a current
 * folder and an object collection, all created in FinalConstruct. Most methods use browser_
 * unchecked, so they rely on that creation having succeeded. The ISorvane properties store the
 * view mode, folder flags, file pattern and enabled state; many setters then call RefreshView,
 * which browses the shown folder again while the window is hidden. The window procedure turns
 * private messages into browsing and container events. Persistence writes the property map, then
 * the folder flags.
 */
#include "CSorvane.h"

#include <initguid.h>
#include <msstkppg.h>

#include "CMaskWord.h"
#include "CSorvaneBrowser.h"
#include "CXeltFolder.h"
#include "CXeltObjects.h"
#include "ItemIDList.h"
#include "PaintPump.h"
#include "SorvaneMessages.h"
#include "SorvaneWindowClass.h"
#include "framework/Guarded.h"
#include "framework/Module.h"
#include "framework/VariantArgument.h"
#include "framework/VariantStream.h"

namespace {

constexpr DISPID fontId = DISPID_FONT;  // -512
// The shell view asks its parent window for its browser with this message.
constexpr UINT getShellBrowserMessage = WM_USER + 7;
// Child id of the list inside the browser's window, which OnSetFocus finds with GetDlgItem.
constexpr int viewListId = 1;

// The raw _cx and _cy entries get references into the control's extent, so saving and loading both
// go through these accessors.
LONG& ExtentWidth(framework::ControlBase& control)
{
    return control.extent.cx;
}

LONG& ExtentHeight(framework::ControlBase& control)
{
    return control.extent.cy;
}

// The longest pattern list a stream holds, in bytes with its terminator: 32767 characters,
// as many as the longest path.
constexpr ULONG patternBytes = (32767 + 1) * sizeof(OLECHAR);
// Numbers and flags: neither text nor object.
constexpr framework::ValueLimits plainValue = {};

using Entry = framework::PropertyMapEntry;
// The numbers are dispatch ids of the control's properties. FilePattern is capped at patternBytes.
// The nameless last entry adds a property page and stores no value.
const Entry propertyMap[] = {
    {L"_cx", Entry::Kind::Raw, 0, &ExtentWidth, nullptr, plainValue},
    {L"_cy", Entry::Kind::Raw, 0, &ExtentHeight, nullptr, plainValue},
    {L"ViewMode", Entry::Kind::Property, 1, nullptr, nullptr, plainValue},
    {L"IncludeObject", Entry::Kind::Property, 6, nullptr, nullptr, plainValue},
    {L"FilePattern", Entry::Kind::Property, 8, nullptr, nullptr, {patternBytes, nullptr}},
    {L"Enabled", Entry::Kind::Property, DISPID_ENABLED, nullptr, nullptr, plainValue},
    // The font is the system's standard font object, whose own data holds its name.
    {L"Font", Entry::Kind::Property, fontId, nullptr, &CLSID_StockFontPage, {0, &CLSID_StdFont}},
    {nullptr, Entry::Kind::PageOnly, 0, nullptr, &CLSID_FolderFlags, plainValue},
};

// A clone of font for the control to keep; empty when it cannot be made.
framework::Held<IFontDisp> CloneFont(IFontDisp* font)
{
    framework::Held<IFont> original;
    framework::Held<IFont> copy;
    framework::Held<IFontDisp> copyDispatch;
    // If the font has no IFont or will not clone, copyDispatch stays empty, and SetFont ends with
    // the browser holding no font.
    if (SUCCEEDED(font->QueryInterface(IID_IFont, original.outVoid())) && SUCCEEDED(original->Clone(copy.out())))
        copy->QueryInterface(IID_IFontDisp, copyDispatch.outVoid());
    return copyDispatch;
}

// Messages that the container reflects back to the control, less the reflection base.
bool IsReflected(UINT message)
{
    // Checked first because the subtraction below is unsigned and would wrap around for smaller
    // messages.
    if (message < OCM__BASE)
        return false;
    switch (message - OCM__BASE)
    {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_NOTIFY:
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_PARENTNOTIFY:
        return true;
    default:
        return false;
    }
}

}  // namespace

std::span<const framework::InterfaceEntry> CSorvane::Interfaces()
{
    using framework::Interface;
    using framework::InterfaceThrough;
    // IOleWindow and IPersist are reached through one named interface each, because several of the
    // listed interfaces derive from them and a direct cast would be ambiguous.
    static constexpr framework::InterfaceEntry table[] = {
        Interface<CSorvane, ISorvane>(IID_ISorvane),
        Interface<CSorvane, IDispatch>(IID_IDispatch),
        Interface<CSorvane, IViewObjectEx>(IID_IViewObjectEx),
        Interface<CSorvane, IViewObject2>(IID_IViewObject2),
        Interface<CSorvane, IViewObject>(IID_IViewObject),
        Interface<CSorvane, IOleInPlaceObjectWindowless>(IID_IOleInPlaceObjectWindowless),
        Interface<CSorvane, IOleInPlaceObject>(IID_IOleInPlaceObject),
        InterfaceThrough<CSorvane, IOleInPlaceObject, IOleWindow>(IID_IOleWindow),
        Interface<CSorvane, IOleInPlaceActiveObject>(IID_IOleInPlaceActiveObject),
        Interface<CSorvane, IOleControl>(IID_IOleControl),
        Interface<CSorvane, IOleObject>(IID_IOleObject),
        Interface<CSorvane, IPersistStreamInit>(IID_IPersistStreamInit),
        InterfaceThrough<CSorvane, IPersistStreamInit, IPersist>(IID_IPersist),
        Interface<CSorvane, IConnectionPointContainer>(IID_IConnectionPointContainer),
        Interface<CSorvane, ISpecifyPropertyPages>(IID_ISpecifyPropertyPages),
        Interface<CSorvane, IQuickActivate>(IID_IQuickActivate),
        Interface<CSorvane, IPersistStorage>(IID_IPersistStorage),
        Interface<CSorvane, IDataObject>(IID_IDataObject),
        Interface<CSorvane, IProvideClassInfo>(IID_IProvideClassInfo),
        Interface<CSorvane, IProvideClassInfo2>(IID_IProvideClassInfo2),
        Interface<CSorvane, ICategorizeProperties>(IID_ICategorizeProperties),
        Interface<CSorvane, IObjectSafety>(IID_IObjectSafety),
    };
    return table;
}

// filePattern_ starts as an allocated string, and the destructor frees it.
CSorvane::CSorvane() : filePattern_(SysAllocString(L"*.*"))
{
    Categorize(fontId, "Font");
}

// Only the browser is required, and its failure ends construction. A failed folder leaves
// currentFolder_ empty, which get_BrowseFolder reports as E_FAIL. The items' result becomes the
// return value.
HRESULT CSorvane::FinalConstruct()
{
    framework::ComObject<CSorvaneBrowser>* browser = nullptr;
    HRESULT hr = framework::ComObject<CSorvaneBrowser>::Create(&browser);
    if (FAILED(hr))
        return hr;
    browser_.share(browser);
    browser_->SetOwner(this);

    framework::ComObject<CXeltFolder>* folder = nullptr;
    if (SUCCEEDED(framework::ComObject<CXeltFolder>::Create(&folder)))
        currentFolder_.share(folder);

    framework::ComObject<CXeltObjects>* items = nullptr;
    hr = framework::ComObject<CXeltObjects>::Create(&items);
    if (SUCCEEDED(hr))
    {
        items_.share(items);
        items->SetBrowser(browser_.get());
    }
    // A new control counts as changed, so its container saves it even when no property was set.
    SetDirty(true);
    return hr;
}

CSorvane::~CSorvane()
{
    // The window goes while the control is whole, so its last messages find it so.
    if (Window())
    {
        // The view is closed before its parent window is destroyed.
        browser_->CloseView();
        DestroyWindow(Window());
    }
    // Given up before the pattern and the event points go, and in this order.
    currentFolder_.reset();
    browser_.reset();
    items_.reset();
    SysFreeString(filePattern_);
}

std::vector<framework::ConnectionPoint*> CSorvane::ConnectionPoints()
{
    // Two event sources: property-change notifications and the control's own events.
    return {&propertyNotifyPoint_, &eventsPoint_};
}

std::span<const framework::PropertyMapEntry> CSorvane::PropertyMap()
{
    return propertyMap;
}

// --- ISorvane ------------------------------------------------------------------------

STDMETHODIMP CSorvane::get_ViewMode(ViewModeType* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = static_cast<ViewModeType>(viewMode_);
    return S_OK;
}

STDMETHODIMP CSorvane::put_ViewMode(ViewModeType value)
{
    // Stored without a range check; NewViewSettings passes it on as the FOLDERSETTINGS view mode.
    viewMode_ = value;
    RefreshView(false);
    return S_OK;
}

STDMETHODIMP CSorvane::ModifyFolderFlags(FolderFlagsEnum dwAdd, FolderFlagsEnum dwRemove)
{
    // Removal wins over addition. With folderFlags_ 0x5, add 0x2 and remove 0x4: (0x5|0x2)&~0x4 =
    // 0x3. The view is refreshed only when the result differs.
    const LONG flags = (folderFlags_ | dwAdd) & ~static_cast<LONG>(dwRemove);
    if (flags != folderFlags_)
    {
        folderFlags_ = flags;
        RefreshView(false);
    }
    return S_OK;
}

STDMETHODIMP CSorvane::get_ViewFolderFlags(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = folderFlags_;
    return S_OK;
}

HRESULT CSorvane::OpenFolder(const VARIANT& path, IXeltFolder** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (framework::IsNullReference(path))
        return E_INVALIDARG;
    framework::ComObject<CXeltFolder>* created = nullptr;
    HRESULT hr = framework::ComObject<CXeltFolder>::Create(&created);
    if (FAILED(hr))
        return hr;
    framework::Held<framework::ComObject<CXeltFolder>> folder;
    folder.share(created);
    // The result of _Open below is not checked, so the return value is this QueryInterface result.
    hr = folder->QueryInterface(IID_IXeltFolder, reinterpret_cast<void**>(out));
    if (FAILED(hr))
        return hr;
    // A path that names nothing leaves the folder without a list; the object is handed out anyway.
    (*out)->_Open(path);
    return hr;
}

STDMETHODIMP CSorvane::get_SpecialFolder(SpecialFolderPathConstants anSpecialFolder, IXeltFolder** pVal)
{
    // An integer VARIANT owns nothing, so it needs no VariantInit or VariantClear.
    VARIANT number;
    V_VT(&number) = VT_I4;
    V_I4(&number) = anSpecialFolder;
    return OpenFolder(number, pVal);
}

STDMETHODIMP CSorvane::get_ShellFolder(VARIANT anPath, IXeltFolder** pVal)
{
    return OpenFolder(anPath, pVal);
}

STDMETHODIMP CSorvane::get_BrowseFolder(VARIANT* pVal)
{
    if (!pVal)
        return E_POINTER;
    // Whatever pVal held is released, so the caller must pass an initialized VARIANT.
    VariantClear(pVal);
    if (!currentFolder_)
        return E_FAIL;
    V_VT(pVal) = VT_DISPATCH;
    return currentFolder_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&V_DISPATCH(pVal)));
}

STDMETHODIMP CSorvane::put_BrowseFolder(VARIANT value)
{
    if (framework::IsNullReference(value))
        return E_INVALIDARG;
    LPITEMIDLIST list = VariantToIDList(&value);
    // A value that yields no item list is accepted with S_OK and changes nothing.
    if (!list)
        return S_OK;
    framework::Held<IShellFolder> desktop;
    if (SUCCEEDED(SHGetDesktopFolder(desktop.out())))
    {
        framework::Held<IShellFolder> folder;
        if (SUCCEEDED(desktop->BindToObject(list, nullptr, IID_IShellFolder, folder.outVoid())))
            browser_->BrowseTo(folder.get(), true, list);
        else
            // The desktop's own empty list binds to nothing: it is the desktop.
            browser_->BrowseTo(desktop.get(), true, list);
    }
    // The list is freed whether or not the desktop folder could be obtained.
    FreeIDList(list);
    return S_OK;
}

STDMETHODIMP CSorvane::get_IncludeObjectType(IncludeObjectEnum* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = browser_->GetIncludeObjectType();
    return S_OK;
}

STDMETHODIMP CSorvane::put_IncludeObjectType(IncludeObjectEnum value)
{
    // The view is rebuilt, keeping its state, only when the browser's setter returns true.
    if (browser_->SetIncludeObjectType(value))
        RefreshView(true);
    return S_OK;
}

STDMETHODIMP CSorvane::UpOneLevel()
{
    browser_->GoUpOneLevel();
    return S_OK;
}

STDMETHODIMP CSorvane::get_FilePattern(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = filePattern_ ? SysAllocStringLen(filePattern_, SysStringLen(filePattern_)) : SysAllocString(L"");
    return *pVal ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CSorvane::put_FilePattern(BSTR value)
{
    // The new copy is made before the old pattern is freed, so an allocation failure keeps the old
    // pattern. A null value stores a null pattern.
    BSTR copy = nullptr;
    if (value)
    {
        copy = SysAllocStringLen(value, SysStringLen(value));
        if (!copy)
            return E_OUTOFMEMORY;
    }
    SysFreeString(filePattern_);
    filePattern_ = copy;
    // Only the pattern filter, IncludeFoldersAndPattern, reads the stored pattern, so the other
    // modes need no refresh.
    if (browser_->GetIncludeObjectType() == PatternObjects)
        RefreshView(true);
    return S_OK;
}

STDMETHODIMP CSorvane::get_MatchPattern(BSTR strPattern, BSTR strWord, VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    return framework::Guarded([&] {
        *pVal = CMaskWord(strPattern).Match(strWord) ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    });
}

STDMETHODIMP CSorvane::get__EnumObject(IXeltObject**)
{
    return S_OK;
}

STDMETHODIMP CSorvane::get_Enabled(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = enabled_;
    return S_OK;
}

STDMETHODIMP CSorvane::put_Enabled(VARIANT_BOOL value)
{
    // The value is kept even without a window. OnCreate passes it back through this setter once
    // the window exists.
    enabled_ = value;
    HWND window = Window();
    if (IsDesignMode() || !window)
        return S_OK;
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR wanted =
        value == VARIANT_FALSE ? (style | WS_DISABLED) : (style & ~static_cast<LONG_PTR>(WS_DISABLED));
    // The style is written only when WS_DISABLED actually changes.
    if (wanted != style)
        SetWindowLongPtrW(window, GWL_STYLE, wanted);
    return S_OK;
}

STDMETHODIMP CSorvane::get_Version(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = SysAllocString(L"1.00.009");
    return *pVal ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CSorvane::put_Version(BSTR)
{
    return S_OK;
}

STDMETHODIMP CSorvane::get_Objects(IXeltObjects** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    if (!items_)
        return E_FAIL;
    return items_->QueryInterface(IID_IXeltObjects, reinterpret_cast<void**>(pVal));
}

STDMETHODIMP CSorvane::get_hWnd(LONG* phwnd)
{
    if (!phwnd)
        return E_POINTER;
    *phwnd = static_cast<LONG>(reinterpret_cast<LONG_PTR>(Window()));
    return S_OK;
}

STDMETHODIMP CSorvane::Refresh()
{
    // Without a window the message would go to the thread's queue and reach nobody.
    if (Window())
        PostMessageW(Window(), WM_INITREFRESH, 0, 0);
    return S_OK;
}

HRESULT CSorvane::SetFont(IFontDisp* font, bool clone)
{
    return framework::Guarded([&] {
        // S_FALSE from the edit request refuses the change, and the font is left as it was.
        if (FireOnRequestEdit(fontId) == S_FALSE)
            return S_FALSE;
        // Clearing first means a null font leaves the browser with none. put_Font hands over a
        // clone, putref_Font the caller's own object.
        browser_->SetFont(nullptr);
        if (font)
            browser_->SetFont(clone ? CloneFont(font).get() : font);
        SetDirty(true);
        FireOnChanged(fontId);
        FireViewChange();
        SendOnDataChange();
        return S_OK;
    });
}

STDMETHODIMP CSorvane::put_Font(IFontDisp* value)
{
    return SetFont(value, true);
}

STDMETHODIMP CSorvane::putref_Font(IFontDisp* value)
{
    return SetFont(value, false);
}

STDMETHODIMP CSorvane::get_Font(IFontDisp** ppFont)
{
    if (!ppFont)
        return E_POINTER;
    *ppFont = browser_->Font().copy();
    return S_OK;
}

// --- OLE control ---------------------------------------------------------------------

STDMETHODIMP CSorvane::Close(DWORD saveOption)
{
    // The view is closed before the base class closes the object.
    browser_->CloseView();
    return OleObject::Close(saveOption);
}

STDMETHODIMP CSorvane::SetObjectRects(LPCRECT position, LPCRECT clip)
{
    // The view takes the new size as width and height: a position of {10,20,110,70} gives 100 by
    // 50.
    if (position)
        browser_->GetShellFolder().ResizeView(position->right - position->left, position->bottom - position->top);
    return InPlaceObject::SetObjectRects(position, clip);
}

STDMETHODIMP CSorvane::TranslateAccelerator(LPMSG message)
{
    // Arrow keys are reported as untranslated, so the container passes them on instead of using
    // them as accelerators.
    if (message && message->message == WM_KEYDOWN && message->wParam >= VK_LEFT && message->wParam <= VK_DOWN)
        return S_FALSE;
    return InPlaceActiveObject::TranslateAccelerator(message);
}

HRESULT CSorvane::FireViewChange()
{
    // The browser applies its font again after each successful view change.
    const HRESULT hr = ControlBase::FireViewChange();
    if (SUCCEEDED(hr))
        browser_->ApplyFont();
    return hr;
}

bool CSorvane::IsDesignMode()
{
    VARIANT userMode;
    const HRESULT hr = GetAmbientProperty(DISPID_AMBIENT_USERMODE, &userMode);
    const bool runMode = SUCCEEDED(hr) && V_VT(&userMode) == VT_BOOL && V_BOOL(&userMode) != VARIANT_FALSE;
    VariantClear(&userMode);
    // A container without this ambient, or one that returns a non-boolean, counts as design mode.
    return !runMode;
}

// Browses the shown folder again, passing keep on to BrowseTo. Nothing happens when no folder is
// shown.
void CSorvane::RefreshView(bool keep)
{
    framework::Held<IShellFolder> folder;
    // A reference to the shown folder is held for the call, because BrowseTo is given the folder
    // the browser shows now.
    folder.share(browser_->GetShellFolder().ShownFolder());
    if (!folder)
        return;
    HWND window = Window();
    const bool visible = window && (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE);
    // A visible window is hidden without redraw while browsing, then shown and painted at once by
    // pumping paint messages.
    if (visible)
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    browser_->BrowseTo(folder.get(), keep, nullptr);
    if (visible)
    {
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        PumpPaintMessages();
    }
}

FOLDERSETTINGS CSorvane::NewViewSettings()
{
    // The settings are the view mode and the folder flags, in FOLDERSETTINGS field order.
    return {static_cast<UINT>(viewMode_), static_cast<UINT>(folderFlags_)};
}

HRESULT CSorvane::ShowPropertyPages(HWND parent)
{
    return framework::Guarded([&] {
        std::vector<CLSID> pages = Pages();
        IUnknown* self = ControlUnknown();
        // A property frame for this one object, with every page that Pages returns.
        return OleCreatePropertyFrame(parent, 0, 0, nullptr, 1, &self, static_cast<ULONG>(pages.size()), pages.data(),
                                      LOCALE_USER_DEFAULT, 0, nullptr);
    });
}

// --- Persistence ---------------------------------------------------------------------

HRESULT CSorvane::SaveAfterMap(IStream* stream)
{
    // The folder flags are not in the property map, so they are written after it as a 4-byte
    // integer VARIANT.
    VARIANT flags;
    V_VT(&flags) = VT_I4;
    V_I4(&flags) = folderFlags_;
    return framework::WriteVariant(stream, flags, plainValue);
}

void CSorvane::LoadAfterMap(IStream* stream)
{
    VARIANT flags;
    VariantInit(&flags);
    // Any value that converts to VT_I4 is accepted; a stored VT_I2 5 loads as 5. If reading or
    // conversion fails, the flags stay as they were.
    if (SUCCEEDED(framework::ReadVariant(stream, &flags, plainValue)) &&
        SUCCEEDED(VariantChangeType(&flags, &flags, 0, VT_I4)))
        folderFlags_ = V_I4(&flags);
    VariantClear(&flags);
}

// --- The control window --------------------------------------------------------------

ATOM CSorvane::ControlWindowClass()
{
    return RegisterSorvaneWindowClass(framework::Module::Instance().ResourceInstance(), &WindowProcedure);
}

LRESULT CSorvane::OnCreate()
{
    framework::Held<IShellFolder> desktop;
    if (SUCCEEDED(SHGetDesktopFolder(desktop.out())))
        browser_->BrowseTo(desktop.get(), true, nullptr);
    put_Enabled(enabled_);
    // Posted, so the refresh runs after window creation has finished.
    PostMessageW(Window(), WM_INITREFRESH, 0, 0);
    return 0;
}

void CSorvane::OnSetFocus()
{
    // Focus on an in-place control first makes it UI-active.
    if (InPlaceActive() && !UIActive())
        InPlaceActivate(OLEIVERB_UIACTIVATE);
    HWND window = Window();
    // Focus already inside the control's children stays where it is; otherwise it moves to the
    // list in the browser's window.
    if (!window || IsChild(window, GetFocus()))
        return;
    HWND owner = nullptr;
    browser_->GetWindow(&owner);
    if (HWND list = owner ? GetDlgItem(owner, viewListId) : nullptr)
        SetFocus(list);
}

void CSorvane::OnBrowseFolderChange()
{
    // A container's handler that pumps messages gets no second event inside the first.
    if (InterlockedIncrement(&eventReentry_) != 1)
    {
        InterlockedDecrement(&eventReentry_);
        return;
    }
    try
    {
        events_.Fire_BrowseFolderChange();
    }
    catch (...)
    {
    }
    // Reached also after a caught exception, so the count always returns to zero.
    InterlockedDecrement(&eventReentry_);
}

LRESULT CSorvane::ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    // Assumed handled; only messages that fall through every case below clear it.
    handled = true;
    if (message == WM_UPONELEVEL)
    {
        browser_->GoUpOneLevel();
        return 0;
    }
    if (message == WM_BROWSEFOLDERCHANGE)
    {
        OnBrowseFolderChange();
        return 0;
    }
    if (message == WM_ONSELECT)
    {
        // The folder's reference came with the message.
        framework::Held<IShellFolder> folder(reinterpret_cast<IShellFolder*>(lParam));
        if (folder)
        {
            browser_->BrowseTo(folder.get(), true, nullptr);
            // The window text is set only when a folder arrived and was browsed.
            SetWindowTextW(Window(), L"Exploring");
        }
        return 0;
    }
    if (message == WM_CLICK)
    {
        events_.Fire_Click();
        return 0;
    }
    if (message == WM_DBLCLICK)
    {
        events_.Fire_DblClick();
        return 0;
    }
    if (message == WM_INITREFRESH)
    {
        RefreshView(true);
        return 0;
    }
    switch (message)
    {
    case WM_CREATE:
        return OnCreate();
    case getShellBrowserMessage:
        // The browser is returned as its IShellBrowser part; the static_cast adjusts the pointer
        // to that interface.
        return reinterpret_cast<LRESULT>(static_cast<IShellBrowser*>(browser_.get()));
    case WM_SETFOCUS:
        OnSetFocus();
        return 0;
    case WM_KEYDOWN:
    {
        // Key codes below 27 raise no event: 9 is dropped and 65 fires.
        const short key = static_cast<short>(LOWORD(wParam));
        if (key >= 27)
            events_.Fire_KeyPress(key);
        return 0;
    }
    case WM_ERASEBKGND:
        // Nonzero reports the background as erased, so no default erasing is drawn.
        return 1;
    default:
        break;
    }
    if (IsReflected(message))
        return DefWindowProcW(Window(), message - OCM__BASE, wParam, lParam);
    handled = false;
    return 0;
}
