// Start-up benchmark: runs a program and a reference in turn under the X server named by DISPLAY,
// timing each from exec to the first pixels it puts on screen, with its peak resident memory then.
//
//   startup_bench [--rounds N] [--raw] [--launcher COMMAND] PROGRAM REFERENCE
//
// With --launcher, each start is COMMAND PROGRAM (wine Velquira.exe, say): the launcher is found
// on the PATH and is the process that is timed, measured and stopped.
//
// First paint is seen from outside, by the X server: a DAMAGE object on the root window reports
// every drawing operation on the screen as it happens, and SubstructureNotify on the root reports
// every top-level window that is created, moved, mapped or destroyed. The first damage rectangle
// that falls inside a window mapped since the exec is the program's first flush of its window.
// The driver blocks in poll() on the X connection, so nothing is sampled and no sleep adds to it.
// Meant for a private server with no window manager and no compositor (see run.sh), where the
// top-level windows are the root's own children and drawing into them is drawing onto the root.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "statistics.hpp"

extern char** environ;

namespace {

using velquira::bench::median;
using velquira::bench::quantile;

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "startup_bench: %s\n", what.c_str());
    std::exit(1);
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct TopLevel {
    xcb_rectangle_t geometry{};
    std::optional<std::chrono::steady_clock::time_point> mapped;
};

bool intersects(const xcb_rectangle_t& a, const xcb_rectangle_t& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// One start of one program.
struct Sample {
    double mappedMs = 0;      // exec -> its first top-level window mapped
    double firstPaintMs = 0;  // exec -> the first pixels drawn into that window
    double peakRssKiB = 0;    // VmHWM when the first paint has been seen
};

// Peak resident set size of a live process, in KiB, from /proc/PID/status.
std::optional<double> peakRss(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr);
        }
    }
    return std::nullopt;
}

class Screen {
  public:
    Screen() {
        int screenNumber = 0;
        connection_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection_) != 0) {
            fail("cannot open the X display named by DISPLAY");
        }
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
        for (int i = 0; i < screenNumber; ++i) {
            xcb_screen_next(&it);
        }
        root_ = it.data->root;

        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || damage->present == 0) {
            fail("the X server has no DAMAGE extension");
        }
        damageNotify_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        // The extension answers nothing until the client has said which version it speaks.
        std::free(xcb_damage_query_version_reply(
            connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));

        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_damage_create(connection_, xcb_generate_id(connection_), root_,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        settle();
    }
    ~Screen() { xcb_disconnect(connection_); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Starts path and waits for its first paint; then stops it and waits until the server has
    // forgotten its windows, so the next run starts on a quiet screen.
    Sample measure(const std::string& launcher, const std::string& path);

  private:
    // A round trip, then everything the server had to say up to it is thrown away.
    void settle() {
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            std::free(event);
        }
    }

    // Blocks until the X connection has something to read or the deadline passes.
    bool waitForEvents(Clock::time_point deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        const int ready = poll(&fd, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (xcb_connection_has_error(connection_) != 0) {
            fail("lost the connection to the X server");
        }
        return ready > 0;
    }

    // Handles one event; returns whether it was a drawing into a newly mapped window. Windows
    // that were there before the exec are none of the run's business and are not followed.
    bool track(const xcb_generic_event_t* event) {
        const uint8_t type = event->response_type & 0x7f;
        const auto made = [this](xcb_window_t id) {
            const auto found = windows_.find(id);
            return found == windows_.end() ? nullptr : &found->second;
        };
        if (type == XCB_CREATE_NOTIFY) {
            const auto* e = reinterpret_cast<const xcb_create_notify_event_t*>(event);
            windows_[e->window].geometry = {e->x, e->y, e->width, e->height};
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (TopLevel* w = made(e->window)) {
                w->geometry = {e->x, e->y, e->width, e->height};
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (TopLevel* w = made(e->window)) {
                w->mapped = Clock::now();
            }
        } else if (type == XCB_UNMAP_NOTIFY) {
            const auto* e = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
            if (TopLevel* w = made(e->window)) {
                w->mapped.reset();
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            windows_.erase(e->window);
        } else if (type == damageNotify_) {
            const auto* e = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
            for (const auto& [id, window] : windows_) {
                if (window.mapped && intersects(window.geometry, e->area)) {
                    // The window drawn into is the program's; Wine maps little windows of its
                    // own (1 x 1 at -1,-1) before it, which are not what a user waits for.
                    mapped_ = window.mapped;
                    return true;
                }
            }
        }
        return false;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    uint8_t damageNotify_ = 0;
    std::map<xcb_window_t, TopLevel> windows_;  // the root's children made since the last exec
    std::optional<Clock::time_point> mapped_;
};

// Sends SIGTERM and waits for the process to end, by its pid; SIGKILL if it will not.
void stop(pid_t pid) {
    // glibc's <sys/pidfd.h> of this vintage is not usable from C++; the system call is.
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    kill(pid, SIGTERM);
    if (pidfd >= 0) {
        pollfd fd{pidfd, POLLIN, 0};
        if (poll(&fd, 1, 5000) == 0) {
            kill(pid, SIGKILL);
        }
        close(pidfd);
    }
    int status = 0;
    waitpid(pid, &status, 0);
}

Sample Screen::measure(const std::string& launcher, const std::string& path) {
    settle();
    windows_.clear();
    mapped_.reset();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    if (!launcher.empty()) {
        argv.push_back(const_cast<char*>(launcher.c_str()));
    }
    argv.push_back(const_cast<char*>(path.c_str()));
    argv.push_back(nullptr);

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ)) {
        fail("cannot start " + std::string(argv[0]) + ": " + std::strerror(error));
    }
    posix_spawn_file_actions_destroy(&actions);

    std::optional<Clock::time_point> painted;
    const Clock::time_point deadline = start + std::chrono::seconds(20);
    while (!painted && Clock::now() < deadline) {
        if (!waitForEvents(deadline)) {
            continue;
        }
        const Clock::time_point arrived = Clock::now();
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event,
                                                                                   &std::free);
            if (!painted && track(event)) {
                painted = arrived;
            }
        }
    }
    if (!painted) {
        stop(pid);
        fail(path + " put nothing on screen within 20 s");
    }
    const std::optional<double> rss = peakRss(pid);
    if (!rss) {
        stop(pid);
        fail(path + " ended before it could be measured");
    }
    stop(pid);

    // The server tears a client's windows down only once it notices the closed connection.
    const Clock::time_point cleanup = Clock::now() + std::chrono::seconds(5);
    while (!windows_.empty() && waitForEvents(cleanup)) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            track(event);
            std::free(event);
        }
    }

    return Sample{millisecondsBetween(start, mapped_.value_or(*painted)),
                  millisecondsBetween(start, *painted), *rss};
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

