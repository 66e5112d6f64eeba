#pragma once

#include "TestLocales.h"

#include "app/AppDialogs.h"
#include "app/GuideWindow.h"
#include "app/MainWindow.h"

#include <QTest>

#include <memory>

// The main window as the window tests start it: Hungarian settings, its
// filling guide, shown and active, its dialogs recorded and answered by the
// test. For the tests that link the windows.
struct StartedWindow
{
    // Call from a test's init(); fails the test when the window does not
    // become active.
    void start()
    {
        AppDialogs::setRecording(true);
        window = std::make_unique<MainWindow>(TestLocales::hungarian());
        guide = std::make_unique<GuideWindow>();
        window->setGuideWindow([this] { return guide.get(); });
        window->resize(900, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Call from a test's cleanup().
    void end()
    {
        window.reset();
        guide.reset();
        AppDialogs::setRecording(false);
    }

    std::unique_ptr<MainWindow> window;
    std::unique_ptr<GuideWindow> guide;
};
