#pragma once
// The title window: the title picture under the menu bar that lists every exercise kind,
// the level popup, the negative-numbers option, the information texts and the log viewer.

#include "ui/OuterFrame.h"
#include "core/session/RunState.h"
#include "core/resultlog/Config.h"

#include <QMainWindow>
#include <QPoint>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QAction;
class QLabel;
class QMenu;

namespace kommaflink {

class TForm2;
class TLogbuch;

class TTitelBild : public QMainWindow {
    Q_OBJECT

public:
    TTitelBild(RunState& state, const LogConfig& config, TForm2& form2, TLogbuch& logbuch,
               const QStringList& args, QWidget* parent = nullptr);

    // Starts a run of the given kind in the exercise window and returns when it closes.
    void StartIt(const std::string& title, int32_t kind);

    // Replaces the modal display of the exercise window (step 4 of StartIt), so tests can
    // observe what a menu item starts without a nested event loop.
    using ExerciseRunner = std::function<void(const std::string& title, int32_t kind)>;
    void SetExerciseRunner(ExerciseRunner runner) { runner_ = std::move(runner); }

    // Shows the window application-modal and returns when it has been closed (background mode).
    void ShowModal();

    // Where the level popup opens: the middle of the window's outer frame.
    QPoint LevelPopupPoint() const;
    QMenu* LevelPopup() const { return PopupMenu; }

    // The two message texts with carriage returns as line ends, as stored.
    static const std::string& InfoText();
    static const std::string& TipsText();

public Q_SLOTS:
    void AufgabenLevel1Click();
    void AnfaengerClick() { SetLevel(1); }
    void FortgeschrittenerClick() { SetLevel(2); }
    void ProfiClick() { SetLevel(3); }
    void ExperteClick() { SetLevel(4); }
    void NegativeZahlenClick();
    void InfoClick();
    void UebenClick();
    void ProtokollClick();
    void Ende1Click();
    void AppDeactivate(Qt::ApplicationState state);

Q_SIGNALS:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenu();
    void ReadArguments(const QStringList& args);
    void SetLevel(int32_t level);
    void ShowInformation(const std::string& text);

    RunState& state_;
    const LogConfig& config_;
    TForm2& form2_;
    TLogbuch& logbuch_;
    ExerciseRunner runner_;

    QLabel* Image1 = nullptr;
    QMenu* PopupMenu = nullptr;
    std::array<QAction*, 4> levelItems_{}; // Anfaenger, Fortgeschrittener, Profi, Experte
    QAction* NegativeZahlen = nullptr;
    QAction* Protokoll = nullptr;
    OuterFrame* outerFrame_ = new OuterFrame(*this);
};

// Turns the stored carriage-return line ends into line breaks for a widget.
QString WithLineBreaks(const std::string& text);

} // namespace kommaflink
