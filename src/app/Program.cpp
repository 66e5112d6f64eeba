#include "Program.h"

#include "FirstFrame.h"
#include "FormStyle.h"
#include "StartupHeap.h"
#include "WindowFont.h"

#include <QApplication>

void Program::setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("ezp11009"));
    // The window's font is every window's default. A line edit lays out its
    // empty text in the application's font before it takes its window's:
    // with the platform's font as the default, start-up would read a face
    // that nothing shows.
    QApplication::setFont(WindowFont::font());
    QApplication::setStyle(FormStyle::instance());
    // The report's fonts are registered by the first print, not here: the
    // window names its own faces (WindowFont).
}

Program::Program()
{
    afterFirstFrame(&m_form, [this] {
        makeHiddenWindows();
        StartupHeap::release();
    });
}

void Program::makeHiddenWindows()
{
    m_guide = std::make_unique<GuideWindow>();
    m_form.setGuideWindow(m_guide.get());
    m_work = std::make_unique<WorkWindow>();
}
