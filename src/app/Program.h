#pragma once

#include "GuideWindow.h"
#include "MainWindow.h"
#include "core/OpenReturn.h"

#include <memory>

// The program's return and its windows, in start-up order: the open return,
// the main window that shows it, and the filling guide, which only "Kitöltési
// útmutató" and F1 show. main() and the start-up benchmark build them through
// this one class, so both start the same way.
class Program
{
public:
    // The application-wide settings start-up makes before any window exists;
    // needs the QApplication.
    static void setUpApplication();
    // The windows; a failure is shown in an error box and gives null.
    static std::unique_ptr<Program> make();

    Program();

    MainWindow& form() { return m_form; }
    // Shows the main window, as the event loop's start does.
    void show() { m_form.show(); }

private:
    // The return first: the window holds references into it, and so is made
    // after it and ends before it.
    OpenReturn m_return;
    MainWindow m_form;
    std::unique_ptr<GuideWindow> m_guide;
};
