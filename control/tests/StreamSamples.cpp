/*
 * Builds the undamaged persisted stream entry by entry, noting where each entry ends, and derives
 * damaged samples from it: five fixed special cases and 8000 random ones. Each random sample comes
 * from a Mersenne Twister seeded with a fixed value and its own index, so the host that loads a
 * sample and the test that judges it rebuild the same bytes and expectations independently. Each
 * field of a sample is expected to come out as the default, as saved, as an exact text or as
 * anything. Most of these follow from the entry where the damage stops the load. Observe turns a
 * control into text fields, which ReportLine and ParseReport join and split on spaces.
 */
#include "StreamSamples.h"

#include <ocidl.h>
#include <olectl.h>

#include <cstring>
#include <random>
#include <sstream>

#include "framework/Held.h"

using framework::Held;

namespace {

// The longest pattern a stream may hold, in characters.
constexpr size_t longestPattern = 32767;
// Indices 0 to 4, taken by SpecialSample's four numbered cases and its default.
constexpr size_t specialSamples = 5;
// Indices 5 to 8004; the index modulo 8 picks the kind of damage in RandomSample.
constexpr size_t randomSamples = 8000;
constexpr unsigned seed = 0x50A7;
// A class of the system whose objects persist other objects inside them.
constexpr CLSID compositeMoniker = {0x00000309, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The entries of the stream in order; each ends where the next begins.
enum Entry : size_t
{
    Version,
    Width,
    Height,
    ViewModeEntry,
    IncludeObjectEntry,
    FilePatternEntry,
    EnabledEntry,
    FontEntry,
    FolderFlagsEntry,
    // Also means no entry is damaged: ExpectLoadEndedAt then expects every field saved and Clean
    // "1".
    entryCount
};

// The entry each observed property comes from.
constexpr Entry sourceOf[observedCount] = {
    Version,          Version,      Width,     Height,          ViewModeEntry, IncludeObjectEntry,
    FilePatternEntry, EnabledEntry, FontEntry, FolderFlagsEntry};

// ends[e] is the offset just past entry e, which is where entry e + 1 begins. In the saved layout
// Version ends at 4, Width at 8 and Height at 12, and the view mode, a 2-byte type tag and a LONG,
// ends at 18.
struct Layout
{
    std::vector<BYTE> bytes;
    std::array<size_t, entryCount> ends{};
};

template <class T>
void Put(std::vector<BYTE>& bytes, T value)
{
    const auto* raw = reinterpret_cast<const BYTE*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof value);
}

std::string Hex(const wchar_t* text, size_t length)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (size_t at = 0; at < length; ++at)
        for (int shift = 12; shift >= 0; shift -= 4)
            hex += digits[(text[at] >> shift) & 0xF];
    // Each character gives four lowercase digits, high first, so L"*." becomes "002a002e". An
    // empty text becomes "empty" so that no report field is empty and ParseReport's whitespace
    // split keeps the later fields in place.
    return hex.empty() ? "empty" : hex;
}

// A font of the system's standard class saved the OLE way: its class id, then its data.
std::vector<BYTE> SavedFont()
{
    // The size is a CY scaled by 10000: 120000 is 12 points, and Observe reports it as the number
    // 120000.
    FONTDESC description = {sizeof description,
                            const_cast<LPOLESTR>(L"Courier New"),
                            {{120000, 0}},
                            FW_BOLD,
                            DEFAULT_CHARSET,
                            FALSE,
                            FALSE,
                            FALSE};
    Held<IPersistStream> font;
    Held<IStream> stream;
    std::vector<BYTE> bytes;
    // If creating or saving the font fails, the entry holds no font bytes, only the type tag
    // MakeLayout writes before it.
    if (FAILED(OleCreateFontIndirect(&description, IID_IPersistStream, font.outVoid())) ||
        FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.out())) || FAILED(OleSaveToStream(font.get(), stream.get())))
        return bytes;
    HGLOBAL memory = nullptr;
    GetHGlobalFromStream(stream.get(), &memory);
    STATSTG status = {};
    // Stat's cbSize gives the length actually written, which is what gets copied out of the global
    // memory.
    stream->Stat(&status, STATFLAG_NONAME);
    const auto* data = static_cast<const BYTE*>(GlobalLock(memory));
    bytes.assign(data, data + status.cbSize.QuadPart);
    GlobalUnlock(memory);
    return bytes;
}

