// The windowing platform chosen before the application exists, whether its display connection
// has been lost, the end of the process after the last window, and, on Windows, the mark that a
// copy is running. What is the same everywhere is in
// platform.cpp; what differs by system in platform_unix.cpp and platform_windows.cpp, one of which
// the build compiles.
#pragma once

namespace velquira::ui {

// The mutex the Windows build holds for as long as it runs, by which its installer, its
// uninstaller and the MSI see that a copy is running and ask for it to be closed before they
// change a file. In the global namespace, so that a copy running in another session (another user
// signed in, or the installer running as another account) is seen too. The build reads the name
// from here for the installers (cmake/cpack_settings.cmake): keep it on one line.
inline constexpr const wchar_t* runningMutexName = L"Global\\Velquira.EnEjecucion";

// Call once at start-up: on Windows makes the mutex runningMutexName, held until the process ends;
// elsewhere does nothing.
void announceRunning();

// Call once, before the QApplication exists, with the program's arguments: chooses the windowing
// platform where the user has not, and on Linux keeps the desktop's theme plugin out.
void setUpPlatform(int argc, const char* const argv[]);

// The connection Qt's platform opened to the display, on X or Wayland: whether it has failed, as it
// does when the X server or the compositor ends under the program (the session ends). Make one in
// the main thread once the QApplication exists; lost() may be asked from any thread, as often as
// needed. On the other platforms it is never lost.
class DisplayConnection {
  public:
    DisplayConnection();
    [[nodiscard]] bool lost() const;

  private:
    int (*error_)(void* connection) = nullptr;  // the library's own "has this connection failed"
    void* connection_ = nullptr;
    int socket_ = -1;  // where the connection cannot be reached: its socket, asked for a hang-up
};

// Call once the event loop has returned and the windows are deleted, with the status main() is to
// return. Where the platform cannot be torn down safely, the process ends here with that status;
// otherwise it returns, and the status is returned as usual.
void endWhereTeardownHangs(int status);

}  // namespace velquira::ui
