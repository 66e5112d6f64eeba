#include "MainWindow.h"

#include "AppDialogs.h"
#include "Colors.h"
#include "FieldMarks.h"
#include "FlatScrollBar.h"
#include "FormFocus.h"
#include "FormSheets.h"
#include "GridField.h"
#include "Guard.h"
#include "GuideHelp.h"
#include "GuideWindow.h"
#include "NoticeLabel.h"
#include "ReturnFile.h"
#include "WindowFit.h"
#include "WindowFont.h"
#include "calc/Calculations.h"
#include "core/OpenReturn.h"
#include "model/FormModel.h"
#include "persist/SaveLoadUi.h"
#include "persist/SavedFormCommands.h"
#include "persist/SavedFormRecord.h"
#include "preview/ReportPreview.h"
#include "print/PrintCommand.h"
#include "print/PrintUi.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QShortcut>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QTabWidget>
#include <QThread>
#include <QTime>
#include <QTimer>

namespace {

// A file as the window's messages name it: whole, in the system's notation.
QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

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
    PreviewUi(QWidget* parent, FieldMarks* marks, QString documentName)
        : m_parent(parent)
        , m_marks(marks)
        , m_documentName(std::move(documentName))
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
        preview.setDocumentName(m_documentName);
        m_marks->listIn(*preview.checkList());
        QObject::connect(&preview, &ReportPreview::fieldChosen, m_marks, &FieldMarks::focusCell);
        preview.exec();
    }

private:
    QWidget* m_parent;
    FieldMarks* m_marks;
    QString m_documentName;
};

// The menu bar as the keyboard walks it, after Alt or F10 alone: the entry
// the arrows are on is drawn highlighted, as the style draws an entry whose
// menu is open; the style would show nothing, the bar's entries having no
// menus.
class MenuBar : public QMenuBar
{
public:
    using QMenuBar::QMenuBar;

    // Starts or ends the walk, as Alt alone does: the bar takes the keyboard
    // on a lone Alt key, pressed and released where the focus is, and is
    // told of one.
    void toggleKeyboardWalk()
    {
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus && focus->window() == window() ? focus : this;
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
        override.ignore(); // on to the window, as an override no one takes
        QCoreApplication::sendEvent(target, &override);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
    }

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override
    {
        QMenuBar::initStyleOption(option, action);
        if (hasFocus() && (option->state & QStyle::State_Selected))
            option->state |= QStyle::State_Sunken;
    }
};

// The frame: a sizeable tool window, of whose buttons only the system menu
// and the close box are asked for. X11 window managers leave out the
// minimise and maximise buttons of a tool window alone; on Windows the
// buttons asked for decide, and a window of the usual kind keeps its button
// on the task bar.
// Where the saved form lives unless the user names another file: beside the
// program when its folder can be written, else in the user's data folder.
QString defaultSavedFormPath()
{
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // An installed program's folder is the system's, even for a user who
    // may write it: the Debian package's build, or a copy that the Windows
    // installer laid out with its marker file beside the program.
    const QDir programFolder(QCoreApplication::applicationDirPath());
    constexpr bool packaged = EZP_INSTALLED_PROGRAM;
    if (packaged || programFolder.exists(QStringLiteral("ezp11009.installed")))
        return SavedFormCommands::savedFormPath(dataFolder);
    return SavedFormCommands::savedFormLocation(programFolder.path(), dataFolder);
}

Qt::WindowFlags frameFlags()
{
    const Qt::WindowFlags buttons =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
#ifdef Q_OS_WIN
    return Qt::Window | buttons;
#else
    return Qt::Tool | buttons;
#endif
}

} // namespace

