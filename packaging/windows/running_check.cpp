// The MSI's one custom action: sets VELQUIRA_RUNNING when Velquira.exe runs, in any session, by the
// mutex the program holds (ui/include/ui/startup.hpp). Windows Installer does not look at it by
// itself; a launch condition in packaging/windows/velquira.wxs then refuses to go on.
#include <windows.h>

#include <msi.h>
#include <msiquery.h>

#include "ui/startup.hpp"

extern "C" __declspec(dllexport) UINT __stdcall FindRunningCopy(MSIHANDLE install) {
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, velquira::ui::runningMutexName);
    // A copy run by another user may hold a mutex this account cannot open: denied access is an
    // answer too.
    const bool running = mutex != nullptr || GetLastError() == ERROR_ACCESS_DENIED;
    if (mutex != nullptr)
        CloseHandle(mutex);
    if (running)
        MsiSetPropertyW(install, L"VELQUIRA_RUNNING", L"1");
    return ERROR_SUCCESS;
}
