// Latency from a right answer's Enter to the next task being shown in the exercise window
// (offscreen): the answer check, the reward's first frame, the balance strip, the next task
// with its layout, and the repaint that follows. Median, 99th percentile and maximum per kind,
// for all 26 kinds in both layouts; then the resident memory over a long session.
//
// Usage: answer_uibench [answers per kind, default 1000] [answers of the memory session, default 2000]

#include "ProcessMemory.h"
#include "core/exercise/ExerciseKind.h"
#include "core/exercise/NumberLine.h"
#include "core/exercise/TaskTexts.h"
#include "core/history/HistoryRecorder.h"
#include "core/resultlog/Config.h"
#include "core/session/RunState.h"
#include "ui/ExerciseWindow.h"
#include "ui/RewardArea.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

// Goals: no answer may keep the child waiting longer than one frame.
constexpr double GoalP99Ms = 2.0;
constexpr double GoalMaxMs = 16.0;
constexpr double GoalGrowthMiB = 2.0;

// CPU time of this thread in milliseconds: what the answer cost the program itself, apart from
// the time other processes on a shared machine took the core away.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

struct Took {
    double Wall = 0;
    double Cpu = 0;
};

// One right answer: typed into the answer field and Enter, or for the comparison kind a click on
// the button with the right sign; the time until the next task has been painted.
Took AnswerRight(ExerciseWindow& form, RunState& state, int32_t kind, int i) {
    const QString answer = QString::fromStdString(CorrectAnswerText(state.CurrentTask));
    QPushButton* button = nullptr; // the comparison kind answers with one of three buttons
    for (int number = 1; number <= 3 && LayoutOf(state.Kind) == TaskLayout::Comparison; ++number) {
        auto* b = form.findChild<QPushButton*>(QStringLiteral("comparisonButton%1").arg(number));
        if (b != nullptr && b->text() == answer) {
            button = b;
        }
    }
    const QValidator* filter = form.answerField->validator();
    form.answerField->setValidator(nullptr);
    form.answerField->setText(answer);
    form.answerField->setValidator(filter);
    form.answerField->setFocus();
    const int32_t rightBefore = state.CorrectCount;
    const double c0 = ThreadCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    if (button != nullptr) {
        button->click();
    } else if (LayoutOf(state.Kind) == TaskLayout::NumberLineClick) {
        // A click on the target, as the child answers; presses a minute apart are never a double click.
        const NumberLinePicture& line = std::get<NumberLineData>(state.CurrentTask.Content).Picture;
        form.TaskCanvasPressed(TargetColumn(line), NumberLineClickTop,
                               60000ull * static_cast<quint64>(i + 1));
    } else {
        PressEnter(form.answerField);
    }
    QCoreApplication::processEvents(); // the repaint of the new task
    const auto t1 = std::chrono::steady_clock::now();
    const double c1 = ThreadCpuMs();
    if (state.NeedNewTask || state.WrongCount != 0 || state.CorrectCount != rightBefore + 1) {
        std::fprintf(stderr, "kind %d: answer %d was not taken as right\n", kind, i);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(t1 - t0).count(), c1 - c0};
}

// The answer history as the program keeps it, in a folder of its own: every measured answer is
// recorded on the way, as in the program.
HistoryRecorder& BenchHistory() {
    static const std::string folder = [] {
        char name[] = "/tmp/kommaflink-bench-history-XXXXXX";
        return std::string(mkdtemp(name) != nullptr ? name : "");
    }();
    static HistoryRecorder recorder(folder.empty() ? "" : folder + "/history.sqlite");
    return recorder;
}

// An exercise window as the title window leaves it, with its run state.
struct BenchWindow {
    const LogConfig config;
    QWidget title;
    ExerciseWindow form{config};
    RunState& state = form.RunForTests(); // the bench sets the count of right answers
    BenchWindow() {
        form.SetTitleWindow(&title);
        form.RecordAnswersTo(&BenchHistory());
    }

    // Starts a run of kind at level and waits for its first task: the first repaint after the
    // window is exposed makes it.
    void StartRun(ExerciseKind kind, int32_t level, const char* caption) {
        form.PrepareRun(kind, level, false);
        form.SetCaption(caption);
        form.show();
        form.update();
        WaitForTask(state);
    }
};

struct Samples {
    std::vector<double> Wall;
    std::vector<double> Cpu;
};

// One run of the kind; the count of right answers cycles below the end of a run, so the bars
// drawn vary from 1 to 49 and the run never ends.
Samples Measure(int32_t kind, int answers, int screenHeight) {
    BenchWindow window;
    RunState& state = window.state;
    ExerciseWindow& form = window.form;
    form.SetScreenHeightForTests(screenHeight);
    window.StartRun(*KindOfCode(kind), 2, "Messung\r - gestartet im Fortgeschrittenen-Level");

    constexpr int Warmup = 20;
    Samples ms;
    for (int i = 0; i < Warmup + answers; ++i) {
        state.CorrectCount = i % 49;
        const Took took = AnswerRight(form, state, kind, i);
        if (i >= Warmup) {
            ms.Wall.push_back(took.Wall);
            ms.Cpu.push_back(took.Cpu);
        }
    }
    form.rewardArea->Stop();
    form.close();
    return ms;
}

