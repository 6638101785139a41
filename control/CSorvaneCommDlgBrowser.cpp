/*
 * Answers the shell view's common-dialog callbacks for its owning browser. Default commands go to
 * the browser, and state changes become the control's StateChange event. IncludeObject runs a
 * filter that SetFilterMode picks from the include-object type: everything, the control's
 * IncludeObject event, folders then the event, or folders plus items whose name matches the
 * control's file pattern. ownerBrowser_ may be null, and the call paths check it before use.
 */
#include "CSorvaneCommDlgBrowser.h"

#include "CMaskWord.h"
#include "CSorvaneBrowser.h"
#include "CXeltObject.h"
#include "DisplayName.h"
#include "ItemIDList.h"
#include "framework/Guarded.h"
#include "framework/Held.h"

namespace {

// All attributes a folder item may have in the high bits, SFGAO_FOLDER among them.
constexpr SFGAOF attributeRequest = 0xFFF00000;

}  // namespace

std::span<const framework::InterfaceEntry> CSorvaneCommDlgBrowser::Interfaces()
{
    static constexpr framework::InterfaceEntry table[] = {
        framework::Interface<CSorvaneCommDlgBrowser, ICommDlgBrowser>(IID_ICommDlgBrowser),
    };
    return table;
}

// S_OK in every case, so the view never carries out its own default action.
STDMETHODIMP CSorvaneCommDlgBrowser::OnDefaultCommand(IShellView* view)
{
    if (ownerBrowser_)
        ownerBrowser_->DefaultCommand(view);
    // Returns S_OK whether or not an owner browser handled the command.
    return S_OK;
}

STDMETHODIMP CSorvaneCommDlgBrowser::OnStateChange(IShellView*, ULONG change)
{
    SorvaneBrowserOwner* control = ownerBrowser_ ? ownerBrowser_->GetOwner() : nullptr;
    if (!control)
        return S_OK;
    try
    {
        control->Fire_StateChange(static_cast<StatesEnum>(change));
    }
    catch (...)
    {
        // A failing handler does not reach the view.
    }
    return S_OK;
}

STDMETHODIMP CSorvaneCommDlgBrowser::IncludeObject(IShellView*, PCUITEMID_CHILD item)
{
    return framework::Guarded([&] { return (this->*filter_)(item); });
}

void CSorvaneCommDlgBrowser::SetFilterMode(LONG mode)
{
    switch (mode)
    {
    case UserObjects:
        filter_ = &CSorvaneCommDlgBrowser::IncludeByEvent;
        break;
    case FoldersOnly:
        filter_ = &CSorvaneCommDlgBrowser::IncludeFoldersByEvent;
        break;
    case PatternObjects:
        filter_ = &CSorvaneCommDlgBrowser::IncludeFoldersAndPattern;
        break;
    // Any unknown mode includes every item.
    default:
        filter_ = &CSorvaneCommDlgBrowser::IncludeAll;
        break;
    }
}

void CSorvaneCommDlgBrowser::SetOwnerBrowser(CSorvaneBrowser* browser)
{
    ownerBrowser_ = browser;
    // The mode is read only here; a later change of include type takes effect only through another
    // SetFilterMode call.
    if (browser)
        SetFilterMode(browser->GetIncludeObjectType());
}

CSorvaneBrowser* CSorvaneCommDlgBrowser::GetOwnerBrowser()
{
    return ownerBrowser_;
}

HRESULT CSorvaneCommDlgBrowser::IncludeAll(PCUITEMID_CHILD)
{
    return S_OK;
}

HRESULT CSorvaneCommDlgBrowser::IncludeByEvent(PCUITEMID_CHILD item)
{
    // Starts as included, so a missing control or a failed object creation shows the item.
    VARIANT_BOOL include = VARIANT_TRUE;
    SorvaneBrowserOwner* control = ownerBrowser_ ? ownerBrowser_->GetOwner() : nullptr;
    framework::Held<IXeltObject> object;
    if (control && SUCCEEDED(CXeltObject::Create(ownerBrowser_->GetShellFolder().GetFilterFolder(), CopyIDList(item),
                                                 object.out())))
    {
        try
        {
            control->Fire_IncludeObject(object.get(), &include);
        }
        catch (...)
        {
            // A failing handler leaves the flag as it was.
        }
    }
    // Any nonzero answer from the event includes the item, not just VARIANT_TRUE.
    return include == 0 ? S_FALSE : S_OK;
}

HRESULT CSorvaneCommDlgBrowser::IncludeFoldersByEvent(PCUITEMID_CHILD item)
{
    SFGAOF attributes = 0;
    // Items whose attributes cannot be read, and items that are not folders, are hidden before the
    // event is asked.
    if (!ReadAttributes(item, &attributes) || !(attributes & SFGAO_FOLDER))
        return S_FALSE;
    return IncludeByEvent(item);
}

HRESULT CSorvaneCommDlgBrowser::IncludeFoldersAndPattern(PCUITEMID_CHILD item)
{
    SFGAOF attributes = 0;
    if (!ReadAttributes(item, &attributes))
        return S_FALSE;
    // Folders always show, whatever the pattern.
    if (attributes & SFGAO_FOLDER)
        return S_OK;
    // The wide name: in the ANSI code page, characters it cannot hold would all become one
    // placeholder and match one another.
    std::wstring name;
    // ReadAttributes succeeded above, so ownerBrowser_ is not null here.
    if (!GetDisplayNameWide(ownerBrowser_->GetShellFolder().GetFilterFolder(), item, SHGDN_FORPARSING, name))
        return S_FALSE;
    SorvaneBrowserOwner* control = ownerBrowser_->GetOwner();
    CMaskWord mask(control ? control->StoredFilePattern() : nullptr);
    // The parsing name can be a whole path, so only its file-name part is matched.
    return mask.Match(GetFileNamePart(name.c_str())) ? S_OK : S_FALSE;
}

bool CSorvaneCommDlgBrowser::ReadAttributes(PCUITEMID_CHILD item, SFGAOF* attributes)
{
    IShellFolder* folder = ownerBrowser_ ? ownerBrowser_->GetShellFolder().GetFilterFolder() : nullptr;
    if (!folder || !item)
        return false;
    *attributes = attributeRequest;
    PCUITEMID_CHILD items[] = {item};
    return SUCCEEDED(folder->GetAttributesOf(1, items, attributes));
}
