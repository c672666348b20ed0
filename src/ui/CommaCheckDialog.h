#pragma once
// The Komma-Check: about twenty comparison and calculation items, one after the other without praise
// or correction, then the result card ("Das kannst du schon" / "Das üben wir noch"), which can be
// printed or saved as a PDF for a teacher or the parents. The answers go to the answer history.

#include "core/diagnosis/MistakePractice.h"
#include "core/history/HistoryRecorder.h"
#include "ui/Printing.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPainter;
class QPushButton;
class QStackedWidget;

namespace kommaflink {

// Draws the result card into rect, on a screen, a page or an image alike.
void PaintCheckCard(QPainter& painter, const QRect& rect, const CheckResult& result, const QString& date);

class CommaCheckDialog : public QDialog {
    Q_OBJECT

public:
    // sink: where the answers are recorded (none: nowhere). seed 0: from the clock.
    explicit CommaCheckDialog(AnswerSink* sink, QWidget* parent = nullptr, uint64_t seed = 0);

    // Where "Als PDF speichern …" asks for the file name; an empty name cancels.
    using PathChooser = std::function<QString(const QString& suggestedName)>;
    void SetPathChooser(PathChooser chooser) { choosePath_ = std::move(chooser); }

    const std::vector<CheckItem>& Items() const { return items_; }
    // Takes the answer ("<", "=", ">" for a comparison) and shows the next item or the card.
    void GiveAnswer(const QString& answer);
    bool CardShown() const;
    const CheckResult& Result() const { return result_; }
    bool SaveCardAsPdf(const QString& path);

private:
    void ShowItem();
    void ShowCard();
    void PrintCard();
    bool PaintCard(QPagedPaintDevice& printer, int resolution) const;
    PrintPainter CardPainter() const;
    void SaveCard();

    AnswerSink* sink_;
    std::vector<CheckItem> items_;
    std::vector<std::string> answers_;
    size_t current_ = 0;
    int64_t shownAtMs_ = 0;
    CheckResult result_;
    QString date_;
    PathChooser choosePath_;

    QStackedWidget* pages_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    QLabel* leftLabel_ = nullptr;
    QLineEdit* answerField_ = nullptr;
    QLabel* rightLabel_ = nullptr;
    QWidget* signButtons_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QWidget* card_ = nullptr;
};

} // namespace kommaflink
