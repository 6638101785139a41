// The control's persisted stream: its layout, a round trip, versions and short streams.
#include <gtest/gtest.h>

#include <windows.h>
#include <olectl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "AutomationFixture.h"
#include "ControlHost.h"
#include "Uncounted.h"

namespace {

// Uses the size Stat reports rather than the size of the global block, so only the bytes written
// are copied.
std::vector<BYTE> BytesOf(IStream* stream)
{
    HGLOBAL memory = nullptr;
    GetHGlobalFromStream(stream, &memory);
    STATSTG status = {};
    stream->Stat(&status, STATFLAG_NONAME);
    const auto* data = static_cast<const BYTE*>(GlobalLock(memory));
    std::vector<BYTE> bytes(data, data + status.cbSize.QuadPart);
    GlobalUnlock(memory);
    return bytes;
}

// The stream is rewound after the write so that Load reads from the first byte; the caller takes
// over the reference CreateStreamOnHGlobal gave.
IStream* StreamOf(const std::vector<BYTE>& bytes)
{
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    LARGE_INTEGER start = {};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    return stream;
}

template <class T>
T Read(const std::vector<BYTE>& bytes, size_t& at)
{
    T value{};
    // A read past the end gives a zero value yet still advances at, so a short stream shows up as
    // zeros and an at beyond the size instead of a read outside the vector.
    if (at + sizeof value <= bytes.size())
        std::memcpy(&value, bytes.data() + at, sizeof value);
    at += sizeof value;
    return value;
}

// A font object of the container's own class, which it saves as that class.
class ContainerFontData final : public Uncounted<IPersistStream>
{
public:
    STDMETHOD(GetClassID)(CLSID* clsid) override
    {
        // Any class but the system's standard font.
        *clsid = CLSID_XeltFolder;
        return S_OK;
    }
    STDMETHOD(IsDirty)() override { return S_FALSE; }
    STDMETHOD(Load)(IStream*) override { return S_OK; }
    STDMETHOD(Save)(IStream*, BOOL) override { return S_OK; }
    STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override
    {
        size->QuadPart = 0;
        return S_OK;
    }
};

class ContainerFont final : public Uncounted<IFontDisp>
{
public:
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override
    {
        // A query for IPersistStream or IPersist reaches the embedded ContainerFontData, so the
        // control sees that object's class id when it asks this font for one.
        if (iid == IID_IPersistStream || iid == IID_IPersist)
            *out = static_cast<IPersistStream*>(&data);
        else if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IFontDisp)
            *out = static_cast<IFontDisp*>(this);
        else
        {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        return S_OK;
    }
    STDMETHOD(GetTypeInfoCount)(UINT*) override { return E_NOTIMPL; }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHOD(Invoke)(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    ContainerFontData data;
};

class ControlPersistence : public ControlTest
{
protected:
    // Save is asked to clear the dirty state; a failing Save fails the test, but the stream's
    // bytes are still returned.
    std::vector<BYTE> Saved(ISorvane* of)
    {
        Held<IPersistStreamInit> persist;
        of->QueryInterface(IID_IPersistStreamInit, persist.outVoid());
        Held<IStream> stream;
        CreateStreamOnHGlobal(nullptr, TRUE, stream.out());
        EXPECT_EQ(S_OK, persist->Save(stream.get(), TRUE));
        return BytesOf(stream.get());
    }

    HRESULT LoadInto(ISorvane* into, const std::vector<BYTE>& bytes)
    {
        Held<IPersistStreamInit> persist;
        into->QueryInterface(IID_IPersistStreamInit, persist.outVoid());
        Held<IStream> stream(StreamOf(bytes));
        return persist->Load(stream.get());
    }

