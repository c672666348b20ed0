// Latency from a right answer's Enter to the next task being shown in the exercise window
// (offscreen): the answer check, the reward's first frame, the balance strip, the next task
// with its layout, and the repaint that follows. Median, 99th percentile and maximum per kind,
// for all 26 kinds in both layouts; then, per kind, a wrong answer's Enter until the correction
// dialog has been painted, once with an answer that shows a typical mistake (its hint line and
// drawing) and once with one that shows none; then the resident memory over a long session.
// Every answer goes to an answer history on its thread, as in the program.
//
// Usage: answer_uibench [answers per kind, default 1000] [answers of the memory session, default 2000]
//        HINT_ANSWERS=n: wrong answers per kind and case (default 200)

#include "ProcessMemory.h"
#include "core/diagnosis/Diagnosis.h"
#include "core/exercise/ExerciseKind.h"
#include "core/exercise/NumberLine.h"
#include "core/exercise/TaskTexts.h"
#include "core/history/HistoryRecorder.h"
#include "core/number/TextTools.h"
#include "core/resultlog/Config.h"
#include "core/session/RunState.h"
#include "ui/CorrectionDialog.h"
#include "ui/ExerciseWindow.h"
#include "ui/RewardArea.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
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

// A wrong answer that a pattern predicts for the task, one with a drawing where there is one; none
// when no pattern applies.
std::optional<std::string> PatternAnswer(const Task& task) {
    std::optional<std::string> found;
    for (const MistakePrediction& p : PredictMistakes(task)) {
        const std::optional<MistakeHint> hint = HintForAnswer(task, p.Answer);
        if (hint && hint->Drawing != MistakeHint::Figure::None) {
            return p.Answer;
        }
        found = found ? found : p.Answer;
    }
    return found;
}

// Puts the answer in the field and gives it: Enter, or the button with the sign for a comparison.
void Give(ExerciseWindow& form, const RunState& state, const QString& answer) {
    const QValidator* filter = form.answerField->validator();
    form.answerField->setValidator(nullptr);
    form.answerField->setText(answer);
    form.answerField->setValidator(filter);
    form.answerField->setFocus();
    for (int number = 1; number <= 3 && LayoutOf(state.Kind) == TaskLayout::Comparison; ++number) {
        auto* b = form.findChild<QPushButton*>(QStringLiteral("comparisonButton%1").arg(number));
        if (b != nullptr && b->text() == answer) {
            b->click();
            return;
        }
    }
    PressEnter(form.answerField);
}

// Ends the timing once the correction dialog has been painted (the first paint of the dialog and of
// its children, the hint's drawing among them), then closes the dialog with its OK.
class PaintedThenClosed : public QObject {
public:
    explicit PaintedThenClosed(CorrectionDialog& dialog) : dialog_(dialog) {
        dialog.installEventFilter(this);
    }
    ~PaintedThenClosed() override { dialog_.removeEventFilter(this); }
    bool Done() const { return done_; }
    std::chrono::steady_clock::time_point At;
    double CpuAt = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Paint && !armed_) {
            armed_ = true; // the children paint in the same pass; a zero timer runs after it
            QTimer::singleShot(0, this, [this] {
                At = std::chrono::steady_clock::now();
                CpuAt = ThreadCpuMs();
                done_ = true;
                dialog_.OkButton()->click();
            });
        }
        return false;
    }

private:
    CorrectionDialog& dialog_;
    bool armed_ = false;
    bool done_ = false;
};

// One wrong answer, timed from Enter until the correction has been painted; then the task is answered
// right, untimed. Nothing when the correction did not come.
std::optional<Took> AnswerWrongThenRight(ExerciseWindow& form, RunState& state, const QString& wrong) {
    PaintedThenClosed watch(*form.CorrectionDialogWindow());
    const double c0 = ThreadCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    Give(form, state, wrong);
    if (!watch.Done()) {
        return std::nullopt;
    }
    const Took took{std::chrono::duration<double, std::milli>(watch.At - t0).count(), watch.CpuAt - c0};
    Give(form, state, QString::fromStdString(CorrectAnswerText(state.CurrentTask)));
    QCoreApplication::processEvents();
    WaitForTask(state);
    return took;
}

