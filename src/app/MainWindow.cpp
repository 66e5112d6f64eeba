#include "MainWindow.h"

#include "AmountField.h"
#include "AppDialogs.h"
#include "CaptionBar.h"
#include "CheckField.h"
#include "ChoiceField.h"
#include "Colors.h"
#include "DateField.h"
#include "FieldMarks.h"
#include "FlatScrollBar.h"
#include "GridField.h"
#include "Guard.h"
#include "TextField.h"
#include "WindowFont.h"
#include "WrappingLabel.h"
#include "persist/SaveLoadUi.h"
#include "persist/SavedFormCommands.h"
#include "preview/ReportPreview.h"
#include "print/PrintUi.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include <tuple>

namespace {

constexpr int wheelNotch = 120;
const char* const sectionProperty = "ezpSection";

QLabel* warningLabel(const QString& text, QWidget* parent)
{
    auto* label = new WrappingLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(16);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    return label;
}

// Only the weight becomes the widget's own; face and size still come from
// where it stands.
void makeBold(QWidget* widget)
{
    QFont bold;
    bold.setBold(true);
    widget->setFont(bold);
}

QLabel* caption(const QString& text, bool bold, QWidget* parent)
{
    auto* label = new WrappingLabel(text, parent);
    if (bold)
        makeBold(label);
    return label;
}

// A label or unit beside a field. It starts at the field's top and keeps its
// first line level with the field's text however many lines it wraps to. The
// padding depends on fonts that the label and the field take from the window
// only once they are placed in it, so it is worked out when they are.
class FieldLabel : public WrappingLabel
{
public:
    FieldLabel(const QString& text, QWidget* field, QWidget* parent)
        : WrappingLabel(text, parent)
        , m_field(field)
    {
        setWordWrap(false);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

protected:
    bool event(QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Polish || type == QEvent::FontChange || type == QEvent::StyleChange)
            levelWithField();
        return WrappingLabel::event(event);
    }

private:
    void levelWithField()
    {
        if (!m_field)
            return;
        const int top = std::max(0, (m_field->sizeHint().height() - fontMetrics().height()) / 2);
        if (contentsMargins().top() != top)
            setContentsMargins(0, top, 0, 0);
    }

    QPointer<QWidget> m_field;
};

// What screen readers call a field: the label or caption the user sees, or
// the catalogue's name for a field that shows neither.
QString spokenName(const FieldInfo& info)
{
    if (!info.label.isEmpty())
        return info.label;
    if (!info.caption.isEmpty())
        return info.caption;
    return info.accessibleName;
}

// The save and load commands' dialogs, in Hungarian.
class DialogUi : public SaveLoadUi
{
public:
    explicit DialogUi(QWidget* parent)
        : m_parent(parent)
    {
    }
    QString askText(const QString& caption, const QString& prompt) override
    {
        return AppDialogs::askText(m_parent, caption, prompt);
    }
    void showInformation(const QString& text) override { AppDialogs::showInformation(m_parent, text); }

private:
    QWidget* m_parent;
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
    , m_savedFormPath(SavedFormCommands::savedFormPath(QCoreApplication::applicationDirPath()))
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
    QWidget* contents = buildContents();
    bindContainers();
    // Only the sheet in view is built at start; the others when first shown.
    buildSheet(m_sheets->currentIndex());
    connect(m_sheets, &QTabWidget::currentChanged, this, &MainWindow::buildSheet);
    // Handed to the scroll area once whole: the scroll area measures it
    // when it takes it, and a measure without the sheet would be lost.
    m_scroll->setWidget(contents);
    fillBackground(m_scroll->viewport(), Colors::window);
    setCentralWidget(m_scroll);

