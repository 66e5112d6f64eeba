#pragma once

#include "AmountField.h"
#include "model/Catalogue.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class FieldMarks;
class FormModel;
class QBoxLayout;
class QLayout;
class QTabWidget;
class SheetTabs;
class QWidget;

// The return as the paper form lays it out, built from the field catalogue
// and bound to the form model: the title, the sheets' tabs and, on each
// sheet, its sections with their fields, labels and group boxes. A sheet is
// built when it is first shown or a field of it is asked for; the first at
// start, its first screen before the window is first painted and the rest
// just after.
class FormSheets : public QObject
{
    Q_OBJECT

public:
    // Builds the contents (without their sheets) in `parent`. `confirm` is
    // asked before an amount typed reaches the model.
    FormSheets(FormModel& model, FieldMarks* marks, QWidget* parent, AmountField::ConfirmChange confirm = {});

    // The whole form, for the window's scroll area.
    QWidget* contents() const { return m_contents; }
    QTabWidget* tabs() const;

    // Builds what is not yet built of a sheet.
    void buildSheet(int sheet);
    bool isBuilt(int sheet) const;

    // The widget of a field, built with its sheet if need be.
    QWidget* widgetOf(int field);
    // The widget of a field by role, if it is built.
    QWidget* fieldOfRole(QStringView role) const;
    // The field widget that holds a widget (a date's editor, a choice's
    // button), or null.
    QWidget* fieldOf(const QWidget* widget) const;
    // The widgets of the built sheets in the order Tab visits them.
    const QList<QWidget*>& tabChain() const { return m_tabChain; }

Q_SIGNALS:
    // A field has something to tell that the focus alone does not.
    void announce(const QString& text);

public:
    // The section (panel name) a widget stands in; empty outside them.
    static QString sectionOf(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Builds a sheet's sections not yet built, in order, until those built
    // now stand at least `height` high.
    void buildPanels(int sheet, int height);
    void bindContainers();
    QWidget* buildPanel(const PanelInfo& panel, QWidget* parent);
    QLayout* buildRow(const LayoutRow& row, QWidget* parent);
    // The lines that say why a field of the rows failed its check.
    void addNotes(const QList<LayoutRow>& rows, QBoxLayout* layout, QWidget* parent);
    // Whether a row can stand in a table: three cells or more, each a
    // caption or a field.
    bool isTableRow(const LayoutRow& row) const;
    QLayout* buildTable(const QList<LayoutRow>& rows, QWidget* parent);
    QLayout* fieldWithCaptions(int field, QWidget* parent);
    QWidget* buildField(int field, QWidget* parent);
    void appendTabEntries(const QString& container, QList<QWidget*>& chain) const;
    void buildTabChain();

    FormModel& m_model;
    FieldMarks* m_marks;
    AmountField::ConfirmChange m_confirm;
    QWidget* m_contents = nullptr;
    SheetTabs* m_tabs = nullptr;
    QHash<QString, QWidget*> m_fieldWidgets;
    QHash<QString, QWidget*> m_groupBoxes;
    QHash<QString, QWidget*> m_labels;
    QList<QWidget*> m_tabChain;
    QList<qsizetype> m_panelsBuilt;  // by sheet, how many of its sections
    QList<QWidget*> m_sheetContents; // by sheet, once it is begun
};
