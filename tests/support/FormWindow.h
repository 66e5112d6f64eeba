#pragma once

#include "TestLocales.h"

#include "app/MainWindow.h"
#include "app/SectionFrame.h"
#include "core/OpenReturn.h"

#include <QScrollArea>

// The main window on a return of the test's own, made as the program makes
// them: the return (the base) before the window on it, and the window gone
// first at the end, while the return it shows is still whole. Hungarian
// regional settings unless told. For the tests that link the windows.
struct FormWindow : OpenReturn
{
    explicit FormWindow(const QLocale& locale = TestLocales::hungarian())
        : OpenReturn(locale)
        , window(*this)
    {
    }

    // The widget of a field by name, its sheet built if need be; null for a
    // name the form does not have.
    QWidget* fieldWidget(const QString& name)
    {
        const int field = model.indexOf(name);
        return field < 0 ? nullptr : window.widgetOf(field);
    }
    // A section's frame, by its panel's name, once its sheet is built.
    QWidget* panelWidget(const QString& name) const { return window.findChild<SectionFrame*>(name); }
    // The pane the sheets scroll in.
    QScrollArea* scrollArea() const { return qobject_cast<QScrollArea*>(window.centralWidget()); }

    MainWindow window;
};
