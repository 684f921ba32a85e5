// Start-up until the main window is on screen (mapped and viewable), for the program and for a
// minimal Qt window in the same run. Each iteration starts the process, waits for its window,
// then closes it through its close box.

#include "platform/desktop/WindowSearch.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <X11/Xlib.h>

extern char** environ;

namespace {

bool viewable(Display* d, unsigned long w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, Window(w), &a) && a.map_state == IsViewable;
}

void closeBox(Display* d, unsigned long w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = Window(w);
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    XSendEvent(d, Window(w), False, NoEventMask, &e);
    XSync(d, False);
}

// Seconds from the start of program until its window titled title is viewable.
std::optional<double> timeToWindow(const char* program, const char* cls, const char* title) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return std::nullopt;
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(program), nullptr};
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        XCloseDisplay(d);
        return std::nullopt;
    }
    std::optional<double> seconds;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        if (auto w = FindWindowA(cls, title); w && viewable(d, *w)) {
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            closeBox(d, *w);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (!seconds) kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(d);
    return seconds;
}

void run(benchmark::State& state, const char* program, const char* cls, const char* title) {
    for (auto _ : state) {
        const auto seconds = timeToWindow(program, cls, title);
        if (!seconds) {
            state.SkipWithError("the window did not appear");
            return;
        }
        state.SetIterationTime(*seconds);
    }
}

void BM_MinimalQtWindow(benchmark::State& state) {
    run(state, BLV_MINIMAL, nullptr, "Minimal window");
}

void BM_ProgramMainWindow(benchmark::State& state) {
    run(state, BLV_VIEWER, "TF_Manifesto", "Bill of Lading");
}

} // namespace

BENCHMARK(BM_MinimalQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ProgramMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
