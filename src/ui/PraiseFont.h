#pragma once
// The families the praise word may be drawn in (the session draws one of them): Latin writing
// system and every character of the word present, so a symbol font never turns the praise into
// unreadable signs. Finding them opens every installed font file, which takes far longer than
// one frame, so a run starts it on a worker thread before the first answer needs it.

#include <QString>
#include <QStringList>

namespace kommaflink {

// Starts finding the families for these words on a worker thread; does nothing once started.
void PrepareFamiliesShowing(const QStringList& words);

// Waits for the worker, if one was started, and keeps its lists. Call before the application
// object goes.
void FinishPreparingFamilies();

// True when no worker runs any more (finished, or never started).
bool FamiliesPrepared();

// The installed families that can show every character of word (kept per word); waits for the
// worker when it still runs. Window thread only.
const QStringList& FamiliesShowing(const QString& word);

} // namespace kommaflink
