// Formatting a million log lines for the viewer against `LC_ALL=C sort` of the same lines
// unscrambled, side by side on one generated log. Each side runs in its own process, so the
// peak memory of the viewer's way (read the file, format it) is measured against the file size.
// Prints the median of the rounds and the ratio format / sort.

#include "LogFixture.h"
#include "ProcessMemory.h"
#include "core/platform/TextFile.h"
#include "core/resultlog/LogReport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace kommaflink;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    const int64_t lines = argc > 1 ? std::atoll(argv[1]) : 1000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    char folder[] = "/tmp/logview_vs_sort.XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        return 1;
    }
    const std::string logPath = std::string(folder) + "/kommaflink.log";
    const std::string plainPath = std::string(folder) + "/plain.txt";
    // Made in a child too: a parent that has touched the memory of a large log would hand its
    // pages to every later child copy-on-write, and the formatting child would pay for copies.
    bench::InChild([&logPath, &plainPath, lines] {
        const std::string raw = bench::MakeLog(lines);
        std::ofstream(logPath, std::ios::binary) << raw;
        std::ofstream plain(plainPath, std::ios::binary);
        for (const std::string& line : UnscrambleLogLines(raw)) {
            plain << line << '\n';
        }
        return 0;
    });
    struct stat st {};
    if (::stat(logPath.c_str(), &st) != 0) {
        return 1;
    }
    const auto fileBytes = static_cast<uint64_t>(st.st_size);

    const std::string sortCommand = "LC_ALL=C sort -o /dev/null " + plainPath;
    std::vector<double> format;
    std::vector<double> sort;
    std::vector<double> formatCpu;
    std::vector<double> sortCpu;
    long formatPeak = 0;
    for (int i = 0; i < rounds; ++i) {
        const bench::ChildRun f = bench::InChild([&logPath] {
            const FileReadResult file = ReadRegularFile(logPath, kMaxViewedLogBytes);
            const std::string text = FormatLogView(file.Bytes, RankByFoldedBytes);
            return text.empty() ? 1 : 0;
        });
        const bench::ChildRun s =
            bench::InChild([&sortCommand] { return std::system(sortCommand.c_str()) == 0 ? 0 : 1; });
        format.push_back(f.Seconds);
        sort.push_back(s.Seconds);
        formatCpu.push_back(f.CpuSeconds);
        sortCpu.push_back(s.CpuSeconds);
        formatPeak = std::max(formatPeak, f.PeakKiB);
    }
    std::printf("lines %lld, log %.1f MB, rounds %d\n", static_cast<long long>(lines), fileBytes / 1e6,
                rounds);
    std::printf("%-30s  wall (median)  CPU (median)\n", "");
    std::printf("%-30s  %8.3f s     %8.3f s\n", "read + format (viewer's text)", Median(format),
                Median(formatCpu));
    std::printf("%-30s  %8.3f s     %8.3f s\n", sortCommand.substr(0, sortCommand.find(" /tmp")).c_str(),
                Median(sort), Median(sortCpu));
    std::printf("%-30s  %8.2f       %8.2f\n", "ratio format / sort", Median(format) / Median(sort),
                Median(formatCpu) / Median(sortCpu));
    std::printf("peak memory of read + format   %.1f MB = %.2f x the file\n", formatPeak * 1024 / 1e6,
                static_cast<double>(formatPeak) * 1024 / static_cast<double>(fileBytes));
    std::remove(logPath.c_str());
    std::remove(plainPath.c_str());
    rmdir(folder);
    return 0;
}