    HRESULT IsDirty(ISorvane* of)
    {
        Held<IPersistStreamInit> persist;
        of->QueryInterface(IID_IPersistStreamInit, persist.outVoid());
        return persist->IsDirty();
    }
};

TEST_F(ControlPersistence, DefaultStreamHasTheFieldsInOrder)
{
    // With the font removed, the font field holds only a null class id, which keeps the layout
    // fixed: the version, the two extent values, then each property as its VARTYPE tag followed by
    // its value.
    control->putref_Font(nullptr);
    const std::vector<BYTE> bytes = Saved(control.get());
    size_t at = 0;
    EXPECT_EQ(0x0300u, Read<DWORD>(bytes, at));
    EXPECT_EQ(5080, Read<LONG>(bytes, at));
    EXPECT_EQ(5080, Read<LONG>(bytes, at));
    EXPECT_EQ(VT_I4, Read<VARTYPE>(bytes, at));
    EXPECT_EQ(Details, Read<LONG>(bytes, at));
    EXPECT_EQ(VT_I4, Read<VARTYPE>(bytes, at));
    EXPECT_EQ(AllObjects, Read<LONG>(bytes, at));
    EXPECT_EQ(VT_BSTR, Read<VARTYPE>(bytes, at));
    // The length counts bytes: four wide characters of two bytes each.
    ASSERT_EQ(8u, Read<ULONG>(bytes, at));  // "*.*" and its terminator
    EXPECT_EQ(0, std::memcmp(bytes.data() + at, L"*.*", 8));
    at += 8;
    EXPECT_EQ(VT_BOOL, Read<VARTYPE>(bytes, at));
    // VARIANT_TRUE is stored as its 16 bits, 0xFFFF.
    EXPECT_EQ(0xFFFF, Read<WORD>(bytes, at));
    EXPECT_EQ(VT_DISPATCH, Read<VARTYPE>(bytes, at));
    EXPECT_EQ(CLSID_NULL, Read<CLSID>(bytes, at));  // no font
    EXPECT_EQ(VT_I4, Read<VARTYPE>(bytes, at));
    EXPECT_EQ(0x40, Read<LONG>(bytes, at));
    // The folder flags, 0x40 by default, are the last field: nothing follows them.
    EXPECT_EQ(bytes.size(), at);
}

TEST_F(ControlPersistence, NoPatternIsSavedAsTheEmptyText)
{
    control->put_FilePattern(nullptr);
    control->putref_Font(nullptr);
    const std::vector<BYTE> bytes = Saved(control.get());
    // 4 version bytes, 8 of extent and two 6-byte fields of tag and LONG put the pattern's tag at
    // byte 24.
    size_t at = 4 + 8 + 6 + 6;
    EXPECT_EQ(VT_BSTR, Read<VARTYPE>(bytes, at));
    // A missing pattern is written as the empty text: a length of 2 bytes that hold only the
    // terminator.
    EXPECT_EQ(2u, Read<ULONG>(bytes, at));
    EXPECT_EQ(0, Read<WCHAR>(bytes, at));
    EXPECT_EQ(VT_BOOL, Read<VARTYPE>(bytes, at));
}

TEST_F(ControlPersistence, EveryPropertySurvivesARoundTrip)
{
    control->put_ViewMode(SmallIcon);
    control->put_IncludeObjectType(PatternObjects);
    BSTR pattern = SysAllocString(L"*.txt");
    control->put_FilePattern(pattern);
    SysFreeString(pattern);
    control->put_Enabled(VARIANT_FALSE);
    // Removing SingleSel from the default flags leaves only the two added ones, as the copy shows
    // below.
    control->ModifyFolderFlags(static_cast<FolderFlagsEnum>(AutoArrange | NoIcons), SingleSel);
    Held<IOleObject> object(Query<IOleObject>(IID_IOleObject));
    SIZEL size = {1000, 2000};
    object->SetExtent(DVASPECT_CONTENT, &size);
    // The size is a CY in ten-thousandths of a point, so 120000 asks for 12 points; a weight of
    // 700 is bold.
    FONTDESC description = {sizeof description,
                            const_cast<LPOLESTR>(L"Courier New"),
                            {{120000, 0}},
                            700,
                            DEFAULT_CHARSET,
                            FALSE,
                            FALSE,
                            FALSE};
    Held<IFontDisp> font;
    OleCreateFontIndirect(&description, IID_IFontDisp, font.outVoid());
    control->put_Font(font.get());
    // The size a font reports follows the face the machine has for it: compare like with like.
    Held<IFont> putFont;
    font->QueryInterface(IID_IFont, putFont.outVoid());
    CY putPoints = {};
    putFont->get_Size(&putPoints);

    const std::vector<BYTE> bytes = Saved(control.get());
    Held<ISorvane> copy(NewControl(library));
    // A new control counts as dirty until something is loaded into it; a full Load clears that.
    EXPECT_EQ(S_OK, IsDirty(copy.get()));
    ASSERT_EQ(S_OK, LoadInto(copy.get(), bytes));
    EXPECT_EQ(S_FALSE, IsDirty(copy.get()));

    ViewModeType mode{};
    copy->get_ViewMode(&mode);
    EXPECT_EQ(SmallIcon, mode);
    IncludeObjectEnum include{};
    copy->get_IncludeObjectType(&include);
    EXPECT_EQ(PatternObjects, include);
    BSTR loaded = nullptr;
    copy->get_FilePattern(&loaded);
    EXPECT_EQ(L"*.txt", TakeText(loaded));
    VARIANT_BOOL enabled = VARIANT_TRUE;
    copy->get_Enabled(&enabled);
    EXPECT_EQ(VARIANT_FALSE, enabled);
    LONG flags = 0;
    copy->get_ViewFolderFlags(&flags);
    EXPECT_EQ(AutoArrange | NoIcons, flags);
    Held<IOleObject> copyObject;
    copy->QueryInterface(IID_IOleObject, copyObject.outVoid());
    SIZEL extent = {};
    copyObject->GetExtent(DVASPECT_CONTENT, &extent);
    EXPECT_EQ(1000, extent.cx);
    EXPECT_EQ(2000, extent.cy);
    Held<IFontDisp> loadedFont;
    copy->get_Font(loadedFont.out());
    ASSERT_TRUE(loadedFont);
    Held<IFont> described;
    loadedFont->QueryInterface(IID_IFont, described.outVoid());
    CY points = {};
    described->get_Size(&points);
    EXPECT_EQ(putPoints.int64, points.int64);
    BOOL bold = FALSE;
    described->get_Bold(&bold);
    EXPECT_TRUE(bold);

    // Saved again, the fields around the font's own data come out the same.
    const std::vector<BYTE> again = Saved(copy.get());
    // The font's own bytes can differ between saves, so only the fields before them and the last 6
    // bytes, the folder flags' tag and value, are compared. The count: 24 bytes, then the
    // pattern's tag, length and 12 bytes for "*.txt" with its terminator, then Enabled's 4 bytes
    // and the font's 2-byte tag.
    const size_t beforeFont = 4 + 8 + 6 + 6 + (2 + 4 + 12) + 4 + 2;
    ASSERT_GT(again.size(), beforeFont + 6);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + beforeFont, again.begin()));
    EXPECT_TRUE(std::equal(bytes.end() - 6, bytes.end(), again.end() - 6));
}

