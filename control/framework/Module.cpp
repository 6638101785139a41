/*
 * Keeps the in-process server's single Module: the object map of creatable classes, the module
 * handle, a lock count, and the type library loaded from the module's own file. Everything reads
 * what Init stored, so Init comes first. GetClassObject makes each class factory on its first
 * request and keeps it until Term resets it, and GetTypeInfo loads the type library once and
 * answers from it. RegisterServer and UnregisterServer run the map entries' registry updates in
 * order, then register or unregister that same type library.
 */
#include "Module.h"

#include <new>
#include <vector>

#include "ClassFactory.h"
#include "Guarded.h"

namespace framework {

Module& Module::Instance()
{
    static Module module;
    return module;
}

void Module::Init(std::span<ObjectMapEntry> objectMap, HINSTANCE instance, const GUID& libraryId)
{
    objectMap_ = objectMap;
    instance_ = instance;
    libraryId_ = libraryId;
}

void Module::Term()
{
    for (ObjectMapEntry& entry : objectMap_)
        entry.classObject.reset();
    typeLibrary_.reset();
}

LONG Module::Lock()
{
    return InterlockedIncrement(&locks_);
}

LONG Module::Unlock()
{
    return InterlockedDecrement(&locks_);
}

LONG Module::LockCount() const
{
    // Comparing with 0 and exchanging 0 leaves the count unchanged either way and returns its
    // current value as an interlocked read.
    return InterlockedCompareExchange(const_cast<LONG*>(&locks_), 0, 0);
}

std::wstring Module::FileName() const
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;)
    {
        const DWORD length = GetModuleFileNameW(instance_, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        // A result equal to the buffer size means the path was cut off: with a 300-character path
        // the first call returns 260, the buffer grows to 520, and the second call returns 300.
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

HRESULT Module::GetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    for (ObjectMapEntry& entry : objectMap_)
    {
        if (*entry.clsid != clsid)
            continue;
        // The factory is made once per entry and reused by later requests for the same class.
        if (!entry.classObject)
        {
            auto* factory = new (std::nothrow) ClassFactory(entry.createInstance);
            if (!factory)
                return E_OUTOFMEMORY;
            entry.classObject.share(factory);
        }
        return entry.classObject->QueryInterface(iid, out);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT Module::RunRegistryScripts(bool registering)
{
    for (const ObjectMapEntry& entry : objectMap_)
    {
        const HRESULT hr = entry.updateRegistry(registering);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT Module::RegisterServer()
{
    return Guarded([this] {
        HRESULT hr = RunRegistryScripts(true);
        if (FAILED(hr))
            return hr;
        Held<ITypeLib> library;
        std::wstring path = FileName();
        // REGKIND_NONE only loads the library; RegisterTypeLib then registers it with the module's
        // own path.
        hr = LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.out());
        if (FAILED(hr))
            return hr;
        return RegisterTypeLib(library.get(), path.data(), nullptr);
    });
}

HRESULT Module::UnregisterServer()
{
    return Guarded([this] {
        HRESULT hr = RunRegistryScripts(false);
        if (FAILED(hr))
            return hr;
        Held<ITypeLib> library;
        hr = LoadTypeLibEx(FileName().c_str(), REGKIND_NONE, library.out());
        if (FAILED(hr))
            return hr;
        TLIBATTR* attributes = nullptr;
        // Unregistering needs the library's id, version, locale and platform, which its attributes
        // hold.
        hr = library->GetLibAttr(&attributes);
        if (SUCCEEDED(hr))
        {
            hr = UnRegisterTypeLib(attributes->guid, attributes->wMajorVerNum, attributes->wMinorVerNum,
                                   attributes->lcid, attributes->syskind);
            library->ReleaseTLibAttr(attributes);
        }
        return hr;
    });
}

HRESULT Module::LoadTypeLibrary()
{
    if (typeLibrary_)
        return S_OK;
    return Guarded([this] { return LoadTypeLibEx(FileName().c_str(), REGKIND_NONE, typeLibrary_.out()); });
}

HRESULT Module::GetTypeInfo(REFGUID guid, ITypeInfo** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    const HRESULT hr = LoadTypeLibrary();
    if (FAILED(hr))
        return hr;
    return typeLibrary_->GetTypeInfoOfGuid(guid, out);
}

}  // namespace framework
