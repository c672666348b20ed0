/*
 * Keeps answers as rows of one SQLite table and reads them back by time. Opening prepares folder,
 * file, connection and schema in that order, and a failure at any step gives no history object.
 * Writing goes through one transaction per call, which either stores all the answers passed in or
 * rolls back. The pattern counts are worked out in memory from the same time query, so both
 * readers see the same rows.
 */
#include "core/history/AnswerHistory.h"

#include "core/platform/Environment.h"

#include <sqlite3.h>

#include <algorithm>
#include <fcntl.h>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kommaflink {

namespace {

// Run at each opening, hence IF NOT EXISTS: a table already there keeps its columns as they are.
// The inserts leave id out, so SQLite numbers the rows itself; the index serves the time range in
// AnswersSince.
constexpr const char* Schema = "CREATE TABLE IF NOT EXISTS answers("
                               " id INTEGER PRIMARY KEY,"
                               " run INTEGER NOT NULL,"
                               " time INTEGER NOT NULL,"
                               " kind INTEGER NOT NULL,"
                               " level INTEGER NOT NULL,"
                               " task TEXT NOT NULL,"
                               " answer TEXT NOT NULL,"
                               " right INTEGER NOT NULL,"
                               " think_ms INTEGER NOT NULL,"
                               " patterns TEXT NOT NULL);"
                               "CREATE INDEX IF NOT EXISTS answers_time ON answers(time);";

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Owns a prepared statement for one scope. When preparing fails Handle stays null, so callers
// check it before use; finalizing null does nothing.
struct Statement {
    sqlite3_stmt* Handle = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &Handle, nullptr); }
    ~Statement() { sqlite3_finalize(Handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

// The ids share one column, parted by spaces, and Split cuts at whitespace: an id must not contain
// any, or it would come back as two.
std::string Joined(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) {
        text += (text.empty() ? "" : " ") + id;
    }
    return text;
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> ids;
    std::istringstream in(text);
    for (std::string id; in >> id;) {
        ids.push_back(id);
    }
    return ids;
}

std::string Column(sqlite3_stmt* s, int i) {
    const unsigned char* text = sqlite3_column_text(s, i);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// The folder of path with mode 0700 when it has to be made; its parents as usual.
bool MakeFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) {
        return true;
    }
    const std::string folder = path.substr(0, slash);
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode);
    }
    // mkdir makes one level only, so the parents come first: for /d/e/f.sqlite with only /d there,
    // the inner call finds /d and this one then makes /d/e.
    if (!MakeFolderOf(folder)) {
        return false;
    }
    // EEXIST counts as success, since another process may have made the folder after the stat
    // above.
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

} // namespace

// sqlite3_close refuses while statements are open; the methods keep theirs in local Statements,
// which are finalized before they return.
void AnswerHistory::Closer::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

AnswerHistory::AnswerHistory(sqlite3* db) : db_(db) {}

AnswerHistory::~AnswerHistory() = default;

std::optional<AnswerHistory> AnswerHistory::Open(const std::string& path) {
    if (path.empty() || !MakeFolderOf(path)) {
        return std::nullopt;
    }
    // Created by us with 0600 before SQLite opens it, whatever the umask; an older file is narrowed.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return std::nullopt;
    }
    fchmod(fd, 0600);
    // Closed before SQLite opens the file: closing a descriptor later would drop the POSIX locks
    // this process holds on it.
    close(fd);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it has to be closed
        // too.
        sqlite3_close(db);
        return std::nullopt;
    }
    // From here on history owns db, so the early return below closes it as well.
    AnswerHistory history(db);
    sqlite3_busy_timeout(db, 2000);
    // A rollback journal with full syncs: a crash mid-run leaves the file as before the run.
    if (!Exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;") || !Exec(db, Schema)) {
        // A file that is no database is noticed here at the latest, because SQLite reads the
        // content only when the first statements need it.
        return std::nullopt;
    }
    return history;
}

bool AnswerHistory::AppendRun(const std::vector<AnswerRecord>& answers) {
    return Append(std::nullopt, answers).has_value();
}

