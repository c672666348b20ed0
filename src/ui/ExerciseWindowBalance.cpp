/*
 * Ends a run by finishing the session, whose summary decides whether the window closes or the task
 * group shows a title and text. The title font shrinks to fit the group. Task controls are only
 * hidden, so LayOutForScreen can show them again for the next run.
 */
#include "ui/ExerciseWindow.h"

#include "core/session/RunRules.h"
#include "ui/Canvas.h"
#include "ui/ExerciseWindowParts.h"
#include "ui/LogViewer.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The end of a run: the success balance that replaces the task area.

namespace kommaflink {

using namespace exercisewindow;

void ExerciseWindow::ShowBalance() {
    taskCanvas->Fill(Silver);
    // These buttons are children of the window, not of taskGroup; RemoveComparisonButtons deletes
    // them when the next run is prepared.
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
    // The font comes first because SetLabel sizes the label from it.
    balanceTextLabel->setFont(ReadingFont(balanceTextLabel->font(), 14));
    SetLabel(balanceTextLabel, WithLineBreaks(summary.Text));
    balanceTextLabel->move(15, 100);

    balanceOkButton->show();
    // Focus moves before the answer field is hidden; otherwise Qt would pass it to another widget.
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
    QFont font = ReadingFont(balanceTitleLabel->font(), 18);
    balanceTitleLabel->setFont(font);
    balanceTitleLabel->setText(WithLineBreaks(title));
    // First measured as one line, then, after every smaller font, as its widest line.
    QString oneLine = ToQt(title);
    oneLine.remove(QLatin1Char('\r'));
    int width = TextWidth(font, oneLine);
    // Stops at 6 points even if the title is still too wide. A zoomed size loses its fraction at
    // the first step: 23.04 points reads as 23 and becomes 22.
    while (width > taskGroup->width() - 5 && font.pointSize() > SmallestLabelFont) {
        font.setPointSize(font.pointSize() - 1);
        balanceTitleLabel->setFont(font);
        width = balanceTitleLabel->sizeHint().width();
    }
    balanceTitleLabel->resize(width, balanceTitleLabel->sizeHint().height());
}

} // namespace kommaflink
