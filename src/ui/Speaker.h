#pragma once
// Reading aloud: the window layer says its texts through this small interface. The Qt
// TextToSpeech implementation is the plugin library kommaflink_speech (speech/), loaded only when
// something is to be said, so that a start without "Vorlesen" never loads the speech module.

#include <QString>

namespace kommaflink {

class Speaker {
public:
    virtual ~Speaker() = default;
    // Queues the text and returns at once; the engine speaks on its own, one text after another.
    virtual void Say(const QString& text) = 0;
    // Stops speaking and forgets the queue.
    virtual void StopSaying() = 0;
};

// The plugin's one exported function: a new speaker, owned by the caller.
using MakeSpeakerFunction = Speaker* (*)();
inline constexpr const char* MakeSpeakerSymbol = "kommaflink_make_speaker";

} // namespace kommaflink
