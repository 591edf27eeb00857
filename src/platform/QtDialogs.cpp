/*
 * Shows modal Qt message and input boxes with parent_ as their parent, and each call blocks in
 * exec() until the box is closed. Carriage returns become newlines, and text is shown as plain
 * text, so markup is never interpreted.
 */
#include "platform/QtDialogs.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

void QtDialogs::MsgBox(const QString& text, const QString& title, Icon icon)
{
    QMessageBox box(icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon, title,
                    QString(text).replace(QChar('\r'), QChar('\n')), QMessageBox::Ok, parent_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString QtDialogs::InputBox(const QString& prompt, const QString& title, const QString& preset,
                            int max_length)
{
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(title);
    dialog.setLabelText(QString(prompt).replace(QChar('\r'), QChar('\n')));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(preset.left(max_length));
    // The length limit goes on the dialog's own line edit when one is found. The returned text is
    // cut again in case none was.
    if (auto* edit = dialog.findChild<QLineEdit*>())
        edit->setMaxLength(max_length);
    if (auto* label = dialog.findChild<QLabel*>()) {
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue().left(max_length);
}