template <typename Field>
std::vector<double> column(const std::vector<Sample>& samples, Field field) {
    std::vector<double> values;
    for (const Sample& s : samples) {
        values.push_back(s.*field);
    }
    return values;
}

void printRow(const char* what, const std::vector<double>& a, const std::vector<double>& b,
              double scale) {
    const double ma = median(a) * scale;
    const double mb = median(b) * scale;
    std::printf("| %s | %.1f (%.1f–%.1f) | %.1f (%.1f–%.1f) | %.3f |\n", what, ma,
                quantile(a, 0.25) * scale, quantile(a, 0.75) * scale, mb, quantile(b, 0.25) * scale,
                quantile(b, 0.75) * scale, ma / mb);
}

}  // namespace

int main(int argc, char* argv[]) {
    int rounds = 30;
    bool raw = false;
    std::string launcher;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc) {
            rounds = std::atoi(argv[++i]);
        } else if (arg == "--launcher" && i + 1 < argc) {
            launcher = argv[++i];
        } else if (arg == "--raw") {
            raw = true;
        } else {
            programs.push_back(arg);
        }
    }
    if (programs.size() != 2 || rounds < 1) {
        std::fprintf(stderr,
                     "usage: startup_bench [--rounds N] [--raw] [--launcher COMMAND] "
                     "PROGRAM REFERENCE\n");
        return 2;
    }

    Screen screen;
    // One start each that is not counted: it fills the page cache and the font caches.
    screen.measure(launcher, programs[0]);
    screen.measure(launcher, programs[1]);

    std::vector<Sample> a;
    std::vector<Sample> b;
    for (int r = 0; r < rounds; ++r) {
        a.push_back(screen.measure(launcher, programs[0]));
        b.push_back(screen.measure(launcher, programs[1]));
        if (raw) {
            std::fprintf(stderr, "round %2d: %s %.2f ms %.0f KiB, %s %.2f ms %.0f KiB\n", r + 1,
                         baseName(programs[0]).c_str(), a.back().firstPaintMs, a.back().peakRssKiB,
                         baseName(programs[1]).c_str(), b.back().firstPaintMs, b.back().peakRssKiB);
        }
    }

    std::printf("Start-up, %d rounds alternating %s and %s; median (25th–75th percentile)\n\n",
                rounds, baseName(programs[0]).c_str(), baseName(programs[1]).c_str());
    std::printf("| measure | %s | %s | ratio of medians |\n", baseName(programs[0]).c_str(),
                baseName(programs[1]).c_str());
    std::printf("|---|---:|---:|---:|\n");
    printRow("exec → first paint (ms)", column(a, &Sample::firstPaintMs),
             column(b, &Sample::firstPaintMs), 1.0);
    printRow("exec → window mapped (ms)", column(a, &Sample::mappedMs),
             column(b, &Sample::mappedMs), 1.0);
    printRow("peak RSS at first paint (MiB)", column(a, &Sample::peakRssKiB),
             column(b, &Sample::peakRssKiB), 1.0 / 1024.0);
    return 0;
}
