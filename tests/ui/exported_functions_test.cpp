// The exported reward choice: GetThePicture fills the caller's images and numbers from one row of
// the reward table; with a seeded generator the row is the one the Session draws.

#include "app/ExportedFunctions.h"
#include "core/rewards/RewardTable.h"

#include <QImage>
#include <QSet>
#include <QTest>

using namespace kommaflink;

namespace {

struct Filled {
    QImage first;
    QImage second;
    int32_t stepX = -99;
    int32_t stepY = -99;
    int32_t delay = -99;
};

} // namespace

class ExportedFunctionsTest : public QObject {
    Q_OBJECT

private:
    // Checks the images and numbers against the table's row and gives its row index.
    static void CheckIsRow(const Filled& f, int32_t row) {
        const RewardAnimation& r = RewardAnimations().at(static_cast<size_t>(row));
        QCOMPARE(f.first.size(), QSize(r.Width1, r.Height1));
        QCOMPARE(f.second.size(), QSize(r.Width2, r.Height2));
        QVERIFY(f.first.colorCount() > 0 && f.first.colorCount() <= 16);
        QVERIFY(f.second.colorCount() > 0 && f.second.colorCount() <= 16);
        QCOMPARE(f.stepX, r.StepX);
        QCOMPARE(f.stepY, r.StepY);
        QCOMPARE(f.delay, r.ExtraDelay);
    }

private Q_SLOTS:
    void seededChoiceLoadsTheRowTheSessionDraws() {
        QSet<int32_t> rows;
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            Random random(seed);
            Filled f;
            QImage* p1 = &f.first;
            QImage* p2 = &f.second;
            ChooseRewardPictures(random, &p1, &p2, &f.stepX, &f.stepY, &f.delay);
            QCOMPARE(p1, &f.first); // the caller's objects are filled, never replaced
            QCOMPARE(p2, &f.second);
            Random replay(seed);
            const int32_t row = ChooseRewardRow(replay);
            CheckIsRow(f, row);
            if (QTest::currentTestFailed()) {
                return;
            }
            rows.insert(row);
        }
        QCOMPARE(rows.size(), RewardAnimationCount); // every row, hares included, comes up and loads
    }

    void getThePictureFillsFromTheTable() {
        Filled f;
        QImage* p1 = &f.first;
        QImage* p2 = &f.second;
        GetThePicture(&p1, &p2, &f.stepX, &f.stepY, &f.delay);
        QCOMPARE(p1, &f.first);
        int32_t found = -1;
        for (int32_t row = 0; row < RewardAnimationCount; ++row) {
            const RewardAnimation& r = RewardAnimations().at(static_cast<size_t>(row));
            if (f.first.size() == QSize(r.Width1, r.Height1) && f.stepX == r.StepX && f.stepY == r.StepY &&
                f.delay == r.ExtraDelay) {
                found = row;
            }
        }
        QVERIFY(found >= 0);
        CheckIsRow(f, found);
    }

    void callerChangesStayWithTheCaller() {
        // The bitmaps are decoded once and shared: a caller that draws into its image must not
        // change what the next call hands out.
        Filled f;
        QImage* p1 = &f.first;
        Random random(7);
        ChooseRewardPictures(random, &p1, nullptr, nullptr, nullptr, nullptr);
        const QImage pristine = f.first.copy();
        f.first.fill(0);
        QVERIFY(f.first != pristine);
        Filled again;
        QImage* q1 = &again.first;
        Random replay(7);
        ChooseRewardPictures(replay, &q1, nullptr, nullptr, nullptr, nullptr);
        QCOMPARE(again.first, pristine);
    }

    void nullPointersAreSkipped() {
        Random random(3);
        ChooseRewardPictures(random, nullptr, nullptr, nullptr, nullptr, nullptr);
        QImage* none = nullptr;
        ChooseRewardPictures(random, &none, &none, nullptr, nullptr, nullptr);
        QVERIFY(none == nullptr);
    }
};

QTEST_MAIN(ExportedFunctionsTest)
#include "exported_functions_test.moc"
