#pragma once

#include "AppDialogs.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

class Calculations;
class FieldMarks;
class FormFocus;
class FormModel;
class NoticeLabel;
class QMenu;
class ReturnFile;
class FormSheets;
class GuideWindow;
struct GuideAnchor;
class QAction;
class QScrollArea;
class QTabWidget;
class PrintCommand;
class WindowFit;
struct OpenReturn;

// The main window: the return as the paper form lays it out (FormSheets),
// with the menu bar of the five commands, the focus and wheel handling of
// the form (FormFocus) and its fit to the screen (WindowFit).
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Shows `opened`, which must outlive the window, and runs its start-up
    // steps once the first sheet is there to show them.
    explicit MainWindow(OpenReturn& opened, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The widget of a field by index, built with its sheet if need be.
    QWidget* widgetOf(int field);
    // Whether a sheet's widgets exist yet: a sheet is built when it is
    // first shown (or a field of it is asked for), the first at start.
    bool isSheetBuilt(int sheet) const;
    QTabWidget* sheets() const;
    QAction* menuAction(const QString& name) const;
    // The widgets in the order Tab visits them.
    QList<QWidget*> tabChain() const;

    // The window's file: where "Űrlap mentése" saves and "Kitöltött űrlap
    // betöltése" loads. At first the saved form beside the program when its
    // folder can be written, else in the user's data folder; another once
    // the user has loaded or saved another, or the one set here.
    void setSavedFormPath(const QString& path);
    QString savedFormPath() const;
    // Makes `path` the window's file and loads it once the window is up,
    // as a program started with a file does.
    void openAtStart(const QString& path);
    // Gives the filling guide window that "Kitöltési útmutató" and F1 show;
    // asked first when the guide is, since most starts never show it.
    void setGuideWindow(std::function<GuideWindow*()> guide) { m_guide = std::move(guide); }

    // Whether the return differs from what was last saved or loaded, or,
    // before either, from the form as it started.
    bool hasUnsavedInput() const;

    // The menu commands.
    void Nyomtats1Click();
    void Kitltsmentse1Click();
    void Kitltttrlapbetltse1Click();
    void Kitltsitmutat1Click();
    void Kilps1Click();

    // The failed checks shown on the fields.
    FieldMarks* fieldMarks() const { return m_marks; }
    // Tells the user what just happened, in the line at the window's foot,
    // which screen readers read out.
    void announce(const QString& text);
    NoticeLabel* notice() const { return m_notice; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    // Finishes the edit in the field that has the focus as leaving it
    // would: every command works on the return as the user sees it, and a
    // menu or a shortcut does not take the focus out of the field. False
    // when that failed (its box shown), and the command should not go on.
    bool finishEdit();
    // The save command into a file; true when it wrote the return.
    bool saveTo(const QString& path);
    bool save() { return saveTo(savedFormPath()); }
    // The load command from a file; true when it loaded a return.
    bool loadFrom(const QString& path);
    // Loading from and saving to a file the user picks.
    void loadOther();
    void saveOther();
    void fillRecentMenu();
    // The title: the window's file, marked while input is unsaved.
    void showTitle();
    // Where the load finds the window's file: where a save puts it, else
    // beside the program (a folder the program may not write to holds
    // one saved elsewhere).
    QString loadPath() const;
    // Whether the return may be replaced now (by `by`): with unsaved input
    // only once the user has saved it or chosen to go without.
    bool mayReplace(AppDialogs::Replacement by);
    // Tells of sheets that a choice switched on or off, and warnings shown.
    void tellOfSwitchedSheets();
    void showGuide(const GuideAnchor& at);

    FormModel& m_model;
    Calculations& m_calc;
    PrintCommand& m_print;
    QString m_defaultPath;
    std::unique_ptr<ReturnFile> m_file;
    QMenu* m_recent = nullptr;
    // The record of the return as last saved or loaded.
    QStringList m_savedRecord;
    QScrollArea* m_scroll = nullptr;
    FormSheets* m_sheets = nullptr;
    std::unique_ptr<FormFocus> m_focus;
    WindowFit* m_fit = nullptr;
    QHash<QString, QAction*> m_actions;
    std::function<GuideWindow*()> m_guide;
    FieldMarks* m_marks = nullptr;
    NoticeLabel* m_notice = nullptr;
    QHash<int, bool> m_sheetsTold;
    QHash<QString, bool> m_labelsTold;
};
