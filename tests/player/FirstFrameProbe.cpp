// Times a program from its start to the first frame it paints, seen from outside as the X server
// has it: first_frame_probe X Y PROGRAM [ARGS...] starts the program, watches the pixel (X, Y) of
// its top-level window, and prints the milliseconds until that pixel is no longer black. The
// program is then killed. Run it on a server whose root window is black (Xvfb -br), so that a
// window not painted yet reads as black.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

bool ownedBy(Display* display, Window window, Atom pidAtom, pid_t pid) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type,
                                          &format, &items, &after, &data) == Success &&
                       data != nullptr && items == 1 && format == 32 &&
                       static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
    if (data)
        XFree(data);
    return found;
}

// The pixel of the program's first viewable top-level window, or -1 while there is none.
long pixelOf(Display* display, Atom pidAtom, pid_t pid, int x, int y) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    long pixel = -1;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return -1;
    for (unsigned int i = 0; i < count && pixel < 0; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable || x >= attributes.width || y >= attributes.height ||
            !ownedBy(display, children[i], pidAtom, pid))
            continue;
        if (XImage* image = XGetImage(display, children[i], x, y, 1, 1, AllPlanes, ZPixmap)) {
            pixel = static_cast<long>(XGetPixel(image, 0, 0) & 0xFFFFFF);
            XDestroyImage(image);
        }
    }
    if (children)
        XFree(children);
    return pixel;
}

int ignoreErrors(Display*, XErrorEvent*) {
    return 0; // a window may vanish between the query and the look at it
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: first_frame_probe X Y PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("first_frame_probe: no X display\n", stderr);
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);

    const auto started = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[3], argv + 3);
        _exit(127);
    }
    if (child < 0)
        return 2;
    int result = 1;
    while (Clock::now() - started < std::chrono::seconds(20)) {
        const long pixel = pixelOf(display, pidAtom, child, x, y);
        if (pixel > 0) {
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            std::printf("%.1f\n", ms);
            result = 0;
            break;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fputs("first_frame_probe: the program ended before it painted\n", stderr);
            XCloseDisplay(display);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (result != 0)
        std::fputs("first_frame_probe: no painted frame within 20 s\n", stderr);
    return result;
}
