#include "Program.h"

#include "AppDialogs.h"
#include "FormStyle.h"
#include "Guard.h"
#include "WindowFont.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Qt's own dialogs and menus (the print dialog, a text field's menu, the
// standard buttons) speak Hungarian as the rest of the window does, whatever
// the regional settings: compiled in, or else as the system has them.
void installQtTexts()
{
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral(":/translations/qtbase_hu.qm"))
        || translator->load(QStringLiteral("qtbase_hu"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        return;
    }
    qWarning("Qt's Hungarian texts are missing; its dialogs and menus speak English");
    delete translator;
}

} // namespace

void Program::setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("ezp11009"));
    installQtTexts();
    // Until the catalogue gives the title, boxes carry the program's name.
    AppDialogs::setApplicationTitle(QApplication::applicationName());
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
    : m_form(m_return)
{
    m_form.setGuideWindow([this] {
        if (!m_guide)
            m_guide = std::make_unique<GuideWindow>();
        return m_guide.get();
    });
}

std::unique_ptr<Program> Program::make()
{
    std::unique_ptr<Program> program;
    guarded(nullptr, [&program] { program = std::make_unique<Program>(); });
    return program;
}
