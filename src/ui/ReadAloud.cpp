/*
 * Decides whether this machine can speak and hands texts to a speaker that a plugin library
 * supplies. The constructor looks at the installed files and the stored choice once; Say and
 * SayAgain then go through LoadedSpeaker, which tries the plugin on the first request and keeps
 * the result. Stop and SetOn use only a speaker that is already there, so neither loads the
 * plugin. The menu item shows and changes the same instance that ProgramReadAloud returns.
 */
#include "ui/ReadAloud.h"

#include "ui/Preferences.h"
#include "ui/UiTools.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLibraryInfo>
#include <QMenu>
#include <QSignalBlocker>
#include <QStandardPaths>

namespace kommaflink {

namespace {

const QString ReadAloudKey = QStringLiteral("Vorlesen");
const QString PluginFile = QStringLiteral("libkommaflink_speech.so");

QString EngineFolder() {
    return QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/texttospeech");
}

} // namespace

QString SpeechMissingHint() {
    return QStringLiteral("Zum Vorlesen fehlt eine Sprachausgabe. Bitte die Pakete „speech-dispatcher“, "
                          "„speech-dispatcher-espeak-ng“ und „qt6-speech-speechd-plugin“ installieren.");
}

bool SpeechInstalled(const QString& speechPlugin, const QString& engineFolder) {
    if (speechPlugin.isEmpty() || !QFileInfo::exists(speechPlugin)) {
        return false;
    }
    const QStringList engines = QDir(engineFolder).entryList({QStringLiteral("*.so")}, QDir::Files);
    // One usable engine is enough: speechd's without its daemon program is passed over, but
    // another engine beside it still gives true. A missing or empty folder gives an empty list and
    // so false.
    for (const QString& engine : engines) {
        // speechd's plug-in only talks to the speech-dispatcher daemon, which it starts on demand.
        if (!engine.contains(QStringLiteral("speechd")) ||
            !QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty()) {
            return true;
        }
    }
    return false;
}

ReadAloud::ReadAloud()
    : available_(SpeechInstalled(ProgramModulePath(PluginFile), EngineFolder())),
      on_(Preference(ReadAloudKey, false)) {}

ReadAloud::~ReadAloud() = default;

void ReadAloud::SetOn(bool on) {
    on_ = on;
    SetPreference(ReadAloudKey, on);
    if (!on && speaker_ != nullptr) {
        speaker_->StopSaying();
    }
}

void ReadAloud::Say(const QString& text) {
    if (On() && !text.isEmpty()) {
        if (Speaker* speaker = LoadedSpeaker()) {
            speaker->Say(text);
        }
    }
}

void ReadAloud::SayAgain(const QString& text) {
    // Asks available_, not On(), so the repeat works with reading aloud switched off.
    if (!available_ || text.isEmpty()) {
        return;
    }
    if (Speaker* speaker = LoadedSpeaker()) {
        // Say only queues, so without the stop the repeated text would wait behind those still
        // being spoken.
        speaker->StopSaying();
        speaker->Say(text);
    }
}

void ReadAloud::Stop() {
    if (speaker_ != nullptr) {
        speaker_->StopSaying();
    }
}

void ReadAloud::UseSpeaker(std::unique_ptr<Speaker> speaker) {
    speaker_ = std::move(speaker);
    // Keeps LoadedSpeaker from replacing the given speaker with the plugin's; a null speaker makes
    // speech unavailable.
    loadTried_ = true;
    available_ = speaker_ != nullptr;
}

Speaker* ReadAloud::LoadedSpeaker() {
    if (!loadTried_) {
        // Set before the attempt, so a failed load is not tried again for each text; later calls
        // return null and nothing is said.
        loadTried_ = true;
        QLibrary library(ProgramModulePath(PluginFile));
        // The library stays loaded for the rest of the program: QLibrary does not unload on destruction.
        const auto make = reinterpret_cast<MakeSpeakerFunction>(library.resolve(MakeSpeakerSymbol));
        if (make != nullptr) {
            speaker_.reset(make());
            // The speaker's thread goes with the application object, not after it.
            qAddPostRoutine([] { ProgramReadAloud().speaker_.reset(); });
        }
    }
    return speaker_.get();
}

ReadAloud& ProgramReadAloud() {
    static ReadAloud readAloud;
    return readAloud;
}

QAction* AddReadAloudItem(QMenu* menu) {
    QAction* item = menu->addAction(QStringLiteral("&Vorlesen"));
    item->setObjectName(QStringLiteral("Vorlesen"));
    item->setCheckable(true);
    // The engine files and the account's choice are looked at when the menu first opens, not at start.
    QObject::connect(
        menu, &QMenu::aboutToShow, item,
        [menu, item] {
            ReadAloud& readAloud = ProgramReadAloud();
            // Without the blocker setChecked would emit toggled, and the handler below would write
            // the preference merely because the menu opened.
            const QSignalBlocker quiet(item);
            item->setChecked(readAloud.On());
            item->setEnabled(readAloud.Available());
            item->setToolTip(readAloud.Available() ? QString() : SpeechMissingHint());
            menu->setToolTipsVisible(!readAloud.Available());
        },
        Qt::SingleShotConnection);
    QObject::connect(item, &QAction::toggled, item, [](bool on) { ProgramReadAloud().SetOn(on); });
    return item;
}

} // namespace kommaflink