// Writes the entries in the order the control reads them and records each end as soon as the entry
// is written; the pattern argument lets special samples vary only the file pattern.
Layout MakeLayout(const std::wstring& pattern)
{
    Layout layout;
    std::vector<BYTE>& bytes = layout.bytes;
    Put<DWORD>(bytes, 0x0300);
    layout.ends[Version] = bytes.size();
    Put<LONG>(bytes, 1000);
    layout.ends[Width] = bytes.size();
    Put<LONG>(bytes, 2000);
    layout.ends[Height] = bytes.size();
    Put<VARTYPE>(bytes, VT_I4);
    Put<LONG>(bytes, List);
    layout.ends[ViewModeEntry] = bytes.size();
    Put<VARTYPE>(bytes, VT_I4);
    Put<LONG>(bytes, FoldersOnly);
    layout.ends[IncludeObjectEntry] = bytes.size();
    Put<VARTYPE>(bytes, VT_BSTR);
    // The count is in bytes and includes the terminating null: "*.txt *.doc" has 11 characters, so
    // the count is 24 and the whole pattern entry spans offsets 24 to 54.
    Put<ULONG>(bytes, static_cast<ULONG>((pattern.size() + 1) * sizeof(wchar_t)));
    const auto* text = reinterpret_cast<const BYTE*>(pattern.c_str());
    bytes.insert(bytes.end(), text, text + (pattern.size() + 1) * sizeof(wchar_t));
    layout.ends[FilePatternEntry] = bytes.size();
    Put<VARTYPE>(bytes, VT_BOOL);
    Put<VARIANT_BOOL>(bytes, VARIANT_FALSE);
    layout.ends[EnabledEntry] = bytes.size();
    Put<VARTYPE>(bytes, VT_DISPATCH);
    const std::vector<BYTE> font = SavedFont();
    bytes.insert(bytes.end(), font.begin(), font.end());
    layout.ends[FontEntry] = bytes.size();
    Put<VARTYPE>(bytes, VT_I4);
    Put<LONG>(bytes, AutoArrange | NoIcons);
    layout.ends[FolderFlagsEntry] = bytes.size();
    return layout;
}

const Layout& SavedLayout()
{
    static const Layout layout = MakeLayout(L"*.txt *.doc");
    return layout;
}

StreamSample Sample(const std::string& name, std::vector<BYTE> bytes)
{
    // Every field starts as Any with only the load result fixed. "00000000" is S_OK as Observe
    // formats it, so each sample at least demands S_OK.
    StreamSample sample{name, std::move(bytes), {}, {}};
    sample.expect.fill(Expect::Any);
    sample.expect[LoadResult] = Expect::Exact;
    sample.exact[LoadResult] = "00000000";
    return sample;
}

// Entries before `damaged` come from the stream, the rest keep their defaults.
void ExpectLoadEndedAt(StreamSample& sample, Entry damaged)
{
    // With damaged set to FilePatternEntry, the extents, view mode and include object are expected
    // as saved, while pattern, enabled, font and folder flags are expected at their defaults.
    for (size_t field = ExtentWidth; field < observedCount; ++field)
        sample.expect[field] = sourceOf[field] < damaged ? Expect::Saved : Expect::Default;
    sample.expect[Clean] = Expect::Exact;
    // Expects "1" only when the damage is no earlier than the folder flags; any earlier stop
    // expects "0".
    sample.exact[Clean] = damaged > FontEntry ? "1" : "0";
}

// The stream cut after `length` bytes: the entries it holds whole are loaded.
void ExpectCutAt(StreamSample& sample, const Layout& layout, size_t length)
{
    // The first entry that ends past the cut is the damaged one. A cut at 10 bytes damages Height,
    // because Width ends at 8 and Height at 12; a cut at exactly 12 leaves Height whole.
    Entry damaged = entryCount;
    for (size_t entry = Version; entry < entryCount && damaged == entryCount; ++entry)
        if (layout.ends[entry] > length)
            damaged = static_cast<Entry>(entry);
    ExpectLoadEndedAt(sample, damaged);
}

