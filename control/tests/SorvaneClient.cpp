// A host process of the tests' own, as a container would be: it makes the control and its
// objects and then makes the malformed calls ("calls FIRST"), loads the damaged streams
// ("streams FIRST") or matches a pattern with no memory left ("memory 0") from case FIRST
// on, printing "case N ..." after each case. A case that ends the process is found by the
// test that started it, which starts it again after it.
#include <windows.h>
#include <commctrl.h>
#include <ocidl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AutomationFixture.h"
#include "ControlHost.h"
#include "MalformedCalls.h"
#include "StreamSamples.h"

namespace {

// Each line leaves at once: the process may end at the next case.
void Report(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// The message queue emptied without waiting for more.
void TakeMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Exit codes of a host that could not set itself up; any other end is a case's doing.
constexpr int usageError = 64;
constexpr int noTargets = 65;
constexpr int setupFailed = 66;

// Selects the first item of the control's view, as a click in its list would.
void SelectFirstItem(ISorvane* control)
{
    LONG window = 0;
    control->get_hWnd(&window);
    HWND view = GetWindow(reinterpret_cast<HWND>(static_cast<LONG_PTR>(window)), GW_CHILD);
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(GetDlgItem(view, 1), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
}

// The control still answers, through its vtable and by name.
bool ControlAnswers(ISorvane* control)
{
    BSTR version = nullptr;
    const bool byVtable = control->get_Version(&version) == S_OK && version;
    SysFreeString(version);
    Variant byName;
    return byVtable && InvokeByName(control, L"Version", DISPATCH_PROPERTYGET, {}, &byName.value) == S_OK;
}

// ... and so does a folder object.
bool HostAnswers(ISorvane* control, IXeltFolder* folder)
{
    BSTR path = nullptr;
    const bool folderAnswers = folder->get_Path(&path) == S_OK && path;
    SysFreeString(path);
    return folderAnswers && ControlAnswers(control);
}

int RunCalls(size_t first)
{
    SorvaneLibrary library;
    TempFolderTree tree;
    HWND container = CreateWindowExW(0, L"STATIC", L"Container", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                                     0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    Held<TestSite> site(new TestSite(container));
    Held<ISorvane> control(NewControl(library));
    Held<IOleObject> object;
    control->QueryInterface(IID_IOleObject, object.outVoid());
    object->SetClientSite(site.get());
    object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.get(), 0, container, &site->position);
    control->putref_Font(nullptr);

    Variant path;
    V_VT(&path.value) = VT_BSTR;
    V_BSTR(&path.value) = SysAllocString(tree.Root().c_str());
    Held<IXeltFolder> folder;
    control->get_ShellFolder(path.value, folder.out());
    VARIANT shown;
    V_VT(&shown) = VT_DISPATCH;
    V_DISPATCH(&shown) = folder.get();
    control->put_BrowseFolder(shown);
    PumpMessages();
    SelectFirstItem(control.get());
    Held<IXeltObjects> items;
    control->get_Objects(items.out());
    Held<IXeltObject> item;
    if (items)
    {
        items->Get(SelectedItems);
        items->get_Item(0, item.out());
    }
    if (!folder || !item)
    {
        Report("the host has no folder or item to call");
        return noTargets;
    }

    const CallTargets targets{control.get(), folder.get(), item.get(), items.get(), tree.Root().c_str()};
    const std::vector<MalformedCall>& calls = MalformedCalls();
    for (size_t index = first; index < calls.size(); ++index)
    {
        CallArguments call(calls[index], targets);
        Variant result;
        EXCEPINFO exception = {};
        UINT argumentError = 0xFFFF;
        const HRESULT hr = call.object->Invoke(DispatchMembers()[calls[index].member].id, IID_NULL, LOCALE_USER_DEFAULT,
                                               call.flags, &call.parameters, &result.value, &exception, &argumentError);
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
        TakeMessages();
        char line[128];
        wsprintfA(line, "case %u %08lx %u %08lx %d", static_cast<unsigned>(index), static_cast<unsigned long>(hr),
                  argumentError, static_cast<unsigned long>(exception.scode),
                  HostAnswers(control.get(), folder.get()) ? 1 : 0);
        Report(line);
    }
    object->Close(OLECLOSE_NOSAVE);
    object->SetClientSite(nullptr);
    DestroyWindow(container);
    return 0;
}

// True when the process cannot even reserve 2 GiB: a count near 2^31 cannot be met.
bool AddressSpaceLimited()
{
    void* reserved = VirtualAlloc(nullptr, 0x80000000ull, MEM_RESERVE, PAGE_NOACCESS);
    if (reserved)
        VirtualFree(reserved, 0, MEM_RELEASE);
    return !reserved;
}

// Reserves what is left of the process's address space, to the last megabyte; the
// reservations, to be given back.
std::vector<void*> ReserveWhatIsLeft()
{
    std::vector<void*> reserved;
    reserved.reserve(4096);
    for (SIZE_T size = SIZE_T{1} << 30; size >= (SIZE_T{1} << 20); size /= 2)
        while (reserved.size() < reserved.capacity())
        {
            void* block = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
            if (!block)
                break;
            reserved.push_back(block);
        }
    return reserved;
}

// A pattern match that needs more memory than the process has left (case 0).
int RunOutOfMemory()
{
    Report(std::string("limited ") + (AddressSpaceLimited() ? "yes" : "no"));
    SorvaneLibrary library;
    Held<ISorvane> control(NewControl(library));
    // Four million stars: the matcher's own copy of them takes 16 MB.
    const UINT length = 4u << 20;
    BSTR pattern = SysAllocStringLen(nullptr, length);
    std::fill(pattern, pattern + length, L'*');
    BSTR word = SysAllocString(L"a.txt");
    const std::vector<void*> reserved = ReserveWhatIsLeft();
    VARIANT_BOOL matched = VARIANT_FALSE;
    const HRESULT hr = control->get_MatchPattern(pattern, word, &matched);
    for (void* block : reserved)
        VirtualFree(block, 0, MEM_RELEASE);
    SysFreeString(pattern);
    SysFreeString(word);
    char line[64];
    wsprintfA(line, "case 0 %08lx %d", static_cast<unsigned long>(hr), ControlAnswers(control.get()) ? 1 : 0);
    Report(line);
    return 0;
}

int RunStreams(size_t first)
{
    Report(std::string("limited ") + (AddressSpaceLimited() ? "yes" : "no"));
    SorvaneLibrary library;
    for (size_t index = first; index < StreamSampleCount(); ++index)
    {
        const StreamSample sample = MakeStreamSample(index);
        Held<ISorvane> control(NewControl(library));
        Held<IPersistStreamInit> persist;
        control->QueryInterface(IID_IPersistStreamInit, persist.outVoid());
        Held<IStream> stream(StreamOver(sample.bytes));
        const HRESULT hr = persist->Load(stream.get());
        Report("case " + std::to_string(index) + " " + ReportLine(Observe(control.get(), hr)));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        Report("usage: SorvaneClient calls|streams|memory FIRST");
        return usageError;
    }
    const std::string mode = argv[1];
    const size_t first = std::strtoull(argv[2], nullptr, 10);
    ComApartment apartment;
    try
    {
        if (mode == "calls")
            return RunCalls(first);
        if (mode == "streams")
            return RunStreams(first);
        if (mode == "memory")
            return RunOutOfMemory();
    }
    catch (const std::exception& error)
    {
        Report(std::string("host failed: ") + error.what());
        return setupFailed;
    }
    Report("unknown mode " + mode);
    return usageError;
}
