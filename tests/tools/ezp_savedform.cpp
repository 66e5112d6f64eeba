// Reads and writes saved-form files the way the program does, without its
// window, so that the Windows and the Linux builds can be held against each
// other's files:
//
//   ezp_savedform show FILE PASSWORD            every field of the record
//   ezp_savedform set FILE PASSWORD NAME=TEXT…  loads FILE if it exists,
//                                               sets the fields, saves
//
// Under Hungarian regional settings, as the program's users have them.
#include "StartedForm.h"

#include "persist/SaveLoadUi.h"
#include "persist/SavedFormCommands.h"
#include "persist/SavedFormRecord.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

class Answering : public SaveLoadUi
{
public:
    explicit Answering(QString password)
        : m_password(std::move(password))
    {
    }
    QString askText(const QString&, const QString&) override { return m_password; }
    void showInformation(const QString& text) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        failed = true;
    }
    bool failed = false;

private:
    QString m_password;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4 || (args.at(1) != u"show" && args.at(1) != u"set")) {
        std::fprintf(stderr, "usage: ezp_savedform show|set FILE PASSWORD [NAME=TEXT...]\n");
        return 2;
    }
    const QString file = args.at(2);
    try {
        StartedForm form(TestLocales::hungarian());
        Answering ui(args.at(3));
        if (args.at(1) == u"show" || QFile::exists(file)) {
            switch (SavedFormCommands::open(form.model, args.at(3), file)) {
            case SavedFormCommands::Opened::Loaded:
                break;
            case SavedFormCommands::Opened::NoFile:
                std::fprintf(stderr, "Nincs mentés!\n");
                return 1;
            case SavedFormCommands::Opened::WrongPassword:
                std::fprintf(stderr, "Hibás jelszó!\n");
                return 1;
            }
        }
        if (args.at(1) == u"show") {
            for (const QString& line : SavedFormRecord::write(form.model))
                std::printf("%s\n", line.toUtf8().constData());
            return 0;
        }
        for (const QString& setting : args.mid(4)) {
            const qsizetype equals = setting.indexOf(u'=');
            form.model.setText(setting.left(equals), setting.mid(equals + 1));
        }
        SavedFormCommands::save(form.model, ui, file);
        return 0;
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s\n", qPrintable(failure.message()));
        return 1;
    }
}
