// A school's log in the viewer window: 500 children, 4 runs a day, 5 years are about 4 million
// lines. Opens such a log the way the menu item does and measures the wall time, how long the
// window thread went without handling its events (the longest gap between two ticks of a 10 ms
// timer) and the peak resident memory the load added, against the file's size. The viewer orders
// with the German collation, as a teacher's program does, and its time is set against
// `LC_ALL=C sort` of the same lines unscrambled, run in the same program just before.
// Usage: logview_school_uibench [lines]   (default 4 000 000)

#include "LogFixture.h"
#include "ProcessMemory.h"
#include "core/resultlog/Config.h"
#include "core/resultlog/LogReport.h"
#include "ui/LogTextView.h"
#include "ui/LogViewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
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
    const std::string plainPath = std::string(folder) + "/plain.txt";
    // Written by a child: the generated text must not count in this process's peak.
    bench::InChild([&path, &plainPath, lines] {
        const std::string raw = bench::MakeLog(lines);
        std::ofstream out(path, std::ios::binary);
        out << raw;
        std::ofstream plain(plainPath, std::ios::binary);
        for (const std::string& line : UnscrambleLogLines(raw)) {
            plain << line << '\n';
        }
        return out.good() && plain.good() ? 0 : 1;
    });
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return 1;
    }
    const std::string sortCommand = "LC_ALL=C sort -o /dev/null " + plainPath;
    const bench::ChildRun sorted =
        bench::InChild([&sortCommand] { return std::system(sortCommand.c_str()) == 0 ? 0 : 1; });
    std::remove(plainPath.c_str());
    // A teacher's regional settings: the viewer's order is the German collation.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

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
    std::printf("open (read, format, fill, paint)   %8lld ms   (German collation)\n",
                static_cast<long long>(ms));
    std::printf("LC_ALL=C sort of the same lines     %8.0f ms\n", sorted.Seconds * 1000);
    std::printf("ratio open / sort                  %8.2f      (goal: at most 1.0)\n",
                static_cast<double>(ms) / 1000 / sorted.Seconds);
    std::printf("longest stall of the window thread %8lld ms   (goal: the window keeps answering)\n",
                static_cast<long long>(longestGap));
    std::printf("peak memory added by the load      %8.1f MB = %.2f x the file   (goal: at most 1.5 x)\n",
                addedMb, addedMb / fileMb);
    std::remove(path.c_str());
    rmdir(folder);
    return shown ? 0 : 1;
}