MainWindow::MainWindow(OpenReturn& opened, QWidget* parent)
    : QMainWindow(parent, frameFlags())
    , m_model(opened.model)
    , m_calc(opened.calc)
    , m_print(opened.print)
    , m_defaultPath(QFileInfo(defaultSavedFormPath()).absoluteFilePath())
    , m_file(std::make_unique<ReturnFile>(m_defaultPath))
{
    const Catalogue& catalogue = m_model.catalogue();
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
    // The wheel and the bars scroll it; Tab goes from field to field, with
    // no stop on the pane itself, which says nothing.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // Resizable, so that the contents take the height their wrapped labels
    // need at the form's width; the form's width itself is fixed.
    m_scroll->setWidgetResizable(true);
    m_marks = new FieldMarks(m_model, this);
    m_marks->setWidgetSource([this](int field) { return widgetOf(field); });
    // One net revenue sheet (one group of sheet "H") holds amounts: typing
    // on another empties it, which the user is asked about first.
    auto confirmChange = [this](int field) {
        const QStringList emptied = m_calc.emptiedByAChangeOf(field);
        return emptied.isEmpty() || AppDialogs::confirmEmptying(this, emptied);
    };
    m_sheets = new FormSheets(m_model, m_marks, m_scroll->viewport(), confirmChange);
    // Handed to the scroll area once whole: the scroll area measures it
    // when it takes it, and a measure without the sheet would be lost.
    m_scroll->setWidget(m_sheets->contents());
    fillBackground(m_scroll->viewport(), Colors::window);
    setCentralWidget(m_scroll);

    // The start-up state: grid amounts, section I highlighted, sheet "H" off.
    guarded(this, [this] { m_calc.FormCreate(); });
    m_savedRecord = SavedFormRecord::write(m_model);
    showTitle();
    // The title marks input not yet saved, once whatever a change set off
    // has run.
    auto markModified = [this, pending = std::make_shared<bool>(false)] {
        if (std::exchange(*pending, true))
            return;
        QTimer::singleShot(0, this, [this, pending] {
            *pending = false;
            setWindowModified(hasUnsavedInput());
        });
    };
    connect(&m_model, &FormModel::textChanged, this, markModified);
    connect(&m_model, &FormModel::dateChanged, this, markModified);
    connect(&m_model, &FormModel::itemIndexChanged, this, markModified);
    connect(&m_model, &FormModel::cellChanged, this, markModified);

    // A line at the foot of the window says what just happened beyond what
    // the focus shows; screen readers read it out as it appears.
    m_notice = new NoticeLabel(this);
    m_notice->setObjectName(QStringLiteral("Notice"));
    statusBar()->addWidget(m_notice, 1);
    statusBar()->setSizeGripEnabled(false);
    // As high with a text as without: the form above does not move as a
    // text appears.
    statusBar()->setMinimumHeight(statusBar()->sizeHint().height() + m_notice->fontMetrics().height());
    tellOfSwitchedSheets();
    m_marks->setAnnouncer([this](const QString& text) { announce(text); });
    connect(m_sheets, &FormSheets::announce, this, &MainWindow::announce);
    m_focus = std::make_unique<FormFocus>(this, m_model, *m_sheets, m_scroll,
                                          [this](const QString& text) { announce(text); });
    m_fit = new WindowFit(this);
    // Nothing of the return has the focus at start.
    if (QWidget* first = m_sheets->fieldOfRole(u"focusHolder"))
        first->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow()
{
    // FormFocus follows the whole application's focus and reads the sheets
    // and the scroll area, which die with the children after this body; as
    // their end moves the focus, it ends first, whatever the members' order.
    // The return outlives the window: the fields may reach it as they go.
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
    auto* bar = new MenuBar(this);
    setMenuBar(bar);
    for (size_t i = 0; i < handlers.size(); ++i) {
        QAction* action = bar->addAction(items[i].second);
        action->setObjectName(QLatin1String(items[i].first));
        connect(action, &QAction::triggered, this, handlers[i]);
        m_actions.insert(action->objectName(), action);
    }
    // Returns kept in other files: after the five commands, so that those
    // stand where they always have.
    QMenu* files = bar->addMenu(QStringLiteral("&Fájl"));
    files->setObjectName(QStringLiteral("FileMenu"));
    QAction* loadOther = files->addAction(QStringLiteral("&Betöltés másik fájlból…"), this, &MainWindow::loadOther);
    loadOther->setObjectName(QStringLiteral("LoadOther"));
    m_actions.insert(loadOther->objectName(), loadOther);
    QAction* saveOther = files->addAction(QStringLiteral("&Mentés másik fájlba…"), this, &MainWindow::saveOther);
    saveOther->setObjectName(QStringLiteral("SaveOther"));
    m_actions.insert(saveOther->objectName(), saveOther);
    m_recent = files->addMenu(QStringLiteral("&Legutóbbi fájlok"));
    connect(m_recent, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
    // F10 walks the menu bar, as in other desktop programs.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, bar, &MenuBar::toggleKeyboardWalk);
    // F1 opens the guide where it explains what has the focus.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this,
            [this] { showGuide(GuideHelp::anchorFor(focusWidget(), *m_sheets, m_model.catalogue())); });
}

QWidget* MainWindow::widgetOf(int field)
{
    return m_sheets->widgetOf(field);
}

bool MainWindow::isSheetBuilt(int sheet) const
{
    return m_sheets->isBuilt(sheet);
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

void MainWindow::announce(const QString& text)
{
    m_notice->showText(text);
}

void MainWindow::tellOfSwitchedSheets()
{
    // A choice that switches sheets on or off, or shows a warning, is told
    // once, after it has done all it does.
    auto told = std::make_shared<bool>(false);
    auto tell = [this, told] {
        if (*told)
            return;
        *told = true;
        QTimer::singleShot(0, this, [this, told] {
            *told = false;
            QStringList on;
            QStringList off;
            for (int sheet = 0; sheet < m_sheets->tabs()->count(); ++sheet) {
                const bool enabled = m_model.isSheetEnabled(sheet);
                if (enabled != m_sheetsTold.value(sheet, true))
                    (enabled ? on : off).append(m_model.catalogue().sheetName(sheet));
                m_sheetsTold.insert(sheet, enabled);
            }
            QStringList parts;
            if (!on.isEmpty())
                parts.append(QStringLiteral("Kitölthető lett: %1.").arg(on.join(QStringLiteral(", "))));
            if (!off.isEmpty())
                parts.append(QStringLiteral("Nem tölthető ki: %1.").arg(off.join(QStringLiteral(", "))));
            for (const LabelInfo& label : m_model.catalogue().labels) {
                const bool shown = m_model.isLabelVisible(label.name);
                if (shown && !m_labelsTold.value(label.name))
                    parts.append(label.caption);
                m_labelsTold.insert(label.name, shown);
            }
            if (!parts.isEmpty())
                announce(parts.join(u' '));
        });
    };
    for (int sheet = 0; sheet < m_sheets->tabs()->count(); ++sheet)
        m_sheetsTold.insert(sheet, m_model.isSheetEnabled(sheet));
    for (const LabelInfo& label : m_model.catalogue().labels)
        m_labelsTold.insert(label.name, m_model.isLabelVisible(label.name));
    connect(&m_model, &FormModel::sheetEnabledChanged, this, tell);
    connect(&m_model, &FormModel::labelVisibilityChanged, this, tell);
}

bool MainWindow::finishEdit()
{
    QWidget* field = m_sheets->fieldOf(focusWidget());
    const int index = field ? m_model.indexOf(field->objectName()) : -1;
    if (index < 0)
        return true;
    if (auto* grid = qobject_cast<GridField*>(field))
        grid->finishEdit();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        spin->interpretText();
    const bool left = guarded(this, [&] { m_model.leaveField(index); });
    m_marks->fieldLeft(index);
    return left;
}

void MainWindow::Nyomtats1Click()
{
    if (!finishEdit())
        return;
    m_marks->printAttempted();
    // The print job, and a PDF made from it, carry whose return it is.
    PreviewUi ui(this, m_marks, PrintCommand::jobName(m_model));
    guarded(this, [&] { m_print.run(m_model, ui); });
}

bool MainWindow::hasUnsavedInput() const
{
    return SavedFormRecord::write(m_model) != m_savedRecord;
}

bool MainWindow::saveTo(const QString& path)
{
    const QString shown = shownPath(path);
    const bool ownFile = QFileInfo(path).absoluteFilePath() == m_file->path();
    auto notSaved = [this] {
        announce(QStringLiteral("Nem történt mentés."));
        return false;
    };
    // Two copies of the program writing one file would each lose the
    // other's return.
    if (ownFile && !m_file->lock()) {
        AppDialogs::showInformation(
            this, QStringLiteral("A(z) %1 fájlt a program egy másik példánya használja, ezért most nem menthet bele. "
                                 "Mentsen másik fájlba (Fájl, Mentés másik fájlba…).")
                      .arg(shown));
        return notSaved();
    }
    // Another return in the file is not replaced unasked.
    if (m_file->wouldReplaceUnknown(path)) {
        const QString replace = QStringLiteral("Felülírja");
        const QString question =
            QStringLiteral("A(z) %1 fájlban már van egy mentett bevallás, amelyet ez az ablak nem töltött be, vagy "
                           "azóta megváltozott.\n\nFelülírja?")
                .arg(shown);
        if (AppDialogs::ask(this, question, {replace}, AppDialogs::Default::Cancel) != replace)
            return notSaved();
    }
    DialogUi ui(this, path);
    bool saved = false;
    if (!guarded(this, [&] { saved = SavedFormCommands::save(m_model, ui, path); }))
        return false;
    if (!saved)
        return notSaved();
    m_savedRecord = SavedFormRecord::write(m_model);
    if (!ownFile)
        m_file->setPath(path);
    m_file->remember(path);
    m_file->lock();
    ReturnFile::addRecent(path);
    showTitle();
    announce(QStringLiteral("Mentve: %1, %2").arg(shown, QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
    return true;
}

bool MainWindow::loadFrom(const QString& path)
{
    const QString shown = shownPath(path);
    DialogUi ui(this, path);
    bool loaded = false;
    if (!guarded(this, [&] { loaded = SavedFormCommands::load(m_model, ui, path); }))
        return false;
    if (!loaded) {
        announce(QStringLiteral("Nem történt betöltés."));
        return false;
    }
    m_savedRecord = SavedFormRecord::write(m_model);
    m_marks->formLoaded();
    m_file->setPath(path);
    m_file->remember(path);
    const bool own = m_file->lock();
    ReturnFile::addRecent(path);
    showTitle();
    announce(own ? QStringLiteral("Betöltve: %1").arg(shown)
                 : QStringLiteral("Betöltve: %1. A fájlt a program egy másik példánya is használja: ebbe az ablakból "
                                  "nem menthet, csak másik fájlba.")
                       .arg(shown));
    return true;
}

void MainWindow::Kitltsmentse1Click()
{
    if (finishEdit())
        save();
}

void MainWindow::Kitltttrlapbetltse1Click()
{
    if (finishEdit() && mayReplace(AppDialogs::Replacement::Load))
        loadFrom(loadPath());
}

void MainWindow::loadOther()
{
    if (!finishEdit() || !mayReplace(AppDialogs::Replacement::Load))
        return;
    const QString path = AppDialogs::chooseFile(this, AppDialogs::FileUse::Load, QFileInfo(m_file->path()).path());
    if (!path.isEmpty())
        loadFrom(path);
}

void MainWindow::saveOther()
{
    if (!finishEdit())
        return;
    const QString path = AppDialogs::chooseFile(this, AppDialogs::FileUse::Save, m_file->path());
    if (path.isEmpty()) {
        announce(QStringLiteral("Nem történt mentés."));
        return;
    }
    saveTo(path);
}

void MainWindow::fillRecentMenu()
{
    m_recent->clear();
    const QStringList recent = ReturnFile::recentFiles();
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent.at(i);
        QAction* open = m_recent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QDir::toNativeSeparators(path).replace(u'&', QStringLiteral("&&"))));
        connect(open, &QAction::triggered, this, [this, path] {
            if (finishEdit() && mayReplace(AppDialogs::Replacement::Load))
                loadFrom(path);
        });
    }
    if (recent.isEmpty())
        m_recent->addAction(QStringLiteral("(nincs)"))->setEnabled(false);
}

void MainWindow::showTitle()
{
    setWindowTitle(
        QStringLiteral("%1[*] – %2").arg(QFileInfo(m_file->path()).fileName(), m_model.catalogue().windowCaption));
    setWindowModified(hasUnsavedInput());
}

void MainWindow::setSavedFormPath(const QString& path)
{
    m_file->setPath(path);
    showTitle();
}

QString MainWindow::savedFormPath() const
{
    return m_file->path();
}

QString MainWindow::loadPath() const
{
    const QString besideProgram = SavedFormCommands::savedFormPath(QCoreApplication::applicationDirPath());
    if (QFileInfo::exists(m_file->path()) || m_file->path() != m_defaultPath || !QFileInfo::exists(besideProgram))
        return m_file->path();
    return besideProgram;
}

void MainWindow::openAtStart(const QString& path)
{
    setSavedFormPath(path);
    // A file not there yet is a new return that the first save puts there,
    // as an editor starts on a new file: no password to ask for.
    if (!QFileInfo::exists(path)) {
        QTimer::singleShot(0, this, [this, path] {
            announce(QStringLiteral("Új bevallás: az első mentés a(z) %1 fájlba kerül.").arg(shownPath(path)));
        });
        return;
    }
    QTimer::singleShot(0, this, [this] { Kitltttrlapbetltse1Click(); });
}

void MainWindow::Kitltsitmutat1Click()
{
    showGuide({});
}

void MainWindow::showGuide(const GuideAnchor& at)
{
    GuideWindow* guide = m_guide ? m_guide() : nullptr;
    if (!guide)
        return;
    // Placed once; later it opens where the user left it.
    if (!guide->hasBeenShown())
        m_fit->centre(guide);
    guide->showAt(at);
}

void MainWindow::Kilps1Click()
{
    // As the close box does.
    close();
}

bool MainWindow::mayReplace(AppDialogs::Replacement by)
{
    // An hour of typing is not lost to one wrong click.
    if (!hasUnsavedInput())
        return true;
    switch (AppDialogs::askAboutUnsavedInput(this, by)) {
    case AppDialogs::UnsavedInput::Save:
        return save();
    case AppDialogs::UnsavedInput::Discard:
        return true;
    case AppDialogs::UnsavedInput::Cancel:
        break;
    }
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!finishEdit() || !mayReplace(AppDialogs::Replacement::Exit)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // The program ends with its window, whatever other window is open; a
    // tool window's closing would not end the event loop by itself.
    if (event->isAccepted() && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}
