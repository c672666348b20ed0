#pragma once
// The dialog "Arbeitsblatt erstellen": exercise kind, level, negative numbers, number of tasks, the
// answer key, title, name and date fields and the seed of a worksheet, saved as PDF or printed.
// Created only when the menu item is chosen.

#include "core/worksheet/Worksheet.h"
#include "ui/WorksheetPainter.h"

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kommaflink {

class WorksheetDialog : public QDialog {
    Q_OBJECT

public:
    // level (1 … 4) and negativeNumbers: the title window's choice, as defaults.
    WorksheetDialog(int32_t level, bool negativeNumbers, QWidget* parent = nullptr);

    // The sheet as the fields describe it now.
    WorksheetRequest Request() const;
    WorksheetPrintOptions PrintOptions() const;

    // Where "Als PDF speichern …" asks for the file name; tests replace the file dialog. An empty
    // name cancels.
    using PathChooser = std::function<QString(const QString& suggestedName)>;
    void SetPathChooser(PathChooser chooser) { choosePath_ = std::move(chooser); }

    QComboBox* KindBox() const { return kindBox_; }

public Q_SLOTS:
    void SavePdf();
    void Print();

private:
    void KindChanged();
    bool SeedGiven(); // false, and says so, when the seed field is empty
    QString AskPath(const QString& suggestedName);

    QComboBox* kindBox_ = nullptr;
    QComboBox* levelBox_ = nullptr;
    QCheckBox* negativeBox_ = nullptr;
    QSpinBox* countBox_ = nullptr;
    QCheckBox* keyBox_ = nullptr;
    QCheckBox* calcSpaceBox_ = nullptr;
    QLineEdit* titleEdit_ = nullptr;
    QCheckBox* nameDateBox_ = nullptr;
    QLineEdit* seedEdit_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QString shownDefaultTitle_; // the title field follows the kind until someone edits it
    PathChooser choosePath_;
};

} // namespace kommaflink