std::vector<BYTE> Replaced(const std::vector<BYTE>& bytes, size_t at, ULONG value)
{
    std::vector<BYTE> changed = bytes;
    // The four bytes at `at` must lie inside the vector.
    std::memcpy(changed.data() + at, &value, sizeof value);
    return changed;
}

std::vector<BYTE> Head(const std::vector<BYTE>& bytes, size_t length)
{
    return std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

void AppendRandom(std::vector<BYTE>& bytes, std::mt19937& random, size_t count)
{
    for (size_t at = 0; at < count; ++at)
        bytes.push_back(static_cast<BYTE>(random()));
}

StreamSample SpecialSample(size_t index)
{
    const Layout& saved = SavedLayout();
    switch (index)
    {
    case 0:
    {
        StreamSample sample =
            Sample("a pattern of the longest length", MakeLayout(std::wstring(longestPattern, L'a')).bytes);
        ExpectLoadEndedAt(sample, entryCount);
        // The longest pattern loads whole, so every field is saved except the pattern itself.
        // Observe reports it as "#32767" because it is longer than 32 characters.
        sample.expect[FilePatternValue] = Expect::Exact;
        sample.exact[FilePatternValue] = "#" + std::to_string(longestPattern);
        return sample;
    }
    case 1:
    {
        StreamSample sample =
            Sample("a pattern one character too long", MakeLayout(std::wstring(longestPattern + 1, L'a')).bytes);
        // One character past the limit ends the load at the pattern, so the pattern and every
        // entry after it keep their defaults.
        ExpectLoadEndedAt(sample, FilePatternEntry);
        return sample;
    }
    case 2:
    {
        // Each composite names another composite inside it: loaded as they come, they
        // would nest deeper than any stack.
        std::vector<BYTE> bytes = Head(saved.bytes, saved.ends[EnabledEntry]);
        Put<VARTYPE>(bytes, VT_DISPATCH);
        // Each level adds a 16-byte class id and a DWORD, 20 bytes, so this font entry alone is
        // 4,000,000 bytes.
        for (int level = 0; level < 200000; ++level)
        {
            Put<CLSID>(bytes, compositeMoniker);
            Put<DWORD>(bytes, 2);
        }
        StreamSample sample = Sample("composite monikers nested 200000 deep as the font", std::move(bytes));
        ExpectLoadEndedAt(sample, FontEntry);
        return sample;
    }
    case 3:
    {
        std::vector<BYTE> bytes = Head(saved.bytes, saved.ends[EnabledEntry]);
        Put<VARTYPE>(bytes, VT_DISPATCH);
        Put<CLSID>(bytes, compositeMoniker);
        Put<DWORD>(bytes, 0x7FFFFFFF);
        StreamSample sample = Sample("a composite moniker of 2^31 - 1 parts as the font", std::move(bytes));
        // As with the deep nesting, the load must stop at the font: font and folder flags keep
        // their defaults and Clean is "0".
        ExpectLoadEndedAt(sample, FontEntry);
        return sample;
    }
    default:
    {
        // The font where the view mode belongs.
        std::vector<BYTE> bytes = Head(saved.bytes, saved.ends[Height]);
        // ends[EnabledEntry] is where the font entry's VT_DISPATCH tag starts, so the view mode
        // slot meets that tag with the font bytes after it.
        bytes.insert(bytes.end(), saved.bytes.begin() + static_cast<std::ptrdiff_t>(saved.ends[EnabledEntry]),
                     saved.bytes.end());
        StreamSample sample = Sample("a font as the view mode", std::move(bytes));
        ExpectLoadEndedAt(sample, ViewModeEntry);
        return sample;
    }
    }
}

StreamSample RandomSample(size_t index, std::mt19937& random)
{
    const Layout& saved = SavedLayout();
    // Offset of the pattern's byte count, just past its type tag: 24 + 2 = 26 in the saved layout.
    const size_t countAt = saved.ends[IncludeObjectEntry] + sizeof(VARTYPE);
    const std::string number = " " + std::to_string(index);
    // Random indices start at 5, so index 5 gives kind 5 and index 8 gives kind 0.
    switch (index % 8)
    {
    case 0:
    {
        // The length runs from 0 to size - 1, so at least the last byte is always missing. A cut
        // inside the folder flags still expects Clean "1".
        const size_t length = random() % saved.bytes.size();
        StreamSample sample =
            Sample("cut after " + std::to_string(length) + " bytes" + number, Head(saved.bytes, length));
        ExpectCutAt(sample, saved, length);
        return sample;
    }
    case 1:
    {
        static const ULONG edges[] = {0x7FFF0002, 0x7FFFFFFE, 0x7FFFFFFF, 0x80000000,
                                      0x80000002, 0xFFFFFFFE, 0xFFFFFFFF};
        const ULONG count = random() % 2 ? edges[random() % std::size(edges)]
                                         : 0x80000000u - 0x100000u + static_cast<ULONG>(random() % 0x200000u);
        StreamSample sample =
            Sample("pattern count " + std::to_string(count) + number, Replaced(saved.bytes, countAt, count));
        ExpectLoadEndedAt(sample, FilePatternEntry);
        return sample;
    }
    case 2:
    {
        const size_t left = saved.bytes.size() - countAt - sizeof(ULONG);
        // left counts the bytes after the count field. The count stays even and claims between 2
        // and 128 bytes more than remain.
        const ULONG count = static_cast<ULONG>(left + 2 + 2 * (random() % 64));
        StreamSample sample = Sample("pattern count " + std::to_string(count) + " past the stream's end" + number,
                                     Replaced(saved.bytes, countAt, count));
        ExpectLoadEndedAt(sample, FilePatternEntry);
        return sample;
    }
    case 3:
    {
        // A text where the view mode's number belongs.
        std::vector<BYTE> bytes = Head(saved.bytes, saved.ends[Height]);
        Put<VARTYPE>(bytes, VT_BSTR);
        // Either 0x7FFFFFF0 or an even count from 2 to 2^31. No text follows it; the saved stream
        // resumes at the include object entry.
        Put<ULONG>(bytes, random() % 2 ? 0x7FFFFFF0u : 2u * static_cast<ULONG>(1 + random() % 0x40000000u));
        bytes.insert(bytes.end(), saved.bytes.begin() + static_cast<std::ptrdiff_t>(saved.ends[ViewModeEntry]),
                     saved.bytes.end());
        StreamSample sample = Sample("a long text as the view mode" + number, std::move(bytes));
        ExpectLoadEndedAt(sample, ViewModeEntry);
        return sample;
    }
    case 4:
    {
        std::vector<BYTE> bytes;
        Put<DWORD>(bytes, 0x0300);
        // A valid version, then 0 to 159 random bytes; only the S_OK result is checked.
        AppendRandom(bytes, random, random() % 160);
        return Sample("random bytes after the version" + number, std::move(bytes));
    }
    case 5:
    {
        std::vector<BYTE> bytes;
        AppendRandom(bytes, random, random() % 160);
        DWORD version = 0;
        if (bytes.size() >= sizeof version)
            std::memcpy(&version, bytes.data(), sizeof version);
        StreamSample sample = Sample("random bytes" + number, std::move(bytes));
        // A version the control does not know, or none, loads nothing.
        if (sample.bytes.size() < sizeof version || version > 0x0300)
            ExpectLoadEndedAt(sample, Version);
        // A known version leaves every field Any, since everything after it is noise.
        return sample;
    }
    case 6:
    {
        std::vector<BYTE> bytes = saved.bytes;
        // One to four bytes are overwritten at random places; two writes may hit the same place or
        // write the byte already there.
        for (int changes = 1 + static_cast<int>(random() % 4); changes > 0; --changes)
            bytes[random() % bytes.size()] = static_cast<BYTE>(random());
        return Sample("saved stream with random bytes changed" + number, std::move(bytes));
    }
    default:
    {
        // The font's class, then noise as its data.
        std::vector<BYTE> bytes = Head(saved.bytes, saved.ends[EnabledEntry] + sizeof(VARTYPE) + sizeof(CLSID));
        AppendRandom(bytes, random, random() % 48);
        StreamSample sample = Sample("random font data" + number, std::move(bytes));
        // Every entry before the font is copied intact, so extents through enabled are expected as
        // saved, while font, folder flags and Clean stay Any.
        for (size_t field = ExtentWidth; field < FontValue; ++field)
            sample.expect[field] = Expect::Saved;
        return sample;
    }
    }
}

}  // namespace

