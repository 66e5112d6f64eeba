#include "MainWindow.h"

#include "AppDialogs.h"
#include "Colors.h"
#include "FieldMarks.h"
#include "FlatScrollBar.h"
#include "FormFocus.h"
#include "FormSheets.h"
#include "Guard.h"
#include "WindowFit.h"
#include "WindowFont.h"
#include "persist/SaveLoadUi.h"
#include "persist/SavedFormCommands.h"
#include "preview/ReportPreview.h"
#include "print/PrintUi.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTabWidget>

namespace {

// The save and load commands' dialogs, in Hungarian.
// The prompts name the file they will use: it is not always beside the
// program.
class DialogUi : public SaveLoadUi
{
public:
    DialogUi(QWidget* parent, const QString& filePath)
        : m_parent(parent)
        , m_note(QStringLiteral("Fájl: %1").arg(QDir::toNativeSeparators(filePath)))
    {
    }
    QString askText(const QString& caption, const QString& prompt) override
    {
        return AppDialogs::askText(m_parent, caption, prompt, m_note);
    }
    void showInformation(const QString& text) override { AppDialogs::showInformation(m_parent, text); }

private:
    QWidget* m_parent;
    QString m_note;
};

// The print command's preview, with the failed checks, and error box.
class PreviewUi : public PrintUi
{
public:
    PreviewUi(QWidget* parent, FieldMarks* marks)
        : m_parent(parent)
        , m_marks(marks)
    {
    }
    void showPreparationErrors(const QStringList& errors, const FieldTarget& target) override
    {
        ReportPreview::showErrors(errors, m_parent);
        if (target.isValid())
            m_marks->focusCell(target.field, target.column, target.row);
    }
    void showPreview(const PreparedReport& report, qreal zoom) override
    {
        ReportPreview preview(report, m_parent, zoom);
        m_marks->listIn(*preview.checkList());
        QObject::connect(&preview, &ReportPreview::fieldChosen, m_marks, &FieldMarks::focusCell);
        preview.exec();
    }

private:
    QWidget* m_parent;
    FieldMarks* m_marks;
};

} // namespace

MainWindow::MainWindow(const QLocale& locale, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowCloseButtonHint)
    , m_model(Catalogue::standard(), locale)
    , m_calc(m_model)
{
    const Catalogue& catalogue = m_model.catalogue();
    setWindowTitle(catalogue.windowCaption);
    AppDialogs::setApplicationTitle(catalogue.applicationTitle);
    setFont(WindowFont::font());
    fillBackground(this, Colors::window);
    // No dock or tool bar to move: the central widget is placed at once
    // rather than through an animation.
    setAnimated(false);

    buildMenu();
    m_scroll = new QScrollArea(this);
    // The design's flat scroll bars.
    m_scroll->setVerticalScrollBar(new FlatScrollBar(Qt::Vertical));
    m_scroll->setHorizontalScrollBar(new FlatScrollBar(Qt::Horizontal));
    // The horizontal bar stays out of sight while the form fits the window's
    // width; a narrower window (a small screen, a large scale) must still
    // reach the amounts at the right.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Resizable, so that the contents take the height their wrapped labels
    // need at the form's width; the form's width itself is fixed.
    m_scroll->setWidgetResizable(true);
    m_marks = new FieldMarks(m_model, this);
    m_marks->setWidgetSource([this](int field) { return widgetOf(field); });
    m_sheets = new FormSheets(m_model, m_marks, m_scroll->viewport());
    // Handed to the scroll area once whole: the scroll area measures it
    // when it takes it, and a measure without the sheet would be lost.
    m_scroll->setWidget(m_sheets->contents());
    fillBackground(m_scroll->viewport(), Colors::window);
    setCentralWidget(m_scroll);

    // The start-up state: grid amounts, section I highlighted, sheet "H" off.
    guarded(this, [this] { m_calc.FormCreate(); });

    m_focus = std::make_unique<FormFocus>(this, m_model, *m_sheets, m_scroll);
    m_fit = new WindowFit(this);
    // Nothing of the return has the focus at start.
    if (QWidget* first = m_sheets->fieldOfRole(u"focusHolder"))
        first->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow()
{
    // The children die after this body; their focus changes must not reach
    // a form that is half gone.
    m_focus.reset();
}

void MainWindow::buildMenu()
{
    const std::pair<const char*, QString> items[] = {
        {"Nyomtats1", QStringLiteral("Nyomtatás")},
        {"Kitltsmentse1", QStringLiteral("Űrlap mentése")},
        {"Kitltttrlapbetltse1", QStringLiteral("Kitöltött űrlap betöltése")},
        {"Kitltsitmutat1", QStringLiteral("Kitöltési útmutató")},
        {"Kilps1", QStringLiteral("Kilépés")},
    };
    const std::array<void (MainWindow::*)(), 5> handlers = {
        &MainWindow::Nyomtats1Click, &MainWindow::Kitltsmentse1Click, &MainWindow::Kitltttrlapbetltse1Click,
        &MainWindow::Kitltsitmutat1Click, &MainWindow::Kilps1Click};
    for (size_t i = 0; i < handlers.size(); ++i) {
        QAction* action = menuBar()->addAction(items[i].second);
        action->setObjectName(QLatin1String(items[i].first));
        connect(action, &QAction::triggered, this, handlers[i]);
        m_actions.insert(action->objectName(), action);
    }
}

QWidget* MainWindow::fieldWidget(const QString& name)
{
    const int field = m_model.indexOf(name);
    return field < 0 ? nullptr : widgetOf(field);
}

QWidget* MainWindow::widgetOf(int field)
{
    return m_sheets->widgetOf(field);
}

bool MainWindow::isSheetBuilt(int sheet) const
{
    return m_sheets->isBuilt(sheet);
}

QWidget* MainWindow::panelWidget(const QString& name) const
{
    return m_sheets->panel(name);
}

QTabWidget* MainWindow::sheets() const
{
    return m_sheets->tabs();
}

QList<QWidget*> MainWindow::tabChain() const
{
    return m_sheets->tabChain();
}

QAction* MainWindow::menuAction(const QString& name) const
{
    return m_actions.value(name);
}

void MainWindow::Nyomtats1Click()
{
    m_marks->printAttempted();
    PreviewUi ui(this, m_marks);
    guarded(this, [&] { m_print.run(m_model, ui); });
}

void MainWindow::Kitltsmentse1Click()
{
    const QString path = savedFormPath();
    DialogUi ui(this, path);
    guarded(this, [&] { SavedFormCommands::save(m_model, ui, path); });
}

void MainWindow::Kitltttrlapbetltse1Click()
{
    const QString path = savedFormPath();
    DialogUi ui(this, path);
    guarded(this, [&] { SavedFormCommands::load(m_model, ui, path); });
}

QString MainWindow::savedFormPath() const
{
    if (!m_savedFormPath.isEmpty())
        return m_savedFormPath;
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // An installed program's folder is the system's, even for a user who
    // may write it.
    constexpr bool installed = EZP_INSTALLED_PROGRAM;
    if (installed)
        return SavedFormCommands::savedFormPath(dataFolder);
    return SavedFormCommands::savedFormLocation(QCoreApplication::applicationDirPath(), dataFolder);
}

void MainWindow::Kitltsitmutat1Click()
{
    if (!m_guide)
        return;
    if (!m_guide->isVisible())
        m_fit->centre(m_guide);
    m_guide->show();
    m_guide->raise();
    m_guide->activateWindow();
}

void MainWindow::Kilps1Click()
{
    QCoreApplication::exit(0);
}