    // The start-up state: grid amounts, section I highlighted, sheet "H" off.
    guarded(this, [this] { m_calc.FormCreate(); });

    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &MainWindow::focusChanged);
    connect(AppDialogs::notifier(), &AppDialogs::Notifier::errorShown, this, [this](QWidget* where) {
        if (!where || where->window() != this)
            return;
        // The focus moves on after the box (to the sheet that Ctrl+Tab
        // opened, say); it is settled once that has happened.
        QTimer::singleShot(0, this, [this, failed = QPointer<QWidget>(where)] { settleFocusAfterError(failed); });
    });
    // The platform window is made now rather than by show(): a platform that
    // knows its frame at once (the offscreen one) then tells it before the
    // first layout, which would otherwise run again at the fitted size.
    create();
    fitToScreen();
    followScreen(screen());
    // Nothing of the return has the focus at start.
    if (QWidget* first = fieldOfRole(u"focusHolder"))
        first->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow()
{
    // The children die after this body; their focus changes must not reach
    // a window that is half gone.
    qApp->removeEventFilter(this);
    disconnect(qApp, nullptr, this, nullptr);
}

QRect MainWindow::fittedGeometry(const QRect& available, const QMargins& frame)
{
    return available.marginsRemoved(frame);
}

QMargins MainWindow::frameMarginsNow() const
{
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

void MainWindow::fitToScreen()
{
    QScreen* s = screen();
    if (!s)
        return;
    // Until a window manager has framed the window its frame is unknown
    // (none at all without one); the window is fitted again once it is.
    m_fittedFrame = frameMarginsNow();
    setGeometry(fittedGeometry(s->availableGeometry(), m_fittedFrame));
}

void MainWindow::followScreen(QScreen* screen)
{
    if (m_followedScreen)
        disconnect(m_followedScreen, &QScreen::availableGeometryChanged, this, &MainWindow::fitToScreen);
    m_followedScreen = screen;
    if (screen)
        connect(screen, &QScreen::availableGeometryChanged, this, &MainWindow::fitToScreen);
}

bool MainWindow::event(QEvent* event)
{
    const bool result = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::Show:
        if (QWindow* window = windowHandle())
            connect(window, &QWindow::screenChanged, this, &MainWindow::moveToScreen, Qt::UniqueConnection);
        [[fallthrough]];
    case QEvent::WindowActivate:
    case QEvent::Move:
    case QEvent::Resize:
        // A window manager frames the window after it is shown, by the time
        // it activates it at the latest: then the whole frame, title bar
        // included, is fitted into the available area. A user who moves or
        // resizes the window leaves the frame as it was.
        if (isVisible() && frameMarginsNow() != m_fittedFrame)
            fitToScreen();
        break;
    default:
        break;
    }
    return result;
}

void MainWindow::moveToScreen(QScreen* screen)
{
    followScreen(screen);
    fitToScreen();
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

QWidget* MainWindow::buildContents()
{
    const Catalogue& catalogue = m_model.catalogue();
    // Made where the scroll area will hold it, so that its widgets take the
    // window's font and colours once.
    auto* contents = new QWidget(m_scroll->viewport());
    fillBackground(contents, Colors::window);
    auto* outer = new QVBoxLayout(contents);
    outer->setContentsMargins(16, 24, 16, 24);

    auto* sheet = new QFrame(contents);
    sheet->setObjectName(QStringLiteral("Panel1"));
    fillBackground(sheet, Colors::sheet);
    outer->addWidget(sheet);
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(16, 8, 16, 16);

    auto* header = new QHBoxLayout;
    // The title in two plain paragraphs: a rich-text label would lay out a
    // whole text document at every size query.
    auto* title = new QWidget(sheet);
    title->setObjectName(QStringLiteral("LMDRichLabel1"));
    auto* titleLayout = new QVBoxLayout(title);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(6);
    // 20 and 12 points, in the whole pixels the design's screen drew them
    // in (as the form code's 27): the title and the code share one face.
    for (const auto& [text, pixels, bold] : {std::tuple(catalogue.title, 27, true), std::tuple(catalogue.subtitle, 16, false)}) {
        auto* paragraph = new WrappingLabel(text, title);
        paragraph->setFont(WindowFont::face(QStringLiteral("Arial"), pixels, bold));
        titleLayout->addWidget(paragraph);
    }
    auto* code = new QLabel(catalogue.formCode, sheet);
    code->setObjectName(QStringLiteral("Label10"));
    code->setFont(WindowFont::face(QStringLiteral("Arial"), 27, true));
    header->addWidget(title, 1);
    header->addWidget(code, 0, Qt::AlignTop);
    sheetLayout->addLayout(header);

    m_sheets = new QTabWidget(sheet);
    m_sheets->setObjectName(QStringLiteral("LMDPageControl1"));
    sheetLayout->addWidget(m_sheets);
    for (const SheetInfo& s : catalogue.sheets) {
        auto* page = new QWidget;
        page->setObjectName(s.name);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        m_sheets->addTab(page, QString());
    }
    // The captions go on the bar once every tab is in: the tab widget
    // measures its whole bar again at each caption it is given.
    for (int i = 0; i < catalogue.sheets.size(); ++i)
        m_sheets->tabBar()->setTabText(i, catalogue.sheets.at(i).caption);
    m_built.fill(false, catalogue.sheets.size());
    contents->setFixedWidth(761 + 32);

    // The focus holder at the very corner, outside every section.
    const int holderField = m_model.catalogue().require(u"focusHolder");
    auto* holder = new TextField(m_model, holderField, contents);
    holder->setAccessibleName(spokenName(m_model.info(holderField)));
    holder->setGeometry(0, 0, 1, 21);
    m_fieldWidgets.insert(holder->objectName(), holder);
    return contents;
}

void MainWindow::buildSheet(int sheet)
{
    if (sheet < 0 || sheet >= m_built.size() || m_built.at(sheet))
        return;
    m_built[sheet] = true;
    const Catalogue& catalogue = m_model.catalogue();
    // Made in its page, so that its widgets take the window's font and
    // colours as they are made rather than all over again once placed.
    QWidget* page = m_sheets->widget(sheet);
    auto* content = new QWidget(page);
    auto* layout = new QVBoxLayout(content);
    for (const QString& panelName : catalogue.sheets.at(sheet).panels)
        layout->addWidget(buildPanel(*catalogue.panel(panelName), content));
    layout->addStretch(1);
    page->layout()->addWidget(content);
    // A sheet opened by its tab is shown in one step, so that it is whole in
    // the first frame that shows it; one built before the window is shown
    // waits for it (showing it now would lay it out twice).
    if (page->isVisible())
        content->show();

    // Every field of the sheet is on it once; a catalogue that the window
    // cannot show whole is a broken build, not a runtime state.
    for (int field = 0; field < m_model.fieldCount(); ++field) {
        const FieldInfo& info = m_model.info(field);
        if (!info.container.isEmpty() && catalogue.sheetOf(info.container) == sheet
            && !m_fieldWidgets.contains(info.name))
            qFatal("The window shows no widget for %s", qPrintable(info.name));
    }
    buildTabChain();
}

QWidget* MainWindow::buildPanel(const PanelInfo& panel, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(panel.name);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setProperty(sectionProperty, panel.name);
    m_panels.insert(panel.name, frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 8, 8);
    layout->addWidget(new CaptionBar(m_model, panel.name, panel.captionBar, panel.caption, panel.barHeight, frame));
    if (!panel.warning.isEmpty())
        layout->addWidget(warningLabel(panel.warning, frame));
    for (const LayoutRow& row : panel.rows) {
        QLayout* rowLayout = buildRow(row, frame);
        rowLayout->setContentsMargins(16, 0, 0, 0);
        layout->addLayout(rowLayout);
    }
    return frame;
}

QLayout* MainWindow::buildRow(const LayoutRow& row, QWidget* parent)
{
    const Catalogue& catalogue = m_model.catalogue();
    auto* layout = new QHBoxLayout;
    for (const LayoutCell& cell : row) {
        if (cell.ref.isEmpty()) {
            layout->addWidget(caption(cell.text, cell.bold, parent), 1);
        } else if (const int field = m_model.indexOf(cell.ref); field >= 0) {
            layout->addLayout(fieldWithCaptions(field, parent), 1);
        } else if (const LabelInfo* label = catalogue.label(cell.ref)) {
            QLabel* warning = warningLabel(label->caption, parent);
            warning->setObjectName(label->name);
            warning->setVisible(m_model.isLabelVisible(label->name));
            m_labels.insert(label->name, warning);
            layout->addWidget(warning, 1);
        } else if (const GroupBoxInfo* group = catalogue.groupBox(cell.ref)) {
            auto* box = new QGroupBox(group->caption, parent);
            box->setObjectName(group->name);
            box->setFont(WindowFont::face(QStringLiteral("Arial"), group->fontPx, true));
            auto* boxLayout = new QVBoxLayout(box);
            // The group box's own font is for its caption only; its contents
            // stand in the window's font, and keep a weight of their own.
            auto* inside = new QWidget(box);
            QFont contentFont = this->font();
            contentFont.setBold(false);
            inside->setFont(contentFont);
            auto* insideLayout = new QVBoxLayout(inside);
            insideLayout->setContentsMargins(0, 0, 0, 0);
            for (const LayoutRow& inner : group->rows)
                insideLayout->addLayout(buildRow(inner, inside));
            boxLayout->addWidget(inside);
            box->setEnabled(m_model.isGroupBoxEnabled(group->name));
            m_groupBoxes.insert(group->name, box);
            layout->addWidget(box, 1);
        } else {
            qFatal("The layout names the unknown component %s", qPrintable(cell.ref));
        }
    }
    return layout;
}

QLayout* MainWindow::fieldWithCaptions(int field, QWidget* parent)
{
    // A layout rather than a holder widget: the sheets hold a few hundred
    // fields and captions, and every widget more costs at start-up.
    const FieldInfo& info = m_model.info(field);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    const bool amount = info.kind == FieldKind::Amount;
    QWidget* widget = buildField(field, parent);
    QList<QWidget*> parts{widget};
    if (!info.label.isEmpty()) {
        // An amount's label takes the row and wraps, and the row grows to
        // hold it; other fields take the room after their label.
        auto* label = new FieldLabel(info.label, widget, parent);
        label->setWordWrap(amount);
        if (info.boldLabel)
            makeBold(label);
        label->setBuddy(widget);
        layout->addWidget(label, amount ? 1 : 0);
        parts.append(label);
    }
    if (amount && info.unitBelow) {
        auto* column = new QVBoxLayout;
        column->addWidget(widget);
        auto* unit = new QLabel(info.unit, parent);
        column->addWidget(unit, 0, Qt::AlignHCenter);
        layout->addLayout(column);
        layout->setAlignment(column, Qt::AlignTop);
        parts.append(unit);
    } else {
        // The field stays on the label's first line.
        layout->addWidget(widget, info.kind == FieldKind::Text ? 1 : 0, Qt::AlignTop);
        if (!info.unit.isEmpty()) {
            auto* unit = new FieldLabel(info.unit, widget, parent);
            layout->addWidget(unit, 0, Qt::AlignTop);
            parts.append(unit);
        }
    }
    if (info.kind == FieldKind::Date)
        layout->addStretch(1);
    if (info.hidden) {
        for (QWidget* part : parts)
            part->setVisible(false);
    }
    return layout;
}

QWidget* MainWindow::buildField(int field, QWidget* parent)
{
    const FieldInfo& info = m_model.info(field);
    QWidget* widget = nullptr;
    switch (info.kind) {
    case FieldKind::Text:
        widget = new TextField(m_model, field, parent);
        widget->setMinimumWidth(160);
        break;
    case FieldKind::Amount: {
        widget = new AmountField(m_model, field, parent);
        widget->setFixedWidth(info.width > 0 ? info.width : 140);
        break;
    }
    case FieldKind::Date:
        widget = new DateField(m_model, field, parent);
        widget->setFixedWidth(120);
        break;
    case FieldKind::Choice: {
        // The amounts of the overpayment statement stand in the gaps of its items.
        auto overlays = [this, &info](int item, int gap) -> QWidget* {
            for (int i = 0; i < m_model.fieldCount(); ++i) {
                const Overlay& o = m_model.info(i).overlay;
                if (o.group == info.name && o.item == item && o.gap == gap) {
                    QWidget* cover = buildField(i, nullptr);
                    return cover;
                }
            }
            return nullptr;
        };
        widget = new ChoiceField(m_model, field, overlays, parent);
        break;
    }
    case FieldKind::Check:
        widget = new CheckField(m_model, field, parent);
        break;
    case FieldKind::Grid:
        widget = new GridField(m_model, field, parent);
        widget->setMinimumHeight(153);
        break;
    }
    widget->setEnabled(m_model.isEnabled(field));
    widget->setAccessibleName(spokenName(info));
    m_fieldWidgets.insert(info.name, widget);
    m_marks->attach(field, widget);
    return widget;
}

void MainWindow::bindContainers()
{
    connect(&m_model, &FormModel::enabledChanged, this, [this](int field) {
        if (QWidget* w = m_fieldWidgets.value(m_model.info(field).name))
            w->setEnabled(m_model.isEnabled(field));
    });
    // A disabled sheet or group box blocks its fields; their own flags stay.
    auto showSheet = [this](int sheet) { m_sheets->setTabEnabled(sheet, m_model.isSheetEnabled(sheet)); };
    connect(&m_model, &FormModel::sheetEnabledChanged, this, showSheet);
    for (int sheet = 0; sheet < m_sheets->count(); ++sheet)
        showSheet(sheet);
    auto showGroupBox = [this](const QString& name) {
        if (QWidget* box = m_groupBoxes.value(name))
            box->setEnabled(m_model.isGroupBoxEnabled(name));
    };
    connect(&m_model, &FormModel::groupBoxEnabledChanged, this, showGroupBox);
    for (const QString& name : m_groupBoxes.keys())
        showGroupBox(name);
    connect(&m_model, &FormModel::labelVisibilityChanged, this, [this](const QString& name) {
        if (QWidget* label = m_labels.value(name))
            label->setVisible(m_model.isLabelVisible(name));
    });
}

void MainWindow::appendTabEntries(const QString& container, QList<QWidget*>& chain) const
{
    const Catalogue& catalogue = m_model.catalogue();
    // Fields and group boxes of the container, by their tab positions.
    QList<std::pair<int, QString>> entries;
    for (const FieldInfo& f : catalogue.fields) {
        if (f.container == container && !f.hidden)
            entries.append({f.tab, f.name});
    }
    for (const GroupBoxInfo& g : catalogue.groupBoxes) {
        if (g.panel == container)
            entries.append({g.tab, g.name});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : entries) {
        if (catalogue.groupBox(entry.second)) {
            appendTabEntries(entry.second, chain);
        } else if (auto* choice = qobject_cast<ChoiceField*>(m_fieldWidgets.value(entry.second))) {
            chain.append(choice->buttons());
        } else if (QWidget* w = m_fieldWidgets.value(entry.second)) {
            chain.append(w);
        }
    }
}

void MainWindow::buildTabChain()
{
    m_tabChain.clear();
    m_tabChain.append(fieldOfRole(u"focusHolder"));
    const QList<SheetInfo>& sheets = m_model.catalogue().sheets;
    for (int sheet = 0; sheet < sheets.size(); ++sheet) {
        if (!m_built.at(sheet))
            continue;
        for (const QString& panel : sheets.at(sheet).panels)
            appendTabEntries(panel, m_tabChain);
    }
    for (int i = 1; i < m_tabChain.size(); ++i)
        QWidget::setTabOrder(m_tabChain.at(i - 1), m_tabChain.at(i));
}

QString MainWindow::sectionOf(QWidget* widget) const
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant section = w->property(sectionProperty);
        if (section.isValid())
            return section.toString();
        if (w == this)
            break;
    }
    return QString();
}

