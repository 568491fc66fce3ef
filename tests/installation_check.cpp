// Checks, with the Windows API as Explorer and "Aplicaciones" read them, what the installer left:
//   installation_check installed [--current-user] [FOLDER]
//                                  the program's folder (Program Files\Velquira, or with
//                                  --current-user the user's own Programs\Velquira, unless FOLDER
//                                  is given), its Start-menu entry and its Uninstall key, for all
//                                  users (HKLM) or, with --current-user, for the user alone
//                                  (HKCU), and neither an entry nor a key of the other mode;
//                                  prints the entry's target, the program to start
//   installation_check removed [FOLDER]
//                                  none of them is there any more, in either mode
//   installation_check uninstall [--current-user]
//                                  runs the entry's QuietUninstallString as deployment tools and
//                                  "Start-Process -Wait" do, waits for that process, and ends
//                                  with its status
//   installation_check icons OUT.bmp
//                                  draws the Start-menu entry's icon as the shell hands it out
//                                  (SHGetFileInfo, with the shortcut's arrow), then the icon the
//                                  entry names at 16, 20, 24, 32, 40, 48, 64 and 256 px, side by
//                                  side on white, into a bitmap file: for a person to look at
// Ends with status 0 when all holds, 1 with a line on each fault otherwise (uninstall: the
// uninstaller's status, or 1 when there is none to run).
#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

int faults = 0;

// A line in UTF-8, whatever the C runtime's locale: a folder's name may have an ñ.
void printLine(std::FILE* to, const std::wstring& line) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), int(line.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string utf8(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), int(line.size()), utf8.data(), n, nullptr,
                        nullptr);
    std::fputs((utf8 + "\n").c_str(), to);
}

void fault(const std::wstring& what) {
    printLine(stderr, L"installation_check: " + what);
    ++faults;
}

std::wstring wide(const char* utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring text(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), n);
    text.resize(std::size_t(n) - 1);
    return text;
}

std::wstring knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::wstring found;
    // The path even where the folder is not there (yet, or any more): the user's own folder for
    // programs is made by the first program installed there.
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)))
        found = path;
    CoTaskMemFree(path);
    return found;
}

const std::wstring uninstallKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + wide(VELQUIRA_REGISTRY_KEY);

// The install mode looked at: for all users, or for the user alone.
bool currentUser = false;
HKEY modeRoot(bool forCurrentUser) {
    return forCurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}
const wchar_t* modeName(bool forCurrentUser) {
    return forCurrentUser ? L"HKCU" : L"HKLM";
}

bool keyExists(bool forCurrentUser) {
    HKEY key = nullptr;
    const LSTATUS status = RegOpenKeyExW(modeRoot(forCurrentUser), uninstallKey.c_str(), 0,
                                         KEY_READ | KEY_WOW64_64KEY, &key);
    if (status == ERROR_SUCCESS)
        RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

std::wstring text(const wchar_t* name) {
    wchar_t value[1024] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(modeRoot(currentUser), uninstallKey.c_str(), name,
                     RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr, value,
                     &size) != ERROR_SUCCESS) {
        fault(std::wstring(L"the Uninstall key has no ") + name);
        return {};
    }
    return value;
}

void expect(const wchar_t* name, const std::wstring& got, const std::wstring& wanted) {
    if (got != wanted)
        fault(std::wstring(name) + L" is \"" + got + L"\", not \"" + wanted + L"\"");
}

std::wstring shortcutPath(bool forCurrentUser = currentUser) {
    return knownFolder(forCurrentUser ? FOLDERID_Programs : FOLDERID_CommonPrograms) + L"\\" +
           wide(VELQUIRA_MENU_NAME) + L".lnk";
}

// The folder the program is looked for in: the one the command line names, or the mode's own.
std::wstring chosenFolder;
// Workaround, seen with Wine 8.0: it knows no FOLDERID_UserProgramFiles, and the installer then
// takes the user's own folder for programs, LocalAppData\Programs, by name (as NSIS's MultiUser
// does); so does this check.
std::wstring userProgramFiles() {
    const std::wstring known = knownFolder(FOLDERID_UserProgramFiles);
    return known.empty() ? knownFolder(FOLDERID_LocalAppData) + L"\\Programs" : known;
}
std::wstring defaultFolder(bool forCurrentUser) {
    return (forCurrentUser ? userProgramFiles() : knownFolder(FOLDERID_ProgramFiles)) + L"\\" +
           wide(VELQUIRA_INSTALL_FOLDER);
}
std::wstring installFolder() {
    return chosenFolder.empty() ? defaultFolder(currentUser) : chosenFolder;
}

