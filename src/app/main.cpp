// The program block: configuration, single-instance guard, the windows, the message loop.

#include "ui/TitleWindow.h"
#include "core/session/RunState.h"
#include "ui/ExerciseWindow.h"
#include "ui/CorrectionDialog.h"
#include "core/resultlog/Config.h"
#include "ui/LogViewer.h"
#include "ui/FontSubstitutes.h"
#include "app/CommandLine.h"
#include "app/SingleInstance.h"
#include "ui/BackgroundWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>

#include <memory>
#include <string>
#include <vector>

using namespace kommaflink;

namespace {

QIcon ProgramIcon() {
    QIcon icon;
    const QDir dir(QStringLiteral(":/icons"));
    for (const QString& name : dir.entryList({QStringLiteral("kommaflink-*.png")}, QDir::Files)) {
        icon.addFile(dir.filePath(name));
    }
    return icon;
}

} // namespace

int main(int argc, char* argv[]) {
    // The application object comes first: the guard's message box needs it. It creates no window.
    // Qt sees only the program name: options such as -reverse, -platform or -geometry on the
    // child's command line must not act. Qt's environment variables still do.
    char fallbackName[] = "kommaflink";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    QApplication app(qtArgc, qtArgv);
    const std::string programPath = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();

    // Arguments stay bytes: a cfg= path is used as given. The configuration is read before the guard.
    const CommandLine commandLine = ParseCommandLine(std::vector<std::string>(argv, argv + argc));
    const LogConfig config = ReadLogConfig(programPath, commandLine.ConfigFile);

    InstanceLock lock; // held until main returns
    if (GuardSingleInstance(lock, programPath) == LockResult::AlreadyRunning) {
        ShowAlreadyRunning();
        return 0;
    }

    QApplication::setApplicationName(QStringLiteral("Kommaflink"));
    // Lets desktops match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.kommaflink.Kommaflink"));
    QApplication::setWindowIcon(ProgramIcon());
    InstallFontSubstitutions();

    RunState state;
    std::unique_ptr<BackgroundWindow> background;
    if (commandLine.Background) {
        background = std::make_unique<BackgroundWindow>();
    }
    // titleWindow holds references to the exercise window and the log viewer, so those two
    // objects are constructed first; none of them is shown before the loop runs.
    ExerciseWindow exerciseWindow(state, config);
    CorrectionDialog correctionDialog;
    LogViewer logViewer;
    TitleWindow titleWindow(state, config, exerciseWindow, logViewer, commandLine.Level, commandLine.NegativeNumbers);
    exerciseWindow.SetTitleWindow(&titleWindow);
    exerciseWindow.SetCorrectionDialog(&correctionDialog);

    if (background) {
        background->SetTitleWindow(&titleWindow);
        background->show();
    } else {
        titleWindow.show();
    }
    const int exitCode = QApplication::exec();
    // The title window goes first at the end of this block; leave the exercise window no pointer to it.
    exerciseWindow.SetTitleWindow(nullptr);
    return exitCode;
}
