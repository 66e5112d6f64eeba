#include "CommandLine.h"
#include "Console.h"
#include "Program.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    // Printing, the help and the version run without a window, and decide
    // themselves which application object they need, on which platform.
    const QStringList arguments = Console::arguments(argc, argv);
    if (CommandLine::isCommand(arguments))
        return CommandLine::run(CommandLine::parse(arguments), argv);

    QApplication app(argc, argv);
    // Qt has taken its own options (-style, -platform) out of what is left.
    const CommandLine::Request request = CommandLine::parseForWindow(QCoreApplication::arguments());
    if (request.action != CommandLine::Action::Window)
        return CommandLine::run(request, argv);
    Program::setUpApplication();
    const std::unique_ptr<Program> program = Program::make();
    if (!program)
        return 1;
    program->show();
    // "ezp11009 FILE", as a file manager's "open with" starts it.
    if (request.file)
        program->form().openAtStart(*request.file);
    return QApplication::exec();
}