// The answer history as the program keeps it, in a folder of its own: every measured answer is
// recorded on the way, as in the program. The folder goes when the bench ends (the recorder, made
// after it, has ended before).
HistoryRecorder& BenchHistory() {
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/kommaflink-bench-history-XXXXXX"));
    static HistoryRecorder recorder(
        folder.isValid() ? folder.filePath(QStringLiteral("history.sqlite")).toStdString() : "");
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

// Wrong answers of one kind in the large layout: withHint, answers that a pattern predicts (tasks
// without such an answer are answered right and skipped); else answers no pattern predicts. Nothing
// when the kind has no pattern (clever additions, clicks on the number line).
std::optional<Samples> MeasureCorrections(int32_t kind, int answers, bool withHint) {
    if (LayoutOf(*KindOfCode(kind)) == TaskLayout::NumberLineClick) {
        return std::nullopt;
    }
    BenchWindow window;
    RunState& state = window.state;
    ExerciseWindow& form = window.form;
    form.SetScreenHeightForTests(768);
    window.StartRun(*KindOfCode(kind), 2, "Messung\r - gestartet im Fortgeschrittenen-Level");
    Samples ms;
    int tries = 0;
    while (static_cast<int>(ms.Wall.size()) < answers && tries++ < 20 * answers) {
        state.CorrectCount = tries % 49;
        state.WrongCount = tries % 24; // the run never reaches its 25th missed task
        const std::optional<std::string> predicted = PatternAnswer(state.CurrentTask);
        if (withHint && !predicted) {
            if (tries > 50 && ms.Wall.empty()) {
                break; // a kind without patterns
            }
            Give(form, state, QString::fromStdString(CorrectAnswerText(state.CurrentTask)));
            QCoreApplication::processEvents();
            WaitForTask(state);
            continue;
        }
        const bool comparison = LayoutOf(state.Kind) == TaskLayout::Comparison;
        QString wrong = withHint     ? QString::fromStdString(*predicted)
                        : comparison ? QString()
                                     : QStringLiteral("98765");
        if (!withHint && comparison) { // the other of "<" and ">" that no pattern predicts
            const std::string right = CorrectAnswerText(state.CurrentTask);
            for (const char* sign : {"<", "=", ">"}) {
                if (sign != right && Diagnose(state.CurrentTask, sign).empty()) {
                    wrong = QString::fromLatin1(sign);
                }
            }
        }
        if (wrong.isEmpty() ||
            withHint == Diagnose(state.CurrentTask, NormalizeAnswer(wrong.toStdString())).empty()) {
            Give(form, state, QString::fromStdString(CorrectAnswerText(state.CurrentTask)));
            QCoreApplication::processEvents();
            WaitForTask(state);
            continue;
        }
        const std::optional<Took> took = AnswerWrongThenRight(form, state, wrong);
        if (!took) {
            std::fprintf(stderr, "kind %d: no correction after the wrong answer %s\n", kind,
                         qPrintable(wrong));
            std::exit(1);
        }
        if (tries > 5) { // after a few warm-up answers
            ms.Wall.push_back(took->Wall);
            ms.Cpu.push_back(took->Cpu);
        }
    }
    form.rewardArea->Stop();
    form.close();
    if (ms.Wall.empty()) {
        return std::nullopt;
    }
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
    const int hintAnswers = qEnvironmentVariableIsSet("HINT_ANSWERS")
                                ? std::max(1, qEnvironmentVariableIntValue("HINT_ANSWERS"))
                                : 200;
    std::printf(
        "\nwrong answer, Enter until the correction dialog has been painted, large layout, %d answers "
        "per kind and case\n",
        hintAnswers);
    std::printf("%-6s %-9s %10s %10s %10s %10s %10s  %s\n", "kind", "case", "median ms", "p99 ms", "max ms",
                "cpu p99", "cpu max", "goal");
    double worstHintP99 = 0;
    double worstPlainP99 = 0;
    for (const int32_t kind : kinds) {
        for (const bool withHint : {true, false}) {
            const std::optional<Samples> samples = MeasureCorrections(kind, hintAnswers, withHint);
            if (!samples) {
                continue;
            }
            const Figures f = Summarise(samples->Wall);
            const Figures cpu = Summarise(samples->Cpu);
            (withHint ? worstHintP99 : worstPlainP99) =
                std::max(withHint ? worstHintP99 : worstPlainP99, f.p99);
            std::printf("%-6d %-9s %10.3f %10.3f %10.3f %10.3f %10.3f  %s\n", kind,
                        withHint ? "hint" : "no hint", f.median, f.p99, f.max, cpu.p99, cpu.max,
                        f.p99 <= GoalP99Ms && f.max <= GoalMaxMs ? "met" : "MISSED");
            std::fflush(stdout);
        }
    }
    std::printf("corrections: worst p99 with a hint %.3f ms, without %.3f ms\n", worstHintP99, worstPlainP99);
    BenchHistory().Flush();
    std::printf("answers recorded in the history on its thread: %lld written, %lld dropped\n",
                static_cast<long long>(BenchHistory().Written()),
                static_cast<long long>(BenchHistory().Dropped()));
    MemorySession(sessionAnswers);
    return 0;
}
