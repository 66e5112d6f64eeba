#include "NoticeLabel.h"

#include <QAccessibleWidget>
#include <QTimer>

namespace {

// A notification, named by its text: screen readers read it out as it
// appears. Its role is fixed: they keep the role they were first told. Qt 6.4
// gives every label the static text role, which no screen reader reads out
// when its text changes.
class NoticeAccessible : public QAccessibleWidget
{
public:
    explicit NoticeAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<QLabel*>(widget())->text() : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* noticeAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("NoticeLabel"))
        return new NoticeAccessible(static_cast<QLabel*>(object));
    return nullptr;
}

} // namespace

NoticeLabel::NoticeLabel(QWidget* parent)
    : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(noticeAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    setTextFormat(Qt::PlainText);
    setVisible(false);
}

void NoticeLabel::showText(const QString& text)
{
    // Each text appears anew, the same one again included.
    hide();
    setText(text);
    QTimer::singleShot(appearAfterMs, this, [this, text] {
        if (this->text() == text)
            show();
    });
}
