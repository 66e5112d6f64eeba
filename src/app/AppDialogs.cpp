#include "AppDialogs.h"

#include "WindowFont.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QString s_title;
QStringList s_answers;
bool s_recording = false;
bool s_answering = false;
QStringList s_shown;

constexpr int maxPasswordLength = 255;

} // namespace

namespace AppDialogs {

QString applicationTitle()
{
    return s_title;
}

void setApplicationTitle(const QString& title)
{
    s_title = title;
}

void showError(QWidget* parent, const QString& message)
{
    const QString text = message + u'.';
    if (s_recording) {
        s_shown.append(QStringLiteral("error: ") + text);
    } else {
        QMessageBox box(QMessageBox::Critical, s_title, text, QMessageBox::Ok, parent);
        fitTitle(&box);
        box.exec();
    }
    Q_EMIT notifier()->errorShown(parent);
}

Notifier* notifier()
{
    static Notifier instance;
    return &instance;
}

void fitTitle(QDialog* dialog)
{
    // The window manager draws the title in a face of its own, bold and up
    // to half as wide again as the dialog's, between an icon and as many as
    // four buttons, with some room around each.
    QFont font = dialog->font();
    font.setBold(true);
    const int title = QFontMetrics(font).horizontalAdvance(dialog->windowTitle()) * 3 / 2;
    const int buttons = 6 * dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog);
    const int width = title + buttons;
    // A message box sizes itself from its text whatever its minimum width,
    // so it is widened through its layout.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()); grid && qobject_cast<QMessageBox*>(dialog)) {
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    } else {
        dialog->setMinimumWidth(std::max(dialog->minimumWidth(), width));
    }
}

void showInformation(QWidget* parent, const QString& text)
{
    if (s_recording) {
        s_shown.append(QStringLiteral("information: ") + text);
        return;
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("Információ"), text, QMessageBox::NoButton, parent);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    QFont font(WindowFont::family(QStringLiteral("Verdana")), 10);
    font.setBold(true);
    box.setFont(font);
    fitTitle(&box);
    box.exec();
}

QString askText(QWidget* parent, const QString& caption, const QString& prompt, const QString& note)
{
    if (s_answering)
        return s_answers.isEmpty() ? QString() : s_answers.takeFirst();

    QDialog dialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(prompt, &dialog);
    auto* edit = new QLineEdit(&dialog);
    edit->setMaxLength(maxPasswordLength);
    // Not for whoever stands behind the user.
    edit->setEchoMode(QLineEdit::Password);
    label->setBuddy(edit);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Mégsem"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    layout->addWidget(label);
    layout->addWidget(edit);
    if (!note.isEmpty()) {
        auto* noteLabel = new QLabel(note, &dialog);
        noteLabel->setTextFormat(Qt::PlainText);
        noteLabel->setWordWrap(true);
        noteLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(noteLabel);
    }
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    fitTitle(&dialog);
    edit->setFocus();
    return dialog.exec() == QDialog::Accepted ? edit->text() : QString();
}

QString ask(QWidget* parent, const QString& question, const QStringList& buttons, Default byDefault)
{
    const QString cancelText = QStringLiteral("Mégse");
    QString answer;
    if (s_answering) {
        if (s_recording)
            s_shown.append(QStringLiteral("question: ") + question);
        answer = s_answers.isEmpty() ? QString() : s_answers.takeFirst();
    } else {
        QMessageBox box(QMessageBox::Question, s_title, question, QMessageBox::NoButton, parent);
        for (const QString& text : buttons) {
            QPushButton* button = box.addButton(text, QMessageBox::AcceptRole);
            if (!box.defaultButton())
                box.setDefaultButton(button);
        }
        QPushButton* cancel = box.addButton(cancelText, QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        if (byDefault == Default::Cancel)
            box.setDefaultButton(cancel);
        fitTitle(&box);
        box.exec();
        if (box.clickedButton())
            answer = box.clickedButton()->text();
    }
    return buttons.contains(answer) ? answer : QString();
}

QString chooseFile(QWidget* parent, FileUse use, const QString& start)
{
    const bool load = use == FileUse::Load;
    const QString caption =
        load ? QStringLiteral("Kitöltött űrlap betöltése másik fájlból") : QStringLiteral("Űrlap mentése másik fájlba");
    if (s_answering) {
        if (s_recording)
            s_shown.append(QStringLiteral("file: ") + caption);
        return s_answers.isEmpty() ? QString() : s_answers.takeFirst();
    }
    const QString filter = QStringLiteral("Kitöltött űrlap (*.txt);;Minden fájl (*)");
    return load ? QFileDialog::getOpenFileName(parent, caption, start, filter)
                : QFileDialog::getSaveFileName(parent, caption, start, filter, nullptr,
                                               QFileDialog::DontConfirmOverwrite);
}

UnsavedInput askAboutUnsavedInput(QWidget* parent, Replacement by)
{
    const bool exit = by == Replacement::Exit;
    const QString question = exit ? QStringLiteral("A kitöltött adatok nincsenek elmentve. Menti őket kilépés előtt?")
                                  : QStringLiteral("A kitöltött adatok nincsenek elmentve. Menti őket betöltés előtt?");
    const QString save = QStringLiteral("Mentés");
    const QString discard = exit ? QStringLiteral("Kilépés mentés nélkül") : QStringLiteral("Betöltés mentés nélkül");
    const QString answer = ask(parent, question, {save, discard});
    if (answer == save)
        return UnsavedInput::Save;
    if (answer == discard)
        return UnsavedInput::Discard;
    return UnsavedInput::Cancel;
}

bool confirmEmptying(QWidget* parent, const QStringList& emptied)
{
    const QString go = QStringLiteral("Igen, törlöm");
    const QString question =
        QStringLiteral("Egyszerre csak egy lap (a „H” lapon csak egy csoport) tartalmazhat összegeket. Ha itt "
                       "összeget ír be, ezek összegei törlődnek: %1.\n\nFolytatja?")
            .arg(emptied.join(QStringLiteral(", ")));
    // What the user typed is kept unless asked otherwise: Enter typed on
    // does not empty a sheet.
    return ask(parent, question, {go}, Default::Cancel) == go;
}

void setNextAnswers(const QStringList& answers)
{
    s_answers = answers;
    s_answering = true;
}

void setRecording(bool recording)
{
    s_recording = recording;
    s_shown.clear();
    // The real dialogs again: no answers handed out.
    if (!recording) {
        s_answering = false;
        s_answers.clear();
    }
}

QStringList takeShown()
{
    QStringList shown;
    shown.swap(s_shown);
    return shown;
}

} // namespace AppDialogs
