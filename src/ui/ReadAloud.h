#pragma once
// "Vorlesen": whether the account wants the tasks read aloud, whether this machine can speak, and
// the speaker, loaded on first use. The exercise window says its texts here; the title window's
// menu switches it on and off.

#include "ui/Speaker.h"

#include <QString>

#include <memory>

class QAction;
class QMenu;

namespace kommaflink {

class ReadAloud {
public:
    ReadAloud();
    ~ReadAloud();

    // A speech engine is installed (looks at files only, loads nothing), or a test gave a speaker.
    bool Available() const { return available_; }
    // Wanted by the account and possible here.
    bool On() const { return on_ && available_; }
    // Remembers the choice for the account; switching on says nothing yet.
    void SetOn(bool on);

    // Queues the text when reading aloud is on; returns at once.
    void Say(const QString& text);
    // Stops what is being said and says the text (the speaker button, F5), on or not.
    void SayAgain(const QString& text);
    // Stops speaking (the run is over).
    void Stop();

    // True once the speech plugin has been loaded (or a test speaker given).
    bool SpeakerLoaded() const { return speaker_ != nullptr; }
    // Replaces the engine (tests): speech counts as available.
    void UseSpeaker(std::unique_ptr<Speaker> speaker);

private:
    Speaker* LoadedSpeaker();

    bool available_ = false;
    bool on_ = false;
    bool loadTried_ = false;
    std::unique_ptr<Speaker> speaker_;
};

// The program's one instance.
ReadAloud& ProgramReadAloud();

// What to install when reading aloud is not possible (the tooltip of the disabled menu item).
QString SpeechMissingHint();

// True when the speech plugin file exists and Qt has an engine plugin in engineFolder that can
// speak: speechd's needs the speech-dispatcher program on the PATH.
bool SpeechInstalled(const QString& speechPlugin, const QString& engineFolder);

// "E&xtras" → "&Vorlesen": the check item, disabled with SpeechMissingHint when nothing can speak
// (both settled when the menu first opens).
QAction* AddReadAloudItem(QMenu* menu);

} // namespace kommaflink