// The first answer of the process, given as soon as the first task shows: it pays what no
// later answer pays (the praise fonts, if their worker has not finished; the first reward
// bitmaps; the first use of fonts and paths). pauseMs: the child's time to read the task.
double FirstAnswer(int pauseMs) {
    BenchWindow window;
    RunState& state = window.state;
    ExerciseWindow& form = window.form;
    window.StartRun(ExerciseKind::PlusSimple, 1, "Messung\r - gestartet im Anfänger-Level");
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(pauseMs);
    while (std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const double ms = AnswerRight(form, state, 101, 0).Wall;
    form.rewardArea->Stop();
    form.close();
    return ms;
}

// A long session in one window, as the program keeps it: runs of every kind in turn, right
// answers only (a wrong one opens the modal correction). Resident memory after the first 100
// answers and at the end.
void MemorySession(int answers) {
    BenchWindow window;
    RunState& state = window.state;
    ExerciseWindow& form = window.form;
    std::vector<int32_t> codes;
    for (const ExerciseKindRow& row : ExerciseKinds) {
        if (StartsItsKind(row)) {
            codes.push_back(row.Code);
        }
    }
    const int perRun = std::max(1, answers / static_cast<int>(codes.size()));
    long afterFirst = 0;
    long peak = 0;
    int given = 0;
    for (size_t k = 0; given < answers; k = (k + 1) % codes.size()) {
        window.StartRun(*KindOfCode(codes[k]), 1 + static_cast<int32_t>(k % 4),
                        "Messung\r - gestartet im Anfänger-Level");
        for (int i = 0; i < perRun && given < answers; ++i, ++given) {
            state.CorrectCount = i % 49;
            AnswerRight(form, state, codes[k], given);
            if (given + 1 == 100) {
                afterFirst = bench::ResidentKiB();
            }
            peak = std::max(peak, bench::ResidentKiB());
        }
        form.rewardArea->Stop();
        form.hide();
    }
    const long end = bench::ResidentKiB();
    const double growth = static_cast<double>(end - afterFirst) / 1024.0;
    std::printf("\nresident memory over %d right answers across %zu kinds, %d per run, one window\n", answers,
                codes.size(), perRun);
    std::printf("after 100 answers %.1f MiB, at the end %.1f MiB, highest %.1f MiB\n", afterFirst / 1024.0,
                end / 1024.0, peak / 1024.0);
    std::printf("growth after the first 100 answers: %.2f MiB   goal <= %.1f MiB   %s\n", growth,
                GoalGrowthMiB, growth <= GoalGrowthMiB ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int answers = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int sessionAnswers = argc > 2 ? std::max(100, std::atoi(argv[2])) : 2000;

    // FIRST_ANSWER_PAUSE_MS: how long the first task is read before the first answer (default 0).
    const int pause = qEnvironmentVariableIntValue("FIRST_ANSWER_PAUSE_MS");
    std::printf("first answer of the process, %d ms after the first task showed: %.3f ms\n\n", pause,
                FirstAnswer(pause));
    std::printf("answer latency, Enter to next task shown, %d answers per kind after 20 warm-up answers\n",
                answers);
    std::printf("goal per kind and layout: p99 <= %.0f ms, max <= %.0f ms\n", GoalP99Ms, GoalMaxMs);
    std::printf("(cpu: the window thread's CPU time per answer, apart from waits for the core on a shared "
                "machine)\n");
    std::printf("%-6s %-7s %10s %10s %10s %10s %10s %10s  %s\n", "kind", "layout", "median ms", "p99 ms",
                "max ms", "mean ms", "cpu p99", "cpu max", "goal");
    std::vector<int32_t> kinds;
    // ANSWER_KINDS="601 102" measures only these kinds (for a profile).
    const QByteArray only = qgetenv("ANSWER_KINDS");
    for (const ExerciseKindRow& row : ExerciseKinds) {
        if (StartsItsKind(row) &&
            (only.isEmpty() || only.split(' ').contains(QByteArray::number(row.Code)))) {
            kinds.push_back(row.Code);
        }
    }
    double worstP99 = 0;
    double worstCpuP99 = 0;
    double worstCpuMax = 0;
    double worstMax = 0;
    int missed = 0;
    for (const int screenHeight : {600, 768}) {
        for (const int32_t kind : kinds) {
            const Samples samples = Measure(kind, answers, screenHeight);
            const Figures f = Summarise(samples.Wall);
            const Figures cpu = Summarise(samples.Cpu);
            worstCpuP99 = std::max(worstCpuP99, cpu.p99);
            worstCpuMax = std::max(worstCpuMax, cpu.max);
            const bool met = f.p99 <= GoalP99Ms && f.max <= GoalMaxMs;
            missed += met ? 0 : 1;
            worstP99 = std::max(worstP99, f.p99);
            worstMax = std::max(worstMax, f.max);
            std::printf("%-6d %-7s %10.3f %10.3f %10.3f %10.3f %10.3f %10.3f  %s\n", kind,
                        screenHeight > 600 ? "large" : "small", f.median, f.p99, f.max, f.mean, cpu.p99,
                        cpu.max, met ? "met" : "MISSED");
            std::fflush(stdout);
        }
    }
    std::printf(
        "all %zu kinds, both layouts: worst p99 %.3f ms (goal <= %.0f), worst max %.3f ms (goal <= %.0f), "
        "%d of %zu missed\n",
        kinds.size(), worstP99, GoalP99Ms, worstMax, GoalMaxMs, missed, kinds.size() * 2);
    std::printf("window thread CPU per answer: worst p99 %.3f ms, worst max %.3f ms\n", worstCpuP99,
                worstCpuMax);
    BenchHistory().Flush();
    std::printf("answers recorded in the history on its thread: %lld written, %lld dropped\n",
                static_cast<long long>(BenchHistory().Written()),
                static_cast<long long>(BenchHistory().Dropped()));
    MemorySession(sessionAnswers);
    return 0;
}
