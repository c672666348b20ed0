// The viewer's order under German settings: the ranker's shortcut for texts that differ only in
// digits and blanks gives the ranks the collation keys give, and texts with other differences
// still go by the collation.

#include "german_test.h"
#include "ui/CollationRanker.h"

#include <QCollator>
#include <QLocale>

#include <numeric>
#include <random>
#include <string>
#include <vector>

using namespace kommaflink;

namespace {

// The ranks by QCollator's keys, the way the ranker computes them without a shortcut.
std::vector<uint32_t> RanksByKeys(const std::vector<std::string>& texts) {
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<uint32_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0u);
    const auto cmp = [&](uint32_t a, uint32_t b) {
        return collator.compare(QString::fromStdString(texts[a]), QString::fromStdString(texts[b]));
    };
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return cmp(a, b) < 0; });
    std::vector<uint32_t> rank(texts.size());
    for (size_t i = 1; i < order.size(); ++i) {
        rank[order[i]] = rank[order[i - 1]] + (cmp(order[i - 1], order[i]) == 0 ? 0 : 1);
    }
    return rank;
}

std::vector<uint32_t> Ranks(const std::vector<std::string>& texts) {
    return SystemCollationRanker()(std::vector<std::string_view>(texts.begin(), texts.end()));
}

// Fixed columns of log lines of one day, with a random time, counts and think time.
std::vector<std::string> DayLines(std::mt19937& random, size_t count, const char* timeSeparator,
                                  const char* decimalSeparator) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < count; ++i) {
        const int right = static_cast<int>(random() % 51);
        const int wrong = static_cast<int>(random() % 26);
        char line[96];
        std::snprintf(line, sizeof line,
                      "14.12.24 %02d%s%02d%s%02d %2d ok  %2d falsch  %3d%% %2d%s%02d sec  ",
                      static_cast<int>(random() % 24), timeSeparator, static_cast<int>(random() % 60),
                      timeSeparator, static_cast<int>(random() % 60), right, wrong,
                      right + wrong == 0 ? 0 : right * 100 / (right + wrong),
                      static_cast<int>(random() % 100), decimalSeparator, static_cast<int>(random() % 100));
        lines.push_back(line);
    }
    lines.push_back(lines.front()); // a repeated line ranks alike
    return lines;
}

} // namespace

class CollationRankerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shortcutGivesTheCollationsRanks() {
        QCOMPARE(QLocale().language(), QLocale::German);
        std::mt19937 random(7);
        const std::vector<std::vector<std::string>> cases = {
            DayLines(random, 300, ":", ","), // digits and blanks differ only: the shortcut
            {" 5 ok", "10 ok", " 9 ok", "10 ok", " 0 ok"},
            {},
        };
        for (const std::vector<std::string>& texts : cases) {
            QCOMPARE(Ranks(texts), RanksByKeys(texts));
        }
    }

    void otherDifferencesGoByTheCollation() {
        std::mt19937 random(11);
        std::vector<std::string> mixed = DayLines(random, 100, ":", ",");
        const std::vector<std::string> dotted = DayLines(random, 100, ".", ".");
        mixed.insert(mixed.end(), dotted.begin(), dotted.end());
        const std::vector<std::vector<std::string>> cases = {
            mixed, // ":" and "." where the time separator changed: the collation's punctuation order
            {"Äpfel", "apfel", "Zebra", "Apfel", "aepfel"},
            {"10 ok", "1 ok"}, // different lengths
            {"1a", "1B", "1b"},
        };
        for (const std::vector<std::string>& texts : cases) {
            QCOMPARE(Ranks(texts), RanksByKeys(texts));
        }
    }
};

int main(int argc, char* argv[]) {
    return RunGermanTest<CollationRankerTest>(argc, argv);
}

#include "collation_ranker_test.moc"
