#pragma once

#include "FormWindow.h"

#include "app/AppDialogs.h"
#include "app/GuideWindow.h"

#include <QTest>

#include <memory>

// The main window as the window tests start it: on a return of its own
// under Hungarian settings, with its filling guide, shown and active, its
// dialogs recorded and answered by the test. For the tests that link the
// windows.
struct StartedWindow
{
    // Call from a test's init(); fails the test when the window does not
    // become active.
    void start(QSize size = QSize(900, 700))
    {
        AppDialogs::setRecording(true);
        form = std::make_unique<FormWindow>();
        guide = std::make_unique<GuideWindow>();
        form->window.setGuideWindow([this] { return guide.get(); });
        form->window.resize(size);
        form->window.show();
        QVERIFY(QTest::qWaitForWindowActive(&form->window));
        // The sheet in view is whole soon after its first screen is painted,
        // and laid out whole before it is painted again.
        QTRY_VERIFY(form->window.isSheetBuilt(form->window.sheets()->currentIndex()));
        QCoreApplication::processEvents();
    }

    // Call from a test's cleanup().
    void end()
    {
        form.reset();
        guide.reset();
        AppDialogs::setRecording(false);
    }

    std::unique_ptr<FormWindow> form;
    std::unique_ptr<GuideWindow> guide;
};