void MainWindow::focusChanged(QWidget* old, QWidget* now)
{
    if (!now || now->window() != this)
        return;
    const QString section = sectionOf(now);
    if (!section.isEmpty() && section != sectionOf(old))
        guarded(this, [&] { m_model.enterPanel(section); });
    if (m_scroll->widget()->isAncestorOf(now))
        m_scroll->ensureWidgetVisible(now);
}

void MainWindow::FormMouseWheel(int notches)
{
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // The scroll bar keeps the position between 0 and its maximum.
    bar->setValue(bar->value() + notches * wheelStep);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    m_wheelRemainder += wheel->angleDelta().y();
    const int notches = m_wheelRemainder / wheelNotch;
    m_wheelRemainder %= wheelNotch;
    if (notches == 0)
        return true;
    // Only the grid uses the wheel itself, and only while it has the focus.
    auto* grid = qobject_cast<GridField*>(fieldOfRole(u"debts"));
    QWidget* focus = QApplication::focusWidget();
    if (grid && focus && (focus == grid || grid->isAncestorOf(focus)))
        grid->moveCurrentRow(-notches);
    else
        FormMouseWheel(-notches);
    return true;
}

QWidget* MainWindow::fieldWidget(const QString& name)
{
    const int field = m_model.indexOf(name);
    return field < 0 ? nullptr : widgetOf(field);
}

