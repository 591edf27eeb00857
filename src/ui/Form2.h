#pragma once

#include "platform/Image.h"

#include <QDialog>
#include <QPixmap>
#include <QString>

class UrlOpener;

// The developers window: the credits picture with two link areas over the web and mail
// addresses drawn on it. A click on a link opens it; a click elsewhere hides the window.
class Form2 : public QDialog {
    Q_OBJECT
public:
    Form2(QWidget* parent, UrlOpener& opener, QString web_address, QString mail_address);

    static constexpr int kClientWidth = 11925;  // twips: 795 px
    static constexpr int kClientHeight = 7410;  // twips: 494 px

    static QString MailSubject() { return QStringLiteral("Питання по грі Tavernix"); }

    const QPixmap& Picture() const { return picture_; }

    Image* Image2;  // holds the hand pointer picture; never shown
    Image* Image3;  // link area over the web address
    Image* Image4;  // link area over the mail address

    void Image3_Click();
    void Image4_Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Form_Load();

    UrlOpener& opener_;
    QString web_address_;
    QString mail_address_;
    QPixmap picture_;
};
