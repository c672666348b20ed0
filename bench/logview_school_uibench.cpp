// A school's log in the viewer window: 500 children, 4 runs a day, 5 years are about 4 million
// lines. Opens such a log the way the menu item does and measures the wall time, how long the
// window thread went without handling its events (the longest gap between two ticks of a 10 ms
// timer) and the peak resident memory the load added, against the file's size.
// Usage: logview_school_uibench [lines]   (default 4 000 000)

#include "LogFixture.h"
#include "ProcessMemory.h"
#include "core/resultlog/Config.h"
#include "ui/LogTextView.h"
#include "ui/LogViewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kommaflink;

namespace {} // namespace

int main(int argc, char* argv[]) {
    const int64_t lines = argc > 1 ? std::atoll(argv[1]) : 4000000;
    char folder[] = "/tmp/logview_school.XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        return 1;
    }
    const std::string path = std::string(folder) + "/kommaflink.log";
    // Written by a child: the generated text must not count in this process's peak.
    bench::InChild([&path, lines] {
        std::ofstream out(path, std::ios::binary);
        out << bench::MakeLog(lines);
        return out.good() ? 0 : 1;
    });
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return 1;
    }

    QApplication app(argc, argv);
    LogConfig config;
    config.LogDirectory = std::string(folder) + "/";
    config.LogEnabled = true;
    LogViewer viewer;
    viewer.show();
    QApplication::processEvents();
    const long before = bench::ResidentKiB();

    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    ticker.start(10);
    sinceTick.start();
    QElapsedTimer timer;
    timer.start();
    const bool shown = viewer.ShowLogFile("kommaflink.log", config);
    viewer.repaint();
    const qint64 ms = timer.elapsed();
    ticker.stop();
    const long peak = bench::PeakKiB();

    const double fileMb = static_cast<double>(st.st_size) / 1e6;
    const double addedMb = static_cast<double>(peak - before) * 1024 / 1e6;
    std::printf("lines %lld, log %.1f MB, shown %s, %d text lines\n", static_cast<long long>(lines), fileMb,
                shown ? "yes" : "no", viewer.textView->LineCount());
    std::printf("open (read, format, fill, paint)   %8lld ms\n", static_cast<long long>(ms));
    std::printf("longest stall of the window thread %8lld ms   (goal: the window keeps answering)\n",
                static_cast<long long>(longestGap));
    std::printf("peak memory added by the load      %8.1f MB = %.2f x the file   (goal: below 3 x)\n",
                addedMb, addedMb / fileMb);
    std::remove(path.c_str());
    rmdir(folder);
    return shown ? 0 : 1;
}
