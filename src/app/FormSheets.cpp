#include "FormSheets.h"

#include "AmountField.h"
#include "CaptionBar.h"
#include "CheckField.h"
#include "ChoiceField.h"
#include "Colors.h"
#include "DateField.h"
#include "FieldMarks.h"
#include "FocusHolder.h"
#include "GridField.h"
#include "SectionFrame.h"
#include "SheetTabs.h"
#include "TextField.h"
#include "WindowFont.h"
#include "WrappingLabel.h"
#include "model/FormModel.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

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

} // namespace

FormSheets::FormSheets(FormModel& model, FieldMarks* marks, QWidget* parent, AmountField::ConfirmChange confirm)
    : QObject(parent)
    , m_model(model)
    , m_marks(marks)
    , m_confirm(std::move(confirm))
{
    const Catalogue& catalogue = m_model.catalogue();
    // Made where the window will hold it, so that its widgets take the
    // window's font and colours once.
    auto* contents = new QWidget(parent);
    m_contents = contents;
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
    for (const auto& [text, pixels, bold] :
         {std::tuple(catalogue.title, 27, true), std::tuple(catalogue.subtitle, 16, false)}) {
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

    m_tabs = new SheetTabs(sheet);
    m_tabs->setObjectName(QStringLiteral("LMDPageControl1"));
    sheetLayout->addWidget(m_tabs);
    for (int sheet = 0; sheet < catalogue.sheets.size(); ++sheet) {
        const SheetInfo& s = catalogue.sheets.at(sheet);
        auto* page = new SheetPage(catalogue.sheetName(sheet));
        page->setObjectName(s.name);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        m_tabs->addTab(page, QString());
    }
    // The captions go on the bar once every tab is in: the tab widget
    // measures its whole bar again at each caption it is given.
    for (int i = 0; i < catalogue.sheets.size(); ++i)
        m_tabs->tabBar()->setTabText(i, catalogue.sheets.at(i).caption);
    m_panelsBuilt.fill(0, catalogue.sheets.size());
    m_sheetContents.fill(nullptr, catalogue.sheets.size());
    // The design's width at most; a narrower window (a small screen, a large
    // scale) narrows the labels, which wrap, rather than push the amounts
    // out of sight.
    contents->setMaximumWidth(761 + 32);

    // The focus holder at the very corner, outside every section.
    const int holderField = m_model.catalogue().require(u"focusHolder");
    auto* holder = new FocusHolder(contents);
    holder->setObjectName(m_model.info(holderField).name);
    holder->setAccessibleName(spokenName(m_model.info(holderField)));
    holder->setAccessibleDescription(
        QStringLiteral("Amit gépel, az első mezőbe kerül; a Tab billentyű a nyomtatvány mezőin lép végig."));
    holder->setGeometry(0, 0, 1, 21);
    m_fieldWidgets.insert(holder->objectName(), holder);
    bindContainers();
    // Only the sheet in view is built at start, and of it only the sections
    // that fill the first screen: the rest follows as soon as that screen is
    // painted, before the user can reach it. The other sheets are built when
    // first shown.
    const int start = m_tabs->currentIndex();
    const QScreen* screen = contents->screen();
    buildPanels(start, screen ? screen->availableGeometry().height() : std::numeric_limits<int>::max());
    if (!isBuilt(start))
        contents->installEventFilter(this);
    connect(m_tabs, &QTabWidget::currentChanged, this, &FormSheets::buildSheet);
}

bool FormSheets::isBuilt(int sheet) const
{
    return sheet >= 0 && sheet < m_panelsBuilt.size()
           && m_panelsBuilt.at(sheet) == m_model.catalogue().sheets.at(sheet).panels.size();
}

void FormSheets::buildSheet(int sheet)
{
    buildPanels(sheet, std::numeric_limits<int>::max());
}

bool FormSheets::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_contents && event->type() == QEvent::Paint) {
        m_contents->removeEventFilter(this);
        // After the painting, so that the first screen reaches the display
        // first; a field asked for sooner builds its sheet then.
        QMetaObject::invokeMethod(
            this,
            [this] {
                for (int sheet = 0; sheet < m_panelsBuilt.size(); ++sheet) {
                    if (m_panelsBuilt.at(sheet) > 0)
                        buildSheet(sheet);
                }
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void FormSheets::buildPanels(int sheet, int height)
{
    if (sheet < 0 || sheet >= m_panelsBuilt.size() || isBuilt(sheet))
        return;
    const Catalogue& catalogue = m_model.catalogue();
    const QStringList& panels = catalogue.sheets.at(sheet).panels;
    QWidget* content = m_sheetContents.at(sheet);
    const bool fresh = !content;
    if (fresh) {
        // Made in its page, so that its widgets take the window's font and
        // colours as they are made rather than all over again once placed.
        content = new QWidget(m_tabs->widget(sheet));
        (new QVBoxLayout(content))->addStretch(1);
        m_sheetContents[sheet] = content;
    }
    auto* layout = static_cast<QVBoxLayout*>(content->layout());
    const bool measure = height < std::numeric_limits<int>::max();
    QList<QWidget*> added;
    // What stands above the sections (the title, the tabs) counts too.
    int filled = measure ? m_contents->sizeHint().height() : 0;
    while (m_panelsBuilt.at(sheet) < panels.size() && filled < height) {
        QWidget* panel = buildPanel(*catalogue.panel(panels.at(m_panelsBuilt[sheet]++)), content);
        layout->insertWidget(layout->count() - 1, panel);
        added.append(panel);
        // A section's natural height: its labels wrapped at the window's
        // width only make it higher.
        if (measure)
            filled += panel->sizeHint().height();
    }
    if (fresh) {
        QWidget* page = m_tabs->widget(sheet);
        page->layout()->addWidget(content);
        // A sheet opened by its tab is shown in one step, so that it never
        // shows half built; one built before the window is shown waits for
        // it (showing it now would lay it out twice).
        if (page->isVisible())
            content->show();
    } else if (content->isVisible()) {
        // Sections added to a sheet in view show together, once all are in.
        for (QWidget* panel : added)
            panel->show();
    }

    // The catalogue's own check places every field of a sheet on it once.
    buildTabChain();
}

QWidget* FormSheets::buildPanel(const PanelInfo& panel, QWidget* parent)
{
    auto* frame = new SectionFrame(panel.caption, parent);
    frame->setObjectName(panel.name);
    frame->setProperty(sectionProperty, panel.name);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 8, 8);
    layout->addWidget(new CaptionBar(m_model, panel.name, panel.captionBar, panel.caption, panel.barHeight, frame));
    if (!panel.warning.isEmpty())
        layout->addWidget(warningLabel(panel.warning, frame));
    for (qsizetype i = 0; i < panel.rows.size();) {
        qsizetype end = i + 1;
        if (isTableRow(panel.rows.at(i))) {
            while (end < panel.rows.size() && isTableRow(panel.rows.at(end))
                   && panel.rows.at(end).size() == panel.rows.at(i).size())
                ++end;
        }
        QLayout* rows = end - i > 1 ? buildTable(panel.rows.mid(i, end - i), frame) : buildRow(panel.rows.at(i), frame);
        rows->setContentsMargins(16, 0, 0, 0);
        layout->addLayout(rows);
        addNotes(panel.rows.mid(i, end - i), layout, frame);
        i = end;
    }
    return frame;
}

void FormSheets::addNotes(const QList<LayoutRow>& rows, QBoxLayout* layout, QWidget* parent)
{
    // Why a field failed stands under its row, out of sight until then.
    for (const LayoutRow& row : rows) {
        for (const LayoutCell& cell : row) {
            const int field = m_model.indexOf(cell.ref);
            if (field < 0 || !m_marks->mayMark(field) || m_model.info(field).hidden)
                continue;
            auto* note = new QLabel(parent);
            note->setObjectName(m_model.info(field).name + QStringLiteral("Note"));
            note->setTextFormat(Qt::PlainText);
            note->setWordWrap(true);
            note->setVisible(false);
            note->setContentsMargins(16, 0, 0, 2);
            QPalette palette = note->palette();
            palette.setColor(QPalette::WindowText, colorFromBgr(Colors::noticeText));
            note->setPalette(palette);
            layout->addWidget(note);
            m_marks->attachNote(field, note);
        }
    }
}

bool FormSheets::isTableRow(const LayoutRow& row) const
{
    if (row.size() < 3)
        return false;
    return std::all_of(row.begin(), row.end(),
                       [this](const LayoutCell& cell) { return cell.ref.isEmpty() || m_model.indexOf(cell.ref) >= 0; });
}

QLayout* FormSheets::buildTable(const QList<LayoutRow>& rows, QWidget* parent)
{
    // Rows of captions and fields that follow each other cell for cell stand
    // in columns, so that a heading stands over the fields it names.
    auto* grid = new QGridLayout;
    for (int r = 0; r < rows.size(); ++r) {
        const LayoutRow& row = rows.at(r);
        for (int c = 0; c < row.size(); ++c) {
            const LayoutCell& cell = row.at(c);
            if (cell.ref.isEmpty())
                grid->addWidget(caption(cell.text, cell.bold, parent), r, c, Qt::AlignLeft | Qt::AlignVCenter);
            else
                grid->addLayout(fieldWithCaptions(m_model.indexOf(cell.ref), parent), r, c);
        }
    }
    // The columns take what they need; the rest of the row stays empty.
    grid->setColumnStretch(int(rows.first().size()), 1);
    return grid;
}

QLayout* FormSheets::buildRow(const LayoutRow& row, QWidget* parent)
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
            // The caption is a label of its own inside the frame, which wraps
            // in a narrow window as a frame's title cannot.
            auto* box = new QGroupBox(parent);
            box->setObjectName(group->name);
            box->setAccessibleName(group->caption);
            auto* boxLayout = new QVBoxLayout(box);
            auto* title = new WrappingLabel(group->caption, box);
            title->setFont(WindowFont::face(QStringLiteral("Arial"), group->fontPx, true));
            boxLayout->addWidget(title);
            // The contents stand in the window's font, and keep a weight of
            // their own.
            auto* inside = new QWidget(box);
            QFont contentFont = m_contents->font();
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
        }
        // The catalogue's own check refuses any other name.
    }
    return layout;
}

