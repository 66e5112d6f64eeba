#pragma once

#include <QTabWidget>

// One sheet's page, which screen readers know as a group named after the
// sheet: moving into it says which sheet the user is on.
class SheetPage : public QWidget
{
    Q_OBJECT

public:
    explicit SheetPage(const QString& name);
};

// The sheets of the return on their tabs. Screen readers are told of each
// tab whether it takes input, which the toolkit's own account of a tab bar
// leaves out: a switched-off sheet is read out as such.
class SheetTabs : public QTabWidget
{
    Q_OBJECT

public:
    explicit SheetTabs(QWidget* parent = nullptr);

    // Switches a sheet's tab on or off and tells screen readers.
    void setSheetEnabled(int sheet, bool enabled);
};
