#pragma once
// What a screen reader hears: names and descriptions of controls, labels that announce their
// changes (an alert for praise and regret, a status for the balance), and the event that makes a
// reader present a control's new description.

#include <QAccessible>
#include <QString>

class QWidget;

namespace kommaflink {

// Makes Qt ask this program for the accessible objects of its announcing labels. Idempotent.
void InstallAccessibleFactory();

// The label keeps its text as its name but gets the role (QAccessible::AlertMessage or
// QAccessible::StatusBar), so that a screen reader reads it out when it changes.
void MarkAnnouncing(QWidget* label, QAccessible::Role role);

// Tells a screen reader that the label's text is new: name change and "shown" again.
void AnnounceChange(QWidget* label);

// Sets the description and, when the widget has the focus, sends a focus event again, so that a
// screen reader presents the control with its new description (Qt 6.4 has no announcement).
void DescribeAndPresent(QWidget* widget, const QString& description);

} // namespace kommaflink
