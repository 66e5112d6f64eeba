// The floor: a bare Qt Widgets window with a menu bar, one tab and one line
// edit, up to its first painted frame. With the argument "screen" it fills
// the screen's available area, frame included, as the program's window does;
// that run tells how much of the program's time is its window's size alone.
#include "FirstFrame.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addAction(QStringLiteral("Menu"));
    auto* tabs = new QTabWidget(&window);
    tabs->addTab(new QLineEdit, QStringLiteral("Tab"));
    window.setCentralWidget(tabs);
    if (argc > 1 && qstrcmp(argv[1], "screen") == 0) {
        window.winId(); // the platform window, and with it the frame
        const QRect available = window.screen()->availableGeometry();
        window.setGeometry(available.marginsRemoved(window.windowHandle()->frameMargins()));
    }
    reportFirstFrame(&window);
    window.show();
    return QApplication::exec();
}