// A string of a program's version record, from the Spanish block it carries.
std::wstring versionString(const std::wstring& program, const wchar_t* name) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
    std::wstring record(size / sizeof(wchar_t) + 1, L'\0');
    wchar_t* value = nullptr;
    UINT length = 0;
    const std::wstring query = std::wstring(L"\\StringFileInfo\\0C0A04B0\\") + name;
    if (size == 0 || !GetFileVersionInfoW(program.c_str(), 0, size, record.data()) ||
        !VerQueryValueW(record.data(), query.c_str(), reinterpret_cast<void**>(&value), &length)) {
        fault(program + L" has no " + name);
        return {};
    }
    return value;
}

// What the Start-menu entry starts, from where, and the picture it shows.
struct Shortcut {
    std::wstring target, workingFolder, icon;
    int iconIndex = -1;
};

bool readShortcut(const std::wstring& path, Shortcut& shortcut) {
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return false;
    IPersistFile* file = nullptr;
    bool read = SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
    read = read && SUCCEEDED(file->Load(path.c_str(), STGM_READ));
    wchar_t buffer[MAX_PATH] = {};
    read = read && SUCCEEDED(link->GetPath(buffer, MAX_PATH, nullptr, SLGP_RAWPATH));
    shortcut.target = buffer;
    read = read && SUCCEEDED(link->GetWorkingDirectory(buffer, MAX_PATH));
    shortcut.workingFolder = buffer;
    read = read && SUCCEEDED(link->GetIconLocation(buffer, MAX_PATH, &shortcut.iconIndex));
    shortcut.icon = buffer;
    if (file != nullptr)
        file->Release();
    link->Release();
    return read;
}

int installed() {
    const std::wstring folder = installFolder();
    const std::wstring program = folder + L"\\Velquira.exe";
    const std::wstring uninstaller = folder + L"\\Desinstalar.exe";
    namespace fs = std::filesystem;
    if (!fs::is_regular_file(program))
        fault(L"no " + program);
    if (!fs::is_regular_file(uninstaller))
        fault(L"no " + uninstaller);

    Shortcut shortcut;
    if (!readShortcut(shortcutPath(), shortcut)) {
        fault(L"no Start-menu entry " + shortcutPath());
    } else {
        expect(L"the entry's target", shortcut.target, program);
        expect(L"the entry's working folder", shortcut.workingFolder, folder);
        expect(L"the entry's icon", shortcut.icon, program);
        if (shortcut.iconIndex != 0)
            fault(L"the entry shows icon " + std::to_wstring(shortcut.iconIndex) + L", not 0");
    }

    // One copy, one entry: nothing of the other mode.
    if (keyExists(!currentUser))
        fault(std::wstring(L"an Uninstall key in ") + modeName(!currentUser) + L" too");
    if (fs::exists(shortcutPath(!currentUser)))
        fault(L"a Start-menu entry " + shortcutPath(!currentUser) + L" too");
    for (const bool forCurrentUser : {false, true}) {
        const std::wstring other = defaultFolder(forCurrentUser);
        if (other != folder && fs::exists(other))
            fault(L"a copy in " + other + L" too");
    }

    if (!keyExists(currentUser)) {
        fault(std::wstring(L"no Uninstall key ") + modeName(currentUser) + L"\\" + uninstallKey);
    } else {
        expect(L"DisplayName", text(L"DisplayName"), wide(VELQUIRA_MENU_NAME));
        expect(L"DisplayVersion", text(L"DisplayVersion"), wide(VELQUIRA_DISPLAY_VERSION));
        expect(L"Publisher", text(L"Publisher"), versionString(program, L"CompanyName"));
        expect(L"DisplayIcon", text(L"DisplayIcon"), program + L",0");
        expect(L"InstallLocation", text(L"InstallLocation"), folder);
        // Each command names the mode, for the uninstaller to remove what that mode wrote.
        // _?= keeps the uninstaller in place, where its status reaches whoever started it.
        const std::wstring mode = currentUser ? L" /CurrentUser" : L" /AllUsers";
        const std::wstring inPlace = L" _?=" + folder;
        expect(L"UninstallString", text(L"UninstallString"),
               L"\"" + uninstaller + L"\"" + mode + inPlace);
        expect(L"QuietUninstallString", text(L"QuietUninstallString"),
               L"\"" + uninstaller + L"\"" + mode + L" /S" + inPlace);
        expect(L"URLInfoAbout", text(L"URLInfoAbout"), wide(VELQUIRA_HELP_LINK));
        expect(L"HelpLink", text(L"HelpLink"), wide(VELQUIRA_HELP_LINK));
        // The size the list shows, in KiB, is what the folder holds.
        DWORD size = 0, length = sizeof size;
        std::uintmax_t bytes = 0;
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(folder, error))
            if (entry.is_regular_file())
                bytes += entry.file_size();
        if (RegGetValueW(modeRoot(currentUser), uninstallKey.c_str(), L"EstimatedSize",
                         RRF_RT_REG_DWORD | RRF_SUBKEY_WOW6464KEY, nullptr, &size,
                         &length) != ERROR_SUCCESS)
            fault(L"the Uninstall key has no EstimatedSize");
        else if (std::uintmax_t(size) * 1024 < bytes * 9 / 10 ||
                 std::uintmax_t(size) * 1024 > bytes * 11 / 10)
            fault(L"EstimatedSize is " + std::to_wstring(size) + L" KiB; the folder holds " +
                  std::to_wstring(bytes / 1024) + L" KiB");
    }
    if (faults == 0)
        printLine(stdout, program);
    return faults == 0 ? 0 : 1;
}

