// Time to open the log viewer window on result logs of 1 000 to 1 000 000 lines: reading the
// file, unscrambling, grouping, sorting, filling the text view and painting it once (offscreen).

#include "LogFixture.h"
#include "core/resultlog/Config.h"
#include "ui/LogViewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace kommaflink;

namespace {

void WriteLog(const std::string& path, int lines) {
    // The temporary stream closes at the end of this statement, so the whole log is written before
    // a viewer opens it.
    std::ofstream(path, std::ios::binary) << bench::MakeLog(lines);
}

// Runs one timed round. The repaint() call paints at once instead of queueing, so painting falls
// inside the measured span; hiding comes after the clock is read and makes the next round show the
// window again.
double OpenOnceMs(LogViewer& viewer, const LogConfig& config) {
    QElapsedTimer timer;
    timer.start();
    viewer.ShowLogFile("kommaflink.log", config);
    viewer.show();
    viewer.repaint();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    viewer.hide();
    return ms;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    LogConfig config;
    config.LogDirectory = dir.path().toStdString() + "/";
    config.LogEnabled = true;

    std::printf("%10s %12s %12s %10s\n", "lines", "median ms", "min ms", "growth");
    double previous = 0.0;
    for (const int lines : {1000, 10000, 100000, 1000000}) {
        WriteLog(config.LogDirectory + "kommaflink.log", lines);
        LogViewer viewer;
        // Both round counts are odd, so after sorting the middle element is the true median: index
        // 3 of 7, index 1 of 3.
        const int rounds = lines >= 1000000 ? 3 : 7;
        std::vector<double> times;
        for (int i = 0; i < rounds; ++i) {
            times.push_back(OpenOnceMs(viewer, config));
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        // Sizes grow tenfold, so a growth near 10.0x means linear time; the first size has nothing
        // to compare with.
        if (previous > 0.0) {
            std::printf("%10d %12.1f %12.1f %9.1fx\n", lines, median, times.front(), median / previous);
        } else {
            std::printf("%10d %12.1f %12.1f %10s\n", lines, median, times.front(), "");
        }
        previous = median;
    }
    return 0;
}
