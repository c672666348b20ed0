// Starts a program and reports how long it took until a top-level window with the given name
// was mapped on the X display, and the program's peak resident memory.
// Usage: startup_watch <window name> <program> [arguments...]
// Prints: "<milliseconds until mapped> <peak RSS in KiB> <CPU milliseconds>", the last two over
// the whole life of the program (it is ended 0.5 s after its window was mapped); exit code 1
// when no such window came within 60 s.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

std::string WindowName(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    if (name.empty()) {
        char* plain = nullptr;
        if (XFetchName(display, window, &plain) != 0 && plain != nullptr) {
            name = plain;
            XFree(plain);
        }
    }
    return name;
}

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
} // a window may vanish before we ask its name

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <window name> <program> [arguments...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_watch: no X display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    if (child < 0) {
        return 2;
    }

    double mappedAfter = -1.0;
    const int fd = ConnectionNumber(display);
    while (mappedAfter < 0 && NowMs() - start < 60000.0) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root &&
                WindowName(display, event.xmap.window) == argv[1]) {
                mappedAfter = NowMs() - start;
                break;
            }
        }
        if (mappedAfter >= 0) {
            break;
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval tv{0, 100000};
        select(fd + 1, &fds, nullptr, nullptr, &tv);
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "startup_watch: %s ended before its window was mapped\n", argv[2]);
            return 1;
        }
    }

    // Let the first paint happen so that its memory counts too, then end the program.
    usleep(500000);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    XCloseDisplay(display);
    if (mappedAfter < 0) {
        std::fprintf(stderr, "startup_watch: no window \"%s\" within 60 s\n", argv[1]);
        return 1;
    }
    const auto ms = [](const timeval& tv) {
        return static_cast<double>(tv.tv_sec) * 1000.0 + tv.tv_usec / 1000.0;
    };
    std::printf("%.1f %ld %.1f\n", mappedAfter, usage.ru_maxrss, ms(usage.ru_utime) + ms(usage.ru_stime));
    return 0;
}