int removed() {
    for (const bool forCurrentUser : {false, true}) {
        const std::wstring folder =
            chosenFolder.empty() ? defaultFolder(forCurrentUser) : chosenFolder;
        if (std::filesystem::exists(folder))
            fault(folder + L" is still there");
        if (std::filesystem::exists(shortcutPath(forCurrentUser)))
            fault(L"the Start-menu entry " + shortcutPath(forCurrentUser) + L" is still there");
        if (keyExists(forCurrentUser))
            fault(std::wstring(L"the Uninstall key ") + modeName(forCurrentUser) + L"\\" +
                  uninstallKey + L" is still there");
    }
    return faults == 0 ? 0 : 1;
}

int uninstall() {
    std::wstring command = text(L"QuietUninstallString");
    if (command.empty())
        return 1;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        fault(L"cannot run " + command);
        return 1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(status);
}

// A 32-bit top-down bitmap file of the pixels.
bool writeBitmap(const std::wstring& path, int width, int height, const void* pixels) {
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = -height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    const DWORD bytes = DWORD(width) * DWORD(height) * 4;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + bytes;
    FILE* out = _wfopen(path.c_str(), L"wb");
    if (out == nullptr)
        return false;
    const bool written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                         std::fwrite(&info, sizeof info, 1, out) == 1 &&
                         std::fwrite(pixels, bytes, 1, out) == 1;
    return std::fclose(out) == 0 && written;
}

int icons(const std::wstring& out) {
    const int sizes[] = {16, 20, 24, 32, 40, 48, 64, 256};
    const int gap = 8;
    int width = gap + 32 + 3 * gap;
    for (int size : sizes)
        width += size + gap;
    const int height = 256 + 2 * gap;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pixels = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    SelectObject(dc, bitmap);
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    int x = gap;
    SHFILEINFOW shell = {};
    if (SHGetFileInfoW(shortcutPath().c_str(), 0, &shell, sizeof shell,
                       SHGFI_ICON | SHGFI_LARGEICON | SHGFI_ADDOVERLAYS) == 0 ||
        shell.hIcon == nullptr) {
        fault(L"the shell gives no icon for " + shortcutPath());
    } else {
        DrawIconEx(dc, x, gap, shell.hIcon, 32, 32, 0, nullptr, DI_NORMAL);
        DestroyIcon(shell.hIcon);
    }
    x += 32 + 3 * gap;
    Shortcut shortcut;
    if (!readShortcut(shortcutPath(), shortcut))
        fault(L"no Start-menu entry " + shortcutPath());
    for (int size : sizes) {
        HICON icon = nullptr;
        if (SHDefExtractIconW(shortcut.icon.c_str(), shortcut.iconIndex, 0, &icon, nullptr,
                              MAKELONG(size, 0)) != S_OK ||
            icon == nullptr) {
            fault(L"no " + std::to_wstring(size) + L" px icon in " + shortcut.icon);
        } else {
            DrawIconEx(dc, x, gap, icon, size, size, 0, nullptr, DI_NORMAL);
            DestroyIcon(icon);
        }
        x += size + gap;
    }
    GdiFlush();
    if (!writeBitmap(out, width, height, pixels))
        fault(L"cannot write " + out);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return faults == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring mode = argc >= 2 ? argv[1] : L"";
    int next = 2;
    if ((mode == L"installed" || mode == L"uninstall") && argc > next &&
        std::wstring(argv[next]) == L"--current-user") {
        currentUser = true;
        ++next;
    }
    const bool folderMode = mode == L"installed" || mode == L"removed";
    if (!((folderMode && (argc == next || argc == next + 1)) || (argc == 3 && mode == L"icons") ||
          (mode == L"uninstall" && argc == next))) {
        std::fwprintf(stderr,
                      L"usage: installation_check installed [--current-user] [FOLDER] | "
                      L"removed [FOLDER] | uninstall [--current-user] | icons OUT.bmp\n");
        return 2;
    }
    if (folderMode && argc == next + 1)
        chosenFolder = argv[next];
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int status = mode == L"installed"   ? installed()
                       : mode == L"removed"   ? removed()
                       : mode == L"uninstall" ? uninstall()
                                              : icons(argv[2]);
    CoUninitialize();
    return status;
}
