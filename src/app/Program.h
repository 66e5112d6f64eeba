#pragma once

#include "GuideWindow.h"
#include "MainWindow.h"
#include "WorkWindow.h"

#include <memory>

// The program's three windows, in start-up order: the main window, the
// filling guide and the hidden work window. The two hidden ones are made
// once the main window's first frame is up: nothing shows them at start,
// and the window comes up sooner without them. main() and the start-up
// benchmark build them through this one class, so both start the same way.
class Program
{
public:
    // The application-wide settings start-up makes before any window exists;
    // needs the QApplication.
    static void setUpApplication();

    Program();

    MainWindow& form() { return m_form; }
    // Shows the main window, as the event loop's start does.
    void show() { m_form.show(); }

private:
    void makeHiddenWindows();

    MainWindow m_form;
    std::unique_ptr<GuideWindow> m_guide;
    std::unique_ptr<WorkWindow> m_work;
};