QWidget* MainWindow::widgetOf(int field)
{
    const FieldInfo& info = m_model.info(field);
    if (!info.container.isEmpty())
        buildSheet(m_model.catalogue().sheetOf(info.container));
    return m_fieldWidgets.value(info.name);
}

QWidget* MainWindow::fieldOfRole(QStringView role) const
{
    const int field = m_model.catalogue().find(role);
    return field < 0 ? nullptr : m_fieldWidgets.value(m_model.info(field).name);
}

QWidget* MainWindow::panelWidget(const QString& name) const
{
    return m_panels.value(name);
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
    DialogUi ui(this);
    guarded(this, [&] { SavedFormCommands::save(m_model, ui, m_savedFormPath); });
}

void MainWindow::Kitltttrlapbetltse1Click()
{
    DialogUi ui(this);
    guarded(this, [&] { SavedFormCommands::load(m_model, ui, m_savedFormPath); });
}

void MainWindow::Kitltsitmutat1Click()
{
    if (!m_guide)
        return;
    if (!m_guide->isVisible())
        centreOnScreen(m_guide);
    m_guide->show();
    m_guide->raise();
    m_guide->activateWindow();
}

void MainWindow::centreOnScreen(QWidget* window) const
{
    QScreen* s = screen();
    if (!s)
        return;
    // A window not yet shown has no frame; it will get one like this
    // window's, which is near enough to place it by. On a small screen it
    // shrinks to stay whole.
    const QRect available = s->availableGeometry();
    const QMargins frame = frameMarginsNow();
    window->setScreen(s);
    window->resize(window->size().boundedTo(available.marginsRemoved(frame).size()));
    QRect outer = QRect(QPoint(), window->size()).marginsAdded(frame);
    outer.moveCenter(available.center());
    window->move(outer.topLeft()); // a window's position is its frame's
}