TEST_F(ControlPersistence, NullFontLoadsAsNoFont)
{
    control->putref_Font(nullptr);
    const std::vector<BYTE> bytes = Saved(control.get());
    Held<ISorvane> copy(NewControl(library));
    ASSERT_EQ(S_OK, LoadInto(copy.get(), bytes));
    // The out pointer starts non-null so that the test sees the getter write null into it.
    IFontDisp* font = reinterpret_cast<IFontDisp*>(1);
    copy->get_Font(&font);
    EXPECT_EQ(nullptr, font);
    EXPECT_EQ(S_FALSE, IsDirty(copy.get()));
}

TEST_F(ControlPersistence, NewerVersionLoadsNothingAndStillAnswersOk)
{
    control->put_ViewMode(List);
    std::vector<BYTE> bytes = Saved(control.get());
    // The version is stored little-endian, so its first byte is the low one: 0x0300 becomes
    // 0x0301.
    bytes[0] = 0x01;  // version 0x301
    Held<ISorvane> copy(NewControl(library));
    EXPECT_EQ(S_OK, LoadInto(copy.get(), bytes));
    ViewModeType mode{};
    copy->get_ViewMode(&mode);
    // Nothing was read, so the copy keeps its default view mode instead of the saved List.
    EXPECT_EQ(Details, mode);
    EXPECT_EQ(S_OK, IsDirty(copy.get()));  // nothing was loaded
}

TEST_F(ControlPersistence, ShortStreamKeepsWhatWasReadBeforeTheEnd)
{
    control->put_ViewMode(LargeIcons);
    control->ModifyFolderFlags(NoFlag, SingleSel);
    std::vector<BYTE> bytes = Saved(control.get());
    // 21 bytes: the version, the extent, the whole view-mode field and 3 of the 6 bytes of the
    // next field.
    bytes.resize(4 + 8 + 6 + 3);  // ends inside IncludeObjectType
    Held<ISorvane> copy(NewControl(library));
    EXPECT_EQ(S_OK, LoadInto(copy.get(), bytes));
    ViewModeType mode{};
    copy->get_ViewMode(&mode);
    // What was read whole before the end is kept; the load still answers S_OK, yet the control
    // stays dirty.
    EXPECT_EQ(LargeIcons, mode);
    LONG flags = 0;
    copy->get_ViewFolderFlags(&flags);
    EXPECT_EQ(0x40, flags);  // the folder flags come only after a whole map
    EXPECT_EQ(S_OK, IsDirty(copy.get()));
}

