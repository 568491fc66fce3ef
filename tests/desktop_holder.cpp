// Keeps Wine's desktop up for a whole run of window tests: takes the desktop window, waits until
// explorer.exe owns it, shows that a top-level window can be made on it, prints "desktop up WxH"
// and then waits, doing nothing, until the job ends it. Started by tools/windows/wine.sh before
// CTest, once the desktop's explorer.exe is up.
//   desktop_holder
// Ends with status 1 and a line on standard error when the desktop does not come up in 120 s, or
// takes no window in 30 s more.
//
// Workaround, seen with Wine 8.0: the server closes a desktop one second after its last user other
// than explorer.exe leaves, and a program that finds no desktop starts explorer.exe again and
// waits for it ten seconds at most. Run one after another, every test program is the desktop's
// only user, so each one starts the desktop anew; on a busy machine that takes longer than ten
// seconds, or a test opens the desktop in the second it is being closed, and every CreateWindowEx
// of that test fails. With this process on the desktop, its users never fall to one and no test
// waits for explorer.exe.
#include <windows.h>

#include <cstdio>

int wmain() {
    HWND desktop = GetDesktopWindow();
    // Until explorer.exe has made the desktop its own, the window is a stand-in of this process.
    DWORD owner = 0;
    for (int tenths = 0; tenths < 1200; ++tenths) {
        owner = 0;
        if (desktop != nullptr)
            GetWindowThreadProcessId(desktop, &owner);
        if (owner != 0 && owner != GetCurrentProcessId() && IsWindowVisible(desktop))
            break;
        Sleep(100);
    }
    RECT area{};
    if (owner == 0 || owner == GetCurrentProcessId() || !GetWindowRect(desktop, &area) ||
        area.right <= area.left) {
        std::fputs("desktop_holder: explorer.exe shows no desktop after 120 s\n", stderr);
        return 1;
    }
    // Owned is not yet ready. In a new prefix, the first window made just after explorer.exe
    // took the desktop was once refused (error 0). The desktop is up once it takes one.
    HWND probe = nullptr;
    for (int tenths = 0; tenths < 300 && probe == nullptr; ++tenths) {
        probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        if (probe == nullptr)
            Sleep(100);
    }
    if (probe == nullptr) {
        std::fprintf(stderr, "desktop_holder: no window can be made (error %lu)\n", GetLastError());
        return 1;
    }
    DestroyWindow(probe);
    std::printf("desktop up %ldx%ld\n", area.right - area.left, area.bottom - area.top);
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}
