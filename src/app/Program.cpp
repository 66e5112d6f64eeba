#include "Program.h"

#include "FirstFrame.h"

#include <QApplication>

void Program::setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("ezp11009"));
    // The report's fonts are registered by the first print, not here: the
    // window names its own faces (WindowFont).
}

Program::Program()
{
    afterFirstFrame(&m_form, [this] { makeHiddenWindows(); });
}

void Program::makeHiddenWindows()
{
    m_guide = std::make_unique<GuideWindow>();
    m_form.setGuideWindow(m_guide.get());
    m_work = std::make_unique<WorkWindow>();
}
