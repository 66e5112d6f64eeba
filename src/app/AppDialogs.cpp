#include "AppDialogs.h"

#include "WindowFont.h"

#include <QDialog>
#include <QDialogButtonBox>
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

UnsavedInput askAboutUnsavedInput(QWidget* parent)
{
    const QString question = QStringLiteral("A kitöltött adatok nincsenek elmentve. Menti őket kilépés előtt?");
    const QString save = QStringLiteral("Mentés");
    const QString discard = QStringLiteral("Kilépés mentés nélkül");
    QString answer;
    if (s_answering) {
        if (s_recording)
            s_shown.append(QStringLiteral("question: ") + question);
        answer = s_answers.isEmpty() ? QString() : s_answers.takeFirst();
    } else {
        QMessageBox box(QMessageBox::Question, s_title, question, QMessageBox::NoButton, parent);
        QPushButton* saveButton = box.addButton(save, QMessageBox::AcceptRole);
        box.addButton(discard, QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(QStringLiteral("Mégse"), QMessageBox::RejectRole);
        box.setDefaultButton(saveButton);
        box.setEscapeButton(cancel);
        fitTitle(&box);
        box.exec();
        if (box.clickedButton())
            answer = box.clickedButton()->text();
    }
    if (answer == save)
        return UnsavedInput::Save;
    if (answer == discard)
        return UnsavedInput::Discard;
    return UnsavedInput::Cancel;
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
}

QStringList takeShown()
{
    QStringList shown;
    shown.swap(s_shown);
    return shown;
}

} // namespace AppDialogs
