#include "SectionFrame.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface* sectionAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("SectionFrame"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    return nullptr;
}

} // namespace

SectionFrame::SectionFrame(const QString& caption, QWidget* parent)
    : QFrame(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(sectionAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    // The caption bar draws its caption with leading blanks.
    setAccessibleName(caption.trimmed());
}