bool MainWindow::takesFocusAfterError(const QWidget* widget) const
{
    return widget && widget != fieldOfRole(u"focusHolder") && widget->isVisible() && widget->isEnabled()
           && (widget->focusPolicy() & Qt::TabFocus) && fieldOf(widget);
}

QWidget* MainWindow::fieldOf(const QWidget* widget) const
{
    for (const QWidget* w = widget; w && w != this; w = w->parentWidget()) {
        QWidget* field = m_fieldWidgets.value(w->objectName());
        if (field == w)
            return field;
    }
    return nullptr;
}

void MainWindow::settleFocusAfterError(QWidget* failed)
{
    // Where the user was going, if that is a field; else back in the field
    // that failed; else, when that is on a sheet no longer shown, the first
    // field of the sheet that is. The window's own focus counts: the box may
    // have left no window active yet.
    QWidget* now = focusWidget();
    if (now && now != fieldOfRole(u"focusHolder") && fieldOf(now) && now->isVisible())
        return;
    if (failed && takesFocusAfterError(failed)) {
        failed->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget* page = m_sheets->currentWidget();
    for (QWidget* w : std::as_const(m_tabChain)) {
        if (page && page->isAncestorOf(w) && takesFocusAfterError(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void MainWindow::Kilps1Click()
{
    QCoreApplication::exit(0);
}
