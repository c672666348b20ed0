#include "ui/ExerciseWindow.h"

#include "core/session/RunRules.h"
#include "ui/Canvas.h"
#include "ui/ExerciseLayout.h"
#include "ui/ExerciseWindowParts.h"
#include "ui/LogViewer.h"

#include <QDate>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

// The balance strip at the bottom of the exercise window (its scale of 50 ticks per row, the bars
// and counts of the run) and the success balance that replaces the task area at the end.

namespace kommaflink {

using namespace exercisewindow;
using Strip = exerciselayout::BalanceStrip;

void ExerciseWindow::DrawScale() {
    QImage& canvas = balanceStrip->Image();
    QPainter painter(&canvas);
    painter.fillRect(canvas.rect(), Silver);
    painter.setPen(Qt::black);
    painter.setFont(NamedFont("Arial", 10));
    TextOnSilver(painter, 5, 12, QStringLiteral("Richtige Lösungen"));
    TextOnSilver(painter, 5, 32, QStringLiteral("Falsche Lösungen"));
    TextOnSilver(painter, 120, 12, QStringLiteral("[  0  ]"));
    TextOnSilver(painter, 120, 32, QStringLiteral("[  0  ]"));

    const int s = ScaleStep(state_.ScaleFactor);
    // Each tick runs from its upper y down to the bar's lower edge, which it does not touch; the
    // same ticks stand in the row of the wrong answers.
    const int lower = Strip::RightBarTop + Strip::Bar.height();
    const auto tick = [&painter, lower](int x, int upperY) {
        painter.drawLine(x, upperY, x, lower - 1);
        painter.drawLine(x, upperY + Strip::WrongRowOffset, x, lower + Strip::WrongRowOffset - 1);
    };
    for (int k = 0; k <= 50; ++k) {
        tick(Strip::Tick(k, s), 22);
    }
    for (int k = 0; k <= 10; ++k) {
        tick(Strip::Tick(k * 5, s), 20);
    }
    for (int k = 0; k <= 5; ++k) {
        tick(Strip::Tick(k * 10, s), 17);
    }
    painter.setFont(NamedFont("Arial", 8));
    for (int k = 0; k <= 5; ++k) {
        const QString number = QString::number(k * 10);
        TextOnSilver(painter,
                     Strip::Tick(k * 10, s) + 1 - painter.fontMetrics().horizontalAdvance(number) / 2, 2,
                     number);
    }
    painter.end();
    balanceStrip->update();
}

void ExerciseWindow::DrawBars() {
    const int s = ScaleStep(state_.ScaleFactor);
    QImage& canvas = balanceStrip->Image();
    QPainter painter(&canvas);
    for (int i = 1; i <= state_.CorrectCount; ++i) {
        painter.fillRect(Strip::RightBar(i, s), QColor(0, 255, 0));
    }
    for (int i = 1; i <= state_.WrongCount; ++i) {
        painter.fillRect(Strip::WrongBar(i, s), QColor(255, 0, 0));
    }
    painter.setPen(Qt::black);
    painter.setFont(NamedFont("Arial", 10));
    // The trailing blank wipes out the last digit of a longer number written before.
    const QString right = QString::number(state_.CorrectCount) + QLatin1Char(' ');
    const QString wrong = QString::number(state_.WrongCount) + QLatin1Char(' ');
    TextOnSilver(painter, 130 - int(right.size()) / 2, 12, right);
    TextOnSilver(painter, 130 - int(wrong.size()) / 2, 32, wrong);
    painter.end();
    balanceStrip->update();
}

void ExerciseWindow::ShowBalance() {
    taskCanvas->Fill(Silver);
    for (int32_t i = 1; i <= session_.AnswerButtonCount(); ++i) {
        if (QWidget* button = ComparisonButton(i)) {
            button->hide();
        }
    }
    const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    const RunSummary summary =
        session_.Finish(caption_, date.toStdString(), DecimalSeparator().toStdString(), config_);
    if (!summary.HasBalance) {
        close();
        return;
    }

    balanceTitleLabel->move(5, 29);
    FitBalanceTitle(summary.Title);
    SetLabel(balanceTextLabel, WithLineBreaks(summary.Text));
    balanceTextLabel->move(15, 100);

    balanceOkButton->show();
    balanceOkButton->setFocus();
    balanceOkButton->move(taskGroup->width() / 2 - endButton->width() / 2, taskGroup->height() - 40);

    for (QWidget* w : {static_cast<QWidget*>(answerField), static_cast<QWidget*>(taskLeftLabel),
                       static_cast<QWidget*>(taskRightLabel), static_cast<QWidget*>(okButton),
                       static_cast<QWidget*>(endButton), static_cast<QWidget*>(taskCanvas)}) {
        w->hide();
    }
    balanceTitleLabel->show();
    balanceTextLabel->show();
    levelLabel->hide();
    AnnounceBalance();

    if (summary.Log) {
        LogFinishedRun(this, config_, *summary.Log);
    }
}

void ExerciseWindow::FitBalanceTitle(const std::string& title) {
    QFont font = balanceTitleLabel->font();
    font.setPointSize(18);
    balanceTitleLabel->setFont(font);
    balanceTitleLabel->setText(WithLineBreaks(title));
    // First measured as one line, then, after every smaller font, as its widest line.
    QString oneLine = ToQt(title);
    oneLine.remove(QLatin1Char('\r'));
    int width = TextWidth(font, oneLine);
    while (width > taskGroup->width() - 5 && font.pointSize() > SmallestLabelFont) {
        font.setPointSize(font.pointSize() - 1);
        balanceTitleLabel->setFont(font);
        width = balanceTitleLabel->sizeHint().width();
    }
    balanceTitleLabel->resize(width, balanceTitleLabel->sizeHint().height());
}

} // namespace kommaflink
