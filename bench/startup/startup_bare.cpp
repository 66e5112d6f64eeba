// The floor: a bare Qt Widgets window with a menu bar, one tab and one line
// edit, up to its first painted frame.
#include "FirstFrame.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addAction(QStringLiteral("Menu"));
    auto* tabs = new QTabWidget(&window);
    tabs->addTab(new QLineEdit, QStringLiteral("Tab"));
    window.setCentralWidget(tabs);
    reportFirstFrame(&window);
    window.show();
    return QApplication::exec();
}
