#pragma once

#include "calc/Calculations.h"
#include "model/FormModel.h"
#include "print/PrintCommand.h"

#include <QHash>
#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QScreen>

class FieldMarks;
class GridField;
class QAction;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;


// The main window: the return as the paper form lays it out (the main sheet
// and the supplementary sheets "A" to "H"), built from the field catalogue
// and bound to the form model, with the menu bar of the five commands.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(const QLocale& locale = QLocale::system(), QWidget* parent = nullptr);
    ~MainWindow() override;

    FormModel& model() { return m_model; }
    Calculations& calculations() { return m_calc; }

    // The widget of a field, by component name; builds the field's sheet
    // if it has not been shown yet.
    QWidget* fieldWidget(const QString& name);
    // The widget of a field by index, built with its sheet if need be.
    QWidget* widgetOf(int field);
    // Whether a sheet's widgets exist yet: a sheet is built when it is
    // first shown (or a field of it is asked for), the first at start.
    bool isSheetBuilt(int sheet) const { return m_built.value(sheet); }
    QWidget* panelWidget(const QString& name) const;
    QTabWidget* sheets() const { return m_sheets; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QAction* menuAction(const QString& name) const;
    // The widgets in the order Tab visits them.
    QList<QWidget*> tabChain() const { return m_tabChain; }

    // Where the saved form lives: beside the program.
    void setSavedFormPath(const QString& path) { m_savedFormPath = path; }
    QString savedFormPath() const { return m_savedFormPath; }
    // The filling guide window that "Kitöltési útmutató" shows.
    void setGuideWindow(QWidget* guide) { m_guide = guide; }

    // One notch of the mouse wheel moves the window this far.
    static constexpr int wheelStep = 20;
    // Scrolls the window by whole notches (positive: towards the user).
    void FormMouseWheel(int notches);

    // The menu commands.
    void Nyomtats1Click();
    void Kitltsmentse1Click();
    void Kitltttrlapbetltse1Click();
    void Kitltsitmutat1Click();
    void Kilps1Click();

    // The print command, with the template it prepares and the last
    // barcode text.
    PrintCommand& printCommand() { return m_print; }
    // The failed checks shown on the fields.
    FieldMarks* fieldMarks() const { return m_marks; }

    // The window's geometry that puts its whole frame, title bar included,
    // on the available area of a screen.
    static QRect fittedGeometry(const QRect& available, const QMargins& frame);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    QWidget* buildContents();
    void buildSheet(int sheet);
    QWidget* buildPanel(const PanelInfo& panel, QWidget* parent);
    QWidget* fieldOfRole(QStringView role) const;
    QLayout* buildRow(const LayoutRow& row, QWidget* parent);
    QWidget* buildField(int field, QWidget* parent);
    QLayout* fieldWithCaptions(int field, QWidget* parent);
    void buildTabChain();
    void appendTabEntries(const QString& container, QList<QWidget*>& chain) const;
    void bindContainers();
    void focusChanged(QWidget* old, QWidget* now);
    QString sectionOf(QWidget* widget) const;
    QMargins frameMarginsNow() const;
    void fitToScreen();
    void followScreen(QScreen* screen);
    void moveToScreen(QScreen* screen);
    void centreOnScreen(QWidget* window) const;
    // The field widget that holds a widget (a date's editor, a choice's
    // button), or null.
    QWidget* fieldOf(const QWidget* widget) const;
    bool takesFocusAfterError(const QWidget* widget) const;
    void settleFocusAfterError(QWidget* failed);

    FormModel m_model;
    Calculations m_calc;
    QString m_savedFormPath;
    QScrollArea* m_scroll = nullptr;
    QTabWidget* m_sheets = nullptr;
    QHash<QString, QWidget*> m_fieldWidgets;
    QHash<QString, QWidget*> m_panels;
    QHash<QString, QWidget*> m_groupBoxes;
    QHash<QString, QWidget*> m_labels;
    QHash<QString, QAction*> m_actions;
    QList<QWidget*> m_tabChain;
    QList<bool> m_built; // by sheet
    QPointer<QWidget> m_guide;
    PrintCommand m_print;
    FieldMarks* m_marks = nullptr;
    int m_wheelRemainder = 0;
    QMargins m_fittedFrame;
    QPointer<QScreen> m_followedScreen;
};