std::optional<int64_t> AnswerHistory::Append(std::optional<int64_t> knownRun,
                                             const std::vector<AnswerRecord>& answers) {
    sqlite3* db = db_.get();
    // IMMEDIATE takes the write lock before MAX(run) is read, so two processes cannot pick the
    // same new run number.
    if (!Exec(db, "BEGIN IMMEDIATE")) {
        return std::nullopt;
    }
    bool ok = true;
    int64_t run = knownRun.value_or(0);
    if (!knownRun) {
        // An empty table gives NULL, then 0 + 1 = 1; with 7 as the highest run the next is 8. The
        // number is taken only once a row is stored, so an empty answer list leaves it free. The
        // block ends this read before COMMIT.
        Statement next(db, "SELECT COALESCE(MAX(run), 0) + 1 FROM answers");
        ok = next.Handle != nullptr && sqlite3_step(next.Handle) == SQLITE_ROW;
        run = ok ? sqlite3_column_int64(next.Handle, 0) : 0;
    }
    Statement insert(db,
                     "INSERT INTO answers(run, time, kind, level, task, answer, right, think_ms, patterns)"
                     " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    ok = ok && insert.Handle != nullptr;
    for (size_t i = 0; ok && i < answers.size(); ++i) {
        const AnswerRecord& a = answers[i];
        const std::string patterns = Joined(a.Patterns);
        // A stepped statement takes new bindings only after a reset; on the first pass it changes
        // nothing.
        sqlite3_reset(insert.Handle);
        sqlite3_bind_int64(insert.Handle, 1, run);
        sqlite3_bind_int64(insert.Handle, 2, a.Time);
        sqlite3_bind_int(insert.Handle, 3, a.Kind);
        sqlite3_bind_int(insert.Handle, 4, a.Level);
        sqlite3_bind_text(insert.Handle, 5, a.Task.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert.Handle, 6, a.Answer.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert.Handle, 7, a.Right ? 1 : 0);
        sqlite3_bind_int(insert.Handle, 8, a.ThinkMs);
        sqlite3_bind_text(insert.Handle, 9, patterns.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(insert.Handle) == SQLITE_DONE;
    }
    if (ok && Exec(db, "COMMIT")) {
        return run;
    }
    // Also reached when COMMIT itself fails, so the connection is not left inside a transaction.
    Exec(db, "ROLLBACK");
    return std::nullopt;
}

// Answers of the same second keep the order they were inserted in, through id. If the query cannot
// be prepared the result is empty; a step that fails ends the loop like the last row does.
std::vector<AnswerRecord> AnswerHistory::AnswersSince(int64_t time) const {
    std::vector<AnswerRecord> answers;
    Statement select(db_.get(),
                     "SELECT time, kind, level, task, answer, right, think_ms, patterns FROM answers"
                     " WHERE time >= ? ORDER BY time, id");
    if (select.Handle == nullptr) {
        return answers;
    }
    sqlite3_bind_int64(select.Handle, 1, time);
    while (sqlite3_step(select.Handle) == SQLITE_ROW) {
        AnswerRecord a;
        // Result columns count from 0 in the order of the SELECT, while bound parameters count
        // from 1.
        a.Time = sqlite3_column_int64(select.Handle, 0);
        a.Kind = sqlite3_column_int(select.Handle, 1);
        a.Level = sqlite3_column_int(select.Handle, 2);
        a.Task = Column(select.Handle, 3);
        a.Answer = Column(select.Handle, 4);
        a.Right = sqlite3_column_int(select.Handle, 5) != 0;
        a.ThinkMs = sqlite3_column_int(select.Handle, 6);
        a.Patterns = Split(Column(select.Handle, 7));
        answers.push_back(std::move(a));
    }
    return answers;
}

// Counts each stored id without looking at Right.
std::vector<PatternCount> AnswerHistory::PatternCountsSince(int64_t time) const {
    std::map<std::string, int32_t> counts;
    for (const AnswerRecord& a : AnswersSince(time)) {
        for (const std::string& id : a.Patterns) {
            ++counts[id];
        }
    }
    std::vector<PatternCount> sorted;
    for (const auto& [id, count] : counts) {
        sorted.push_back({id, count});
    }
    // The map delivers the ids in order and the stable sort keeps that order for equal counts: a
    // 2, b 5, c 2 becomes b, a, c.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const PatternCount& a, const PatternCount& b) { return a.Count > b.Count; });
    return sorted;
}

std::string DefaultHistoryPath() {
    std::string data = GetEnvValue("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is treated as if it were not set.
    if (data.empty() || data.front() != '/') {
        const std::string home = GetEnvValue("HOME");
        if (home.empty()) {
            return {};
        }
        data = home + "/.local/share";
    }
    return data + "/kommaflink/history.sqlite";
}

} // namespace kommaflink
