#pragma once
// The title window: the title picture under the menu bar that lists every exercise kind,
// the level popup, the negative-numbers option, the information texts and the log viewer.

#include "core/exercise/ExerciseKind.h"
#include "core/resultlog/Config.h"
#include "ui/LazyWindow.h"
#include "ui/OuterFrame.h"

#include <QMainWindow>
#include <QPoint>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QMenu;

namespace kommaflink {

class ExerciseWindow;
class LogViewer;
class MistakePractice;
class TitleMenu;

class TitleWindow : public QMainWindow {
    Q_OBJECT

public:
    // startLevel (1 … 4) and negativeNumbers come from the command line. The exercise window and
    // the log viewer are asked for when a menu item needs them; they live as long as this window.
    TitleWindow(const LogConfig& config, LazyWindow<ExerciseWindow> exerciseWindow,
                LazyWindow<LogViewer> logViewer, int32_t startLevel, bool negativeNumbers,
                QWidget* parent = nullptr);
    ~TitleWindow() override;

    // Null until a run has been started or the log has been shown.
    ExerciseWindow* ExerciseWindowIfMade() const { return exerciseWindow_.IfMade(); }
    LogViewer* LogViewerIfMade() const { return logViewer_.IfMade(); }

    // Starts a run of the given kind in the exercise window and returns when it closes.
    void StartExercise(const std::string& title, ExerciseKind kind);

    // Replaces the modal display of the exercise window (step 4 of StartExercise), so tests can
    // observe what a menu item starts without a nested event loop.
    using ExerciseRunner = std::function<void(const std::string& title, ExerciseKind kind)>;
    void SetExerciseRunner(ExerciseRunner runner) { runner_ = std::move(runner); }

    // "&Fehler-Training" and "&Komma-Check" of E&xtras; the program gives them the answer history.
    MistakePractice& Practice() const { return *practice_; }

    // Shows the window application-modal and returns when it has been closed (background mode).
    void ShowModal();

    // Where the level popup opens: the middle of the window's outer frame.
    QPoint LevelPopupPoint() const;
    QMenu* LevelPopup() const;
    // The choices the next run starts with.
    int32_t Level() const { return level_; }
    bool NegativeNumbers() const { return negativeNumbers_; }

    // The two message texts with carriage returns as line ends, as stored.
    static const std::string& InfoText();
    static const std::string& TipsText();

public Q_SLOTS:
    void ShowLevelPopup();
    void ChooseBeginner() { SetLevel(1); }
    void ChooseAdvanced() { SetLevel(2); }
    void ChooseProfessional() { SetLevel(3); }
    void ChooseExpert() { SetLevel(4); }
    void ToggleNegativeNumbers();
    void ShowInfo();
    void ShowTips();
    void ShowLog();
    // The log viewer with its page "Fehlerbild" alone: this account's mistakes, with or without a log.
    void ShowMistakes(); // TitleWindowPractice.cpp
    // Created here, when chosen, so that the start of the program makes no print objects.
    void ShowWorksheetDialog();
    void Quit();
    void ApplicationStateChanged(Qt::ApplicationState state);

Q_SIGNALS:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetLevel(int32_t level);
    void ShowInformation(const std::string& text);
    void AddMistakePractice(); // TitleWindowPractice.cpp

    const LogConfig& config_;
    int32_t level_ = 1;
    bool negativeNumbers_ = false;
    LazyWindow<ExerciseWindow> exerciseWindow_;
    LazyWindow<LogViewer> logViewer_;
    ExerciseRunner runner_;

    std::unique_ptr<TitleMenu> menu_;
    OuterFrame* outerFrame_ = new OuterFrame(*this);
    MistakePractice* practice_ = nullptr;
};

} // namespace kommaflink
