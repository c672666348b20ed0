/*
 * Finds which installed fonts can draw each praise word and keeps the lists by word.
 * PrepareFamiliesShowing starts one search on a worker thread, whose result waits in a future;
 * FinishPreparingFamilies takes that future and merges its lists into byWord. FamiliesShowing does
 * this first, then answers from byWord, searching on the spot for a word that was not prepared.
 */
#include "ui/PraiseFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

#include <chrono>
#include <future>
#include <map>
#include <mutex>

namespace kommaflink {

namespace {

using FamiliesByWord = std::map<QString, QStringList>;

// The Latin families without the symbol fonts. The font database is thread-safe.
QStringList LatinFamilies() {
    QStringList latin;
    const QStringList all = QFontDatabase::families(QFontDatabase::Latin);
    for (const QString& family : all) {
        if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol)) {
            latin.append(family);
        }
    }
    return latin;
}

// Each family's font is opened once for all the words.
FamiliesByWord FindFamilies(const QStringList& words) {
    FamiliesByWord found;
    for (const QString& word : words) {
        // Gives even a word that no family can show an entry with an empty list, which
        // FamiliesShowing needs for at(word).
        found[word];
    }
    for (const QString& family : LatinFamilies()) {
        QFont font(family);
        // Without this, characters borrowed from fallback fonts would count as present in the
        // family.
        font.setStyleStrategy(QFont::NoFontMerging);
        const QFontMetrics metrics(font);
        for (auto& [word, families] : found) {
            bool showsAll = true;
            for (const char32_t c : word.toUcs4()) {
                if (c != U' ' && !metrics.inFontUcs4(c)) {
                    showsAll = false;
                    break;
                }
            }
            if (showsAll) {
                families.append(family);
            }
        }
    }
    return found;
}

struct Store {
    std::mutex lock; // guards started and pending
    bool started = false;
    std::future<FamiliesByWord> pending;
    FamiliesByWord byWord; // window thread only; node-based, so references stay valid
};

Store& TheStore() {
    static Store store;
    return store;
}

} // namespace

void PrepareFamiliesShowing(const QStringList& words) {
    Store& store = TheStore();
    const std::lock_guard<std::mutex> guard(store.lock);
    if (store.started) {
        return;
    }
    // Stays set after the future is taken, so the worker starts at most once.
    store.started = true;
    // Captured by copy, as the worker may outlive the caller's list.
    store.pending = std::async(std::launch::async, [words] { return FindFamilies(words); });
}

bool FamiliesPrepared() {
    Store& store = TheStore();
    const std::lock_guard<std::mutex> guard(store.lock);
    return !store.pending.valid() ||
           store.pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void FinishPreparingFamilies() {
    Store& store = TheStore();
    // Moved out under the lock but waited for outside it, so that a FamiliesPrepared call
    // meanwhile does not block.
    std::future<FamiliesByWord> pending;
    {
        const std::lock_guard<std::mutex> guard(store.lock);
        pending = std::move(store.pending);
    }
    if (pending.valid()) {
        store.byWord.merge(pending.get()); // words found on the window thread meanwhile stay
    }
}

const QStringList& FamiliesShowing(const QString& word) {
    FinishPreparingFamilies();
    FamiliesByWord& byWord = TheStore().byWord;
    auto it = byWord.find(word);
    if (it == byWord.end()) {
        it = byWord.emplace(word, FindFamilies({word}).at(word)).first;
    }
    return it->second;
}

} // namespace kommaflink
