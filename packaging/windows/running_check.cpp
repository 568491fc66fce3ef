// The MSI's one custom action: while Velquira.exe runs, in any session, as the mutex the program
// holds tells (ui/include/ui/platform.hpp), it says so with the MSI's own message and fails, so
// that Windows Installer stops before it changes anything. Windows Installer does not look at
// that mutex by itself.
#include <windows.h>

#include <msi.h>
#include <msiquery.h>

#include <string>

#include "ui/platform.hpp"

namespace {

bool programRuns() {
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, velquira::ui::runningMutexName);
    // A copy run by another user may hold a mutex this account cannot open: denied access is an
    // answer too.
    const bool runs = mutex != nullptr || GetLastError() == ERROR_ACCESS_DENIED;
    if (mutex != nullptr)
        CloseHandle(mutex);
    return runs;
}

// The text of the property name, empty when there is none.
std::wstring property(MSIHANDLE install, const wchar_t* name) {
    DWORD size = 0;
    wchar_t none[1] = {};
    if (MsiGetPropertyW(install, name, none, &size) != ERROR_MORE_DATA)
        return {};
    std::wstring text(++size, L'\0');
    if (MsiGetPropertyW(install, name, text.data(), &size) != ERROR_SUCCESS)
        return {};
    text.resize(size);
    return text;
}

}  // namespace

// The message, its [names] filled in, comes from the property VelquiraRunningMessage.
extern "C" __declspec(dllexport) UINT __stdcall RefuseWhileRunning(MSIHANDLE install) {
    if (!programRuns())
        return ERROR_SUCCESS;
    const std::wstring message = property(install, L"VelquiraRunningMessage");
    MSIHANDLE record = MsiCreateRecord(0);
    MsiRecordSetStringW(record, 0, message.c_str());
    MsiProcessMessage(install, INSTALLMESSAGE(INSTALLMESSAGE_ERROR | MB_OK | MB_ICONWARNING),
                      record);
    MsiCloseHandle(record);
    return ERROR_INSTALL_FAILURE;
}
