// The program block: configuration, single-instance guard, the windows, the message loop.

#include "app/CommandLine.h"
#include "app/SingleInstance.h"
#include "core/history/HistoryRecorder.h"
#include "core/resultlog/Config.h"
#include "ui/BackgroundWindow.h"
#include "ui/ExerciseWindow.h"
#include "ui/FocusFrameStyle.h"
#include "ui/FontSubstitutes.h"
#include "ui/LogViewer.h"
#include "ui/MistakePractice.h"
#include "ui/QtTranslations.h"
#include "ui/TitleWindow.h"

#include <QApplication>
#include <QFile>
#include <QIcon>

#include <memory>
#include <string>
#include <vector>

using namespace kommaflink;

namespace {

QIcon ProgramIcon() {
    // The sizes a title bar, task bar or window switcher draws, named here: listing the folder by
    // pattern cost a regular expression at every start, and a given size spares reading each
    // file's header. Larger sizes come from the installed icon theme by the desktop file name;
    // in the window's own icon they cost a third of the start-up's memory faults (each size is
    // decoded, converted twice and sent to the X server).
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        icon.addFile(QStringLiteral(":/icons/kommaflink-%1.png").arg(size), QSize(size, size));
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
    InstallGermanQtTranslations(); // without it Qt's dialogs are English, and the program goes on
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
    InstallFocusFrameStyle();

    // Every answer goes to this account's answer history, written on a thread of its own.
    HistoryRecorder history(DefaultHistoryPath());
    std::unique_ptr<BackgroundWindow> background;
    if (commandLine.Background) {
        background = std::make_unique<BackgroundWindow>();
    }
    // The exercise window (with its correction dialog) and the log viewer are made when the
    // title window's menu first needs them; start-up pays only for the window it shows.
    TitleWindow titleWindow(config, LazyWindow<ExerciseWindow>([&config, &history] {
                                auto window = std::make_unique<ExerciseWindow>(config);
                                window->RecordAnswersTo(&history);
                                return window;
                            }),
                            LazyWindow<LogViewer>([] { return std::make_unique<LogViewer>(); }),
                            commandLine.Level, commandLine.NegativeNumbers);
    titleWindow.Practice().SetHistory(&history);

    if (background) {
        background->SetTitleWindow(&titleWindow);
        background->show();
    } else {
        titleWindow.show();
    }
    return QApplication::exec();
}
