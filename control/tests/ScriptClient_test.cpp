// The registered automation objects driven by scripts that Wine's own cscript runs: a real
// automation client that finds the classes by ProgID and calls every member by name.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ClientProcess.h"
#include "SorvaneLibrary.h"

namespace {

std::wstring TempFolder()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"sorvane-script-" + std::to_wstring(GetCurrentProcessId());
}

// Runs cscript on the script file; what the script echoed, each line ended.
std::string RunScript(const std::wstring& script)
{
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    const ProcessRun run =
        RunProcess(L"\"" + std::wstring(system) + L"\\cscript.exe\" //nologo \"" + script + L"\"", 60000);
    if (!run.started)
        return "cscript did not start";
    std::string output;
    for (const std::string& line : run.lines)
        output += line + "\n";
    return output;
}

class ScriptClient : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(library.DllRegisterServer(), S_OK);
        CreateDirectoryW(folder.c_str(), nullptr);
        CreateDirectoryW((folder + L"\\Script Folder").c_str(), nullptr);
    }
    void TearDown() override
    {
        library.DllUnregisterServer();
        for (const wchar_t* file : {L"\\objects.vbs", L"\\folder.js", L"\\malformed.vbs"})
            DeleteFileW((folder + file).c_str());
        RemoveDirectoryW((folder + L"\\Script Folder").c_str());
        RemoveDirectoryW(folder.c_str());
    }

    std::wstring Write(const wchar_t* name, const std::string& text)
    {
        const std::wstring path = folder + name;
        std::ofstream(path.c_str()) << text;
        return path;
    }

    ComApartment apartment;
    SorvaneLibrary library;
    std::wstring folder = TempFolder();
};

TEST_F(ScriptClient, VBScriptCreatesTheObjectsByProgIdAndReadsThemByName)
{
    const std::wstring script = Write(L"\\objects.vbs", R"(
Set f = CreateObject("Marrowin.XeltFolder")
WScript.Echo "Folder " & TypeName(f) & " [" & f.Path & "]"
Set objs = CreateObject("Sorvane.XeltObjects")
objs.Get
objs.Get 2
WScript.Echo "Objects " & objs.Count & " " & (objs.Item(0) Is Nothing) & " " & (objs(-1) Is Nothing)
Set o = CreateObject("Marrowin.XeltObject")
o.Command "&Open"
WScript.Echo "Object " & TypeName(o) & " [" & o.Name & "] " & o.Attributes & " " & o.Attributes(983040) & " " & o.Attribute(536870912)
)");
    EXPECT_EQ(RunScript(script), "Folder IXeltFolder []\n"
                                 "Objects 0 True True\n"
                                 "Object IXeltObject [] 0 0 False\n");
}

TEST_F(ScriptClient, JScriptOpensAFolderAndCatchesTheSpecialFolderError)
{
    // Wine's VBScript does not parse [_Open], the only way it could name the hidden member.
    std::string path;  // a JScript string literal of the folder's path
    for (wchar_t c : folder + L"\\Script Folder")
        path += c == L'\\' ? std::string("\\\\") : std::string(1, static_cast<char>(c));
    const std::wstring script = Write(L"\\folder.js", "var f = new ActiveXObject(\"Marrowin.XeltFolder\");\n"
                                                      "f._Open(\"" +
                                                          path + "\");\n" + R"(
WScript.Echo("Name " + f.Name);
try { f._Open(200); WScript.Echo("no error"); }
catch (e) { WScript.Echo("Error " + (e.number >>> 0).toString(16) + " " + e.description); }
)");
    EXPECT_EQ(RunScript(script), "Name Script Folder\n"
                                 "Error 80040200 The special folder contant not found.\n");
}

TEST_F(ScriptClient, MalformedCallsFromVBScriptAreErrorsTheScriptCanHandle)
{
    // A control without a font, read with an argument, has nothing to give the argument to.
    const std::wstring script = Write(L"\\malformed.vbs", R"(
On Error Resume Next
Set c = CreateObject("Sorvane.Sorvane")
Set c.Font = Nothing
x = c.Font(1)
WScript.Echo "Font(1) " & Err.Number
Err.Clear
c.UpOneLevel 1
WScript.Echo "UpOneLevel 1 " & Err.Number
Err.Clear
WScript.Echo "Objects(0) " & (c.Objects(0) Is Nothing) & " " & Err.Number
WScript.Echo "Alive " & c.Version
)");
    EXPECT_EQ(RunScript(script), "Font(1) 451\n"
                                 "UpOneLevel 1 450\n"
                                 "Objects(0) True 0\n"
                                 "Alive 1.00.009\n");
}

}  // namespace
