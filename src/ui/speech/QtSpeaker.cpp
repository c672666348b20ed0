// The speech plugin: Kommaflink's Speaker on Qt TextToSpeech (on Debian speech-dispatcher with
// espeak-ng's German voice). Loaded by ReadAloud only when something is to be said.
//
// The engine lives on a thread of its own: speechd's plug-in connects to the daemon (and may
// start it) when the engine is made, and that must never hold up the window.

#include "ui/Speaker.h"

#include <QLocale>
#include <QObject>
#include <QStringList>
#include <QTextToSpeech>
#include <QThread>
#include <QTimer>

#include <chrono>

#include <memory>

namespace kommaflink {

namespace {

// Lives on the speech thread; every call reaches it as a queued call.
class Voice : public QObject {
public:
    void Open() {
        engine_ = std::make_unique<QTextToSpeech>();
        engine_->setLocale(QLocale(QLocale::German, QLocale::Germany));
        // Qt 6.4 has no queue of its own (a new text cuts the old one off): the next text follows
        // when the engine has finished the last one.
        connect(engine_.get(), &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
            if (state != QTextToSpeech::Speaking) {
                SayNext();
            }
        });
        // An engine that never reports the end of a text (speech-dispatcher without a working sound
        // output) must not silence the rest: after a generous time the next text follows anyway.
        overdue_.setSingleShot(true);
        connect(&overdue_, &QTimer::timeout, this, [this] { SayNext(true); });
        SayNext();
    }

    void Say(const QString& text) {
        queue_.append(text);
        SayNext();
    }

    void Stop() {
        queue_.clear();
        overdue_.stop();
        if (engine_ != nullptr) {
            engine_->stop();
        }
    }

private:
    void SayNext(bool overdue = false) {
        if (engine_ == nullptr || queue_.isEmpty() ||
            (engine_->state() == QTextToSpeech::Speaking && !overdue)) {
            return;
        }
        const QString text = queue_.takeFirst();
        engine_->say(text);
        overdue_.start(std::chrono::milliseconds(3000 + 150 * text.size()));
    }

    std::unique_ptr<QTextToSpeech> engine_;
    QStringList queue_;
    QTimer overdue_{this}; // a child, so that it moves to the speech thread with the voice
};

class QtSpeaker : public Speaker {
public:
    QtSpeaker() {
        thread_.setObjectName(QStringLiteral("speech"));
        voice_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, voice_, &QObject::deleteLater);
        thread_.start();
        QMetaObject::invokeMethod(
            voice_, [voice = voice_] { voice->Open(); }, Qt::QueuedConnection);
    }

    ~QtSpeaker() override {
        QMetaObject::invokeMethod(
            voice_, [voice = voice_] { voice->Stop(); }, Qt::QueuedConnection);
        thread_.quit();
        // A daemon that does not answer must not keep the program from ending.
        if (!thread_.wait(2000)) {
            thread_.terminate();
            thread_.wait();
        }
    }

    void Say(const QString& text) override {
        QMetaObject::invokeMethod(
            voice_, [voice = voice_, text] { voice->Say(text); }, Qt::QueuedConnection);
    }

    void StopSaying() override {
        QMetaObject::invokeMethod(
            voice_, [voice = voice_] { voice->Stop(); }, Qt::QueuedConnection);
    }

private:
    QThread thread_;
    Voice* voice_ = new Voice;
};

} // namespace

} // namespace kommaflink

extern "C" __attribute__((visibility("default"))) kommaflink::Speaker* kommaflink_make_speaker() {
    return new kommaflink::QtSpeaker();
}