QLayout* FormSheets::fieldWithCaptions(int field, QWidget* parent)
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

QWidget* FormSheets::buildField(int field, QWidget* parent)
{
    const FieldInfo& info = m_model.info(field);
    QWidget* widget = nullptr;
    switch (info.kind) {
    case FieldKind::Text:
        widget = new TextField(m_model, field, parent);
        widget->setMinimumWidth(160);
        break;
    case FieldKind::Amount: {
        widget = new AmountField(m_model, field, parent, m_confirm);
        connect(static_cast<AmountField*>(widget), &AmountField::enteredAsChanged, this, &FormSheets::announce);
        widget->setFixedWidth(info.width > 0 ? info.width : 140);
        break;
    }
    case FieldKind::Date:
        widget = new DateField(m_model, field, parent);
        widget->setFixedWidth(120);
        break;
    case FieldKind::Choice: {
        // The amounts of the overpayment statement stand in the slots of its items.
        auto overlays = [this](const QString& slot) -> QWidget* {
            const int covering = m_model.catalogue().find(slot);
            return covering < 0 ? nullptr : buildField(covering, nullptr);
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
    // An amount the rules fill is read only, which the field shows itself.
    if (info.kind != FieldKind::Amount)
        widget->setEnabled(m_model.isEnabled(field));
    widget->setAccessibleName(spokenName(info));
    m_fieldWidgets.insert(info.name, widget);
    m_marks->attach(field, widget);
    return widget;
}

void FormSheets::bindContainers()
{
    connect(&m_model, &FormModel::enabledChanged, this, [this](int field) {
        QWidget* w = m_fieldWidgets.value(m_model.info(field).name);
        if (w && m_model.info(field).kind != FieldKind::Amount)
            w->setEnabled(m_model.isEnabled(field));
    });
    // A disabled sheet or group box blocks its fields; their own flags stay.
    auto showSheet = [this](int sheet) { m_tabs->setSheetEnabled(sheet, m_model.isSheetEnabled(sheet)); };
    connect(&m_model, &FormModel::sheetEnabledChanged, this, showSheet);
    for (int sheet = 0; sheet < m_tabs->count(); ++sheet)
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

void FormSheets::appendTabEntries(const QString& container, QList<QWidget*>& chain) const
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
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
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

void FormSheets::buildTabChain()
{
    m_tabChain.clear();
    m_tabChain.append(fieldOfRole(u"focusHolder"));
    const QList<SheetInfo>& sheets = m_model.catalogue().sheets;
    for (int sheet = 0; sheet < sheets.size(); ++sheet) {
        for (const QString& panel : sheets.at(sheet).panels.first(m_panelsBuilt.at(sheet)))
            appendTabEntries(panel, m_tabChain);
    }
    for (int i = 1; i < m_tabChain.size(); ++i)
        QWidget::setTabOrder(m_tabChain.at(i - 1), m_tabChain.at(i));
}

QString FormSheets::sectionOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant section = w->property(sectionProperty);
        if (section.isValid())
            return section.toString();
        if (w->isWindow())
            break;
    }
    return QString();
}

QTabWidget* FormSheets::tabs() const
{
    return m_tabs;
}

QWidget* FormSheets::widgetOf(int field)
{
    const FieldInfo& info = m_model.info(field);
    if (!info.container.isEmpty())
        buildSheet(m_model.catalogue().sheetOf(info.container));
    return m_fieldWidgets.value(info.name);
}

QWidget* FormSheets::fieldOfRole(QStringView role) const
{
    const int field = m_model.catalogue().find(role);
    return field < 0 ? nullptr : m_fieldWidgets.value(m_model.info(field).name);
}

QWidget* FormSheets::fieldOf(const QWidget* widget) const
{
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* field = m_fieldWidgets.value(w->objectName());
        if (field == w)
            return field;
    }
    return nullptr;
}
