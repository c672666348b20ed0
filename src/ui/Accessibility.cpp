#include "ui/Accessibility.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace kommaflink {

namespace {

constexpr const char* RoleProperty = "kommaflinkAccessibleRole";

// A label with a live role: its name is its text, as for any label.
class AnnouncingLabel : public QAccessibleWidget {
public:
    AnnouncingLabel(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (const auto* label = qobject_cast<const QLabel*>(widget())) {
                return label->text();
            }
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* MakeAnnouncing(const QString& /*className*/, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    const QVariant role = widget->property(RoleProperty);
    return role.isValid() ? new AnnouncingLabel(widget, QAccessible::Role(role.toInt())) : nullptr;
}

} // namespace

void InstallAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(MakeAnnouncing);
        return true;
    }();
    (void)installed;
}

void MarkAnnouncing(QWidget* label, QAccessible::Role role) {
    InstallAccessibleFactory();
    label->setProperty(RoleProperty, int(role));
    // With a screen reader running, Qt made the label's accessible object when the label was
    // created, before it had its role; the next query makes it anew through the factory.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(label);
        made != nullptr && made->role() != role) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

void AnnounceChange(QWidget* label) {
    if (!QAccessible::isActive() || !label->isVisible()) {
        return;
    }
    QAccessibleEvent nameChanged(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleEvent shown(label, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    if (label->property(RoleProperty).toInt() == int(QAccessible::AlertMessage)) {
        QAccessibleEvent alert(label, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void DescribeAndPresent(QWidget* widget, const QString& description) {
    widget->setAccessibleDescription(description); // sends DescriptionChanged itself
    if (QAccessible::isActive() && widget->hasFocus()) {
        QAccessibleEvent focus(widget, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

} // namespace kommaflink
