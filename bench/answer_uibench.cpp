// Latency from a right answer's Enter to the next task being shown in the exercise window
// (offscreen): the answer check, the reward's first frame, the balance strip, the next task
// with its layout, and the repaint that follows. Median, 99th percentile and maximum per kind.
//
// Usage: answer_uibench [answers per kind, default 1000]

#include "core/session/RunState.h"
#include "ui/ExerciseWindow.h"
#include "core/resultlog/Config.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace kommaflink;

namespace {

struct Figures {
    double median = 0;
    double p99 = 0;
    double max = 0;
    double mean = 0;
};

Figures Summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    Figures f;
    f.median = ms[ms.size() / 2];
    f.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    f.max = ms.back();
    double sum = 0;
    for (const double v : ms) {
        sum += v;
    }
    f.mean = sum / static_cast<double>(ms.size());
    return f;
}

void WaitForTask(const RunState& state) {
    while (state.NeedNewTask) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

void PressEnter(QWidget* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

// One run of the kind; the count of right answers cycles below the end of a run, so the bars
// drawn vary from 1 to 49 and the run never ends.
std::vector<double> Measure(int32_t kind, int answers, int screenHeight) {
    RunState state;
    const LogConfig config;
    QWidget title;
    ExerciseWindow form(state, config);
    form.SetTitleWindow(&title);
    form.SetScreenHeightForTests(screenHeight);
    state.Kind = *KindOfCode(kind);
    state.Level = 2;
    form.PrepareRun();
    form.SetCaption("Messung\r - gestartet im Fortgeschrittenen-Level");
    form.show();
    WaitForTask(state); // the first repaint after the window is exposed makes the first task

    constexpr int Warmup = 20;
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(answers));
    for (int i = 0; i < Warmup + answers; ++i) {
        state.CorrectCount = i % 49;
        form.answerField->setText(QString::fromStdString(state.CurrentTask.CorrectAnswer));
        form.answerField->setFocus();
        const auto t0 = std::chrono::steady_clock::now();
        PressEnter(form.answerField);
        QCoreApplication::processEvents(); // the repaint of the new task
        const auto t1 = std::chrono::steady_clock::now();
        if (state.NeedNewTask || state.WrongCount != 0) {
            std::fprintf(stderr, "kind %d: answer %d was not taken as right\n", kind, i);
            std::exit(1);
        }
        if (i >= Warmup) {
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
    }
    form.rewardTimer->stop();
    form.close();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int answers = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;

    std::printf("answer latency, Enter to next task shown, %d answers per kind after 20 warm-up answers\n",
                answers);
    std::printf("%-6s %-7s %10s %10s %10s %10s\n", "kind", "layout", "median ms", "p99 ms", "max ms",
                "mean ms");
    const int32_t kinds[] = {101, 302, 512, 601, 605, 609};
    for (const int screenHeight : {600, 768}) {
        for (const int32_t kind : kinds) {
            const Figures f = Summarise(Measure(kind, answers, screenHeight));
            std::printf("%-6d %-7s %10.3f %10.3f %10.3f %10.3f\n", kind,
                        screenHeight > 600 ? "large" : "small", f.median, f.p99, f.max, f.mean);
        }
    }
    return 0;
}