Observation Observe(ISorvane* control, HRESULT loadResult)
{
    Observation observed;
    char result[16];
    // Eight lowercase hex digits: S_OK gives "00000000" and E_FAIL gives "80004005".
    wsprintfA(result, "%08lx", static_cast<unsigned long>(loadResult));
    observed[LoadResult] = result;
    Held<IPersistStreamInit> persist;
    control->QueryInterface(IID_IPersistStreamInit, persist.outVoid());
    // "1" only when the control offers IPersistStreamInit and IsDirty answers exactly S_FALSE; any
    // other answer gives "0".
    observed[Clean] = persist && persist->IsDirty() == S_FALSE ? "1" : "0";
    Held<IOleObject> object;
    control->QueryInterface(IID_IOleObject, object.outVoid());
    SIZEL extent = {};
    if (object)
        object->GetExtent(DVASPECT_CONTENT, &extent);
    observed[ExtentWidth] = std::to_string(extent.cx);
    observed[ExtentHeight] = std::to_string(extent.cy);
    // Each value starts zeroed, and that zero is reported if the getter writes nothing.
    ViewModeType mode{};
    control->get_ViewMode(&mode);
    observed[ViewModeValue] = std::to_string(mode);
    IncludeObjectEnum include{};
    control->get_IncludeObjectType(&include);
    observed[IncludeObjectValue] = std::to_string(include);
    BSTR pattern = nullptr;
    control->get_FilePattern(&pattern);
    const size_t length = SysStringLen(pattern);
    // Patterns over 32 characters are reported by length alone, so the longest reads "#32767"
    // rather than 131068 hex digits.
    observed[FilePatternValue] = length > 32 ? "#" + std::to_string(length) : Hex(pattern, length);
    SysFreeString(pattern);
    VARIANT_BOOL enabled = 0;
    control->get_Enabled(&enabled);
    observed[EnabledValue] = std::to_string(enabled);
    Held<IFontDisp> fontDispatch;
    control->get_Font(fontDispatch.out());
    Held<IFont> font;
    BSTR name = nullptr;
    CY size = {};
    BOOL bold = FALSE;
    if (fontDispatch && SUCCEEDED(fontDispatch->QueryInterface(IID_IFont, font.outVoid())))
    {
        font->get_Name(&name);
        font->get_Size(&size);
        font->get_Bold(&bold);
    }
    // The name is the face the machine has for it: the size and weight tell fonts apart too.
    observed[FontValue] =
        fontDispatch ? Hex(name, SysStringLen(name)) + "/" + std::to_string(size.int64) + (bold ? "/bold" : "/normal")
                     : "none";
    SysFreeString(name);
    LONG flags = 0;
    control->get_ViewFolderFlags(&flags);
    observed[FolderFlagsValue] = std::to_string(flags);
    return observed;
}

std::string ReportLine(const Observation& observation)
{
    std::string line;
    for (const std::string& field : observation)
        line += (line.empty() ? "" : " ") + field;
    return line;
}

Observation ParseReport(const std::string& line)
{
    Observation observation;
    std::istringstream fields(line);
    for (std::string& field : observation)
        fields >> field;
    return observation;
}

size_t StreamSampleCount()
{
    return specialSamples + randomSamples;
}

StreamSample MakeStreamSample(size_t index)
{
    if (index < specialSamples)
        return SpecialSample(index);
    // Seeded from the fixed seed and the index alone, so any one sample can be made without making
    // the others.
    std::seed_seq sequence{seed, static_cast<unsigned>(index)};
    std::mt19937 random(sequence);
    return RandomSample(index, random);
}

std::vector<BYTE> SavedStream()
{
    return SavedLayout().bytes;
}

IStream* StreamOver(const std::vector<BYTE>& bytes)
{
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)))
        return nullptr;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    LARGE_INTEGER start = {};
    // Rewinds to offset 0 so that Load reads from the first byte rather than from the end of the
    // written data.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    return stream;
}