TEST_F(ControlPersistence, AValueAStreamCouldNotGiveBackIsNotSaved)
{
    const std::wstring longest(32767, L'a');  // the longest pattern a stream holds
    const struct
    {
        const char* what;
        std::wstring pattern;
        bool containerFont;
        HRESULT saved;
    } cases[] = {
        {"the longest pattern", longest, false, S_OK},
        {"a pattern one character longer", longest + L"a", false, STG_E_CANTSAVE},
        {"a font of the container's own class", L"*.*", true, STG_E_CANTSAVE},
    };
    ContainerFont font;
    Held<IPersistStreamInit> persist(Query<IPersistStreamInit>(IID_IPersistStreamInit));
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        BSTR pattern = SysAllocStringLen(test.pattern.data(), static_cast<UINT>(test.pattern.size()));
        control->put_FilePattern(pattern);
        SysFreeString(pattern);
        control->putref_Font(test.containerFont ? &font : nullptr);
        Held<IStream> stream;
        CreateStreamOnHGlobal(nullptr, TRUE, stream.out());
        EXPECT_EQ(test.saved, persist->Save(stream.get(), TRUE));
        // A failed Save leaves the control dirty; a successful one, asked to clear it, leaves it
        // clean.
        EXPECT_EQ(test.saved == S_OK ? S_FALSE : S_OK, persist->IsDirty());
        if (test.saved != S_OK)
            continue;
        Held<ISorvane> copy(NewControl(library));
        // Only saves that succeeded are loaded back, to show that the longest pattern returns
        // whole.
        ASSERT_EQ(S_OK, LoadInto(copy.get(), BytesOf(stream.get())));
        BSTR loaded = nullptr;
        copy->get_FilePattern(&loaded);
        EXPECT_EQ(test.pattern, TakeText(loaded));
    }
    control->putref_Font(nullptr);  // the control lets go of the font before it goes
}

TEST_F(ControlPersistence, StreamWithoutFolderFlagsKeepsTheStoredFlags)
{
    control->ModifyFolderFlags(AutoArrange, NoFlag);
    std::vector<BYTE> bytes = Saved(control.get());
    // Dropping the last 6 bytes removes exactly the folder flags' tag and value.
    bytes.resize(bytes.size() - 6);
    Held<ISorvane> copy(NewControl(library));
    EXPECT_EQ(S_OK, LoadInto(copy.get(), bytes));
    LONG flags = 0;
    copy->get_ViewFolderFlags(&flags);
    // The copy keeps its default 0x40, not the AutoArrange that was added before the save.
    EXPECT_EQ(0x40, flags);
    // Unlike a stream that ends inside a field, a stream that ends just before the folder flags
    // counts as a full load.
    EXPECT_EQ(S_FALSE, IsDirty(copy.get()));
}

TEST_F(ControlPersistence, InitNewKeepsTheDefaults)
{
    Held<IPersistStreamInit> persist(Query<IPersistStreamInit>(IID_IPersistStreamInit));
    // InitNew on a fresh control leaves its defaults in place, as the view mode shows.
    EXPECT_EQ(S_OK, persist->InitNew());
    ViewModeType mode{};
    control->get_ViewMode(&mode);
    EXPECT_EQ(Details, mode);
    CLSID clsid = CLSID_NULL;
    EXPECT_EQ(S_OK, persist->GetClassID(&clsid));
    EXPECT_EQ(CLSID_Sorvane, clsid);
}

TEST_F(ControlPersistence, StorageKeepsTheSameDataInContents)
{
    control->put_ViewMode(List);
    Held<ILockBytes> bytes;
    ASSERT_EQ(S_OK, CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.out()));
    Held<IStorage> storage;
    ASSERT_EQ(S_OK, StgCreateDocfileOnILockBytes(bytes.get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                                 storage.out()));
    Held<IPersistStorage> persist(Query<IPersistStorage>(IID_IPersistStorage));
    // IPersistStorage writes the same layout into a stream named Contents, whose first DWORD is
    // the version.
    ASSERT_EQ(S_OK, persist->Save(storage.get(), TRUE));
    EXPECT_EQ(S_FALSE, persist->IsDirty());

    {
        // The Contents stream is opened share-exclusive, so it is released at the end of this
        // block before Load opens it again.
        Held<IStream> contents;
        ASSERT_EQ(S_OK, storage->OpenStream(L"Contents", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, contents.out()));
        DWORD version = 0;
        contents->Read(&version, sizeof version, nullptr);
        EXPECT_EQ(0x0300u, version);
    }

    Held<ISorvane> copy(NewControl(library));
    Held<IPersistStorage> copyPersist;
    copy->QueryInterface(IID_IPersistStorage, copyPersist.outVoid());
    ASSERT_EQ(S_OK, copyPersist->Load(storage.get()));
    ViewModeType mode{};
    copy->get_ViewMode(&mode);
    EXPECT_EQ(List, mode);
}

}  // namespace
