#include "GridField.h"

#include "Guard.h"
#include "WindowFont.h"
#include "Windows1250Validator.h"
#include "model/FormModel.h"
#include "print/PrintCapacity.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

// In-place editor that keeps to the saved form's code page and to what the
// printout can show of its column.
class CellDelegate : public QStyledItemDelegate
{
public:
    CellDelegate(int field, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_field(field)
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The model's column 0 is this table's header.
        const int column = index.column() + 1;
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setValidator(new Windows1250Validator(
                line, [field = m_field, column] { return PrintCapacity::standard(field, column); }));
        }
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The cell's text is shown whole, however long a load made it: it is
        // no edit for the filter to judge.
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (auto* filter = line ? qobject_cast<const Windows1250Validator*>(line->validator()) : nullptr)
            const_cast<Windows1250Validator*>(filter)->setShown(index.data(Qt::EditRole).toString());
        QStyledItemDelegate::setEditorData(editor, index);
    }

private:
    int m_field;
};

// A cell as screen readers see it: its text, or for an empty cell its
// column and row, so that it is not read out as nothing.
class GridCell : public QTableWidgetItem
{
public:
    GridCell(const QString& text, QString place)
        : QTableWidgetItem(text)
        , m_place(std::move(place))
    {
    }

    QVariant data(int role) const override
    {
        if (role == Qt::AccessibleTextRole && text().isEmpty())
            return m_place;
        return QTableWidgetItem::data(role);
    }

private:
    QString m_place;
};

} // namespace

GridField::GridField(FormModel& model, int field, QWidget* parent)
    : QTableWidget(parent)
    , m_model(model)
    , m_field(field)
{
    const FieldInfo& info = model.info(field);
    setObjectName(info.name);
    // The model's column 0 and row 0 are this table's header views.
    setColumnCount(info.gridColumns - 1);
    setRowCount(info.gridRows - 1);
    setHorizontalHeaderLabels(info.columnHeaders.mid(1));
    setVerticalHeaderLabels(info.rowHeaders.mid(1));
    const QFont font = WindowFont::tahoma(11, false);
    setFont(font);
    QFont bold = font;
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
    verticalHeader()->setFont(bold);
    verticalHeader()->setFixedWidth(info.columnWidths.value(0, 20));
    for (int column = 1; column < info.gridColumns; ++column)
        setColumnWidth(column - 1, info.columnWidths.value(column, 100));
    for (int row = 0; row < rowCount(); ++row)
        setRowHeight(row, 21);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabKeyNavigation(false); // Tab leaves the grid
    setItemDelegate(new CellDelegate(field, this));

    for (int column = 1; column < info.gridColumns; ++column) {
        for (int row = 1; row < info.gridRows; ++row)
            showModelCell(column, row);
    }
    connect(this, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (m_showing)
            return;
        const QString text = item(row, column) ? item(row, column)->text() : QString();
        guarded(this, [&] { m_model.setCell(m_field, column + 1, row + 1, text); });
    });
    connect(&model, &FormModel::cellChanged, this, [this](int changed, int column, int row) {
        if (changed == m_field)
            showModelCell(column, row);
    });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int column, int oldRow, int oldColumn) {
        // The active cell is drawn bold.
        if (QTableWidgetItem* old = item(oldRow, oldColumn)) {
            QFont f = old->font();
            f.setBold(false);
            old->setFont(f);
        }
        if (QTableWidgetItem* now = item(row, column)) {
            QFont f = now->font();
            f.setBold(true);
            now->setFont(f);
        }
    });
}

void GridField::showModelCell(int column, int row)
{
    if (column < 1 || row < 1)
        return;
    const QString text = m_model.cell(m_field, column, row);
    QTableWidgetItem* cell = item(row - 1, column - 1);
    if (cell && cell->text() == text)
        return;
    m_showing = true;
    if (!cell) {
        const FieldInfo& info = m_model.info(m_field);
        const QString place =
            QStringLiteral("%1, %2. sor").arg(info.columnHeaders.value(column), info.rowHeaders.value(row));
        setItem(row - 1, column - 1, new GridCell(text, place));
    } else
        cell->setText(text);
    m_showing = false;
}

void GridField::finishEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget* editor = window()->focusWidget();
    if (editor && viewport()->isAncestorOf(editor)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void GridField::moveCurrentRow(int notches)
{
    const int row = std::clamp(std::max(currentRow(), 0) + notches, 0, rowCount() - 1);
    setCurrentCell(row, std::max(currentColumn(), 0));
}
