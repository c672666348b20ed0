// Time to open the log viewer window on result logs of 1 000 to 1 000 000 lines: reading the
// file, unscrambling, grouping, sorting, filling the text view and painting it once (offscreen).

#include "log/Config.h"
#include "log/Cp1252.h"
#include "log/LogFile.h"
#include "log/LogLine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace kommaflink;

namespace {

constexpr std::array<const char*, 8> kExercises = {
    "einfache Plus-Aufgaben",  "Plus-Aufgaben mit Lücke",
    "einfache Minus-Aufgaben", "Kleines 1 x 1",
    "einfache Division",       "Zahlen vergleichen",
    "Runde auf Zehntel",       "Brüche in Dezimalzahlen wandeln",
};
constexpr std::array<const char*, 4> kLevels = {"Anfänger", "Fortgeschrittenen", "Profi", "Experten"};

void WriteLog(const std::string& path, int lines) {
    std::mt19937 rng(20261215);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < lines; ++i) {
        LogRun run;
        run.EndTime.tm_mday = 1 + pick(28);
        run.EndTime.tm_mon = pick(12);
        run.EndTime.tm_year = 120 + pick(7);
        run.EndTime.tm_hour = 7 + pick(12);
        run.EndTime.tm_min = pick(60);
        run.EndTime.tm_sec = pick(60);
        run.WrongCount = pick(26);
        run.CorrectCount = run.WrongCount == 25 ? pick(51) : 1 + pick(50);
        run.TotalThinkTime = run.CorrectCount * (1.0 + pick(3000) / 100.0);
        run.Caption = std::string(kExercises[pick(8)]) + "\r - gestartet im " + kLevels[pick(4)] + "-Level";
        out << ScrambleText(Utf8ToWindows1252(FormatLogLine(run, ":", ","))) << "\r\n";
    }
}

double OpenOnceMs(TLogbuch& viewer, const LogConfig& config) {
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
        TLogbuch viewer;
        const int rounds = lines >= 1000000 ? 3 : 7;
        std::vector<double> times;
        for (int i = 0; i < rounds; ++i) {
            times.push_back(OpenOnceMs(viewer, config));
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        if (previous > 0.0) {
            std::printf("%10d %12.1f %12.1f %9.1fx\n", lines, median, times.front(), median / previous);
        } else {
            std::printf("%10d %12.1f %12.1f %10s\n", lines, median, times.front(), "");
        }
        previous = median;
    }
    return 0;
}
