#include "ui/Form2.h"

#include "platform/Pictures.h"
#include "platform/Twips.h"
#include "platform/UrlOpener.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

Form2::Form2(QWidget* parent, UrlOpener& opener, QString web_address, QString mail_address)
    : QDialog(parent), Image2(new Image(this)), Image3(new Image(this)), Image4(new Image(this)),
      opener_(opener), web_address_(std::move(web_address)), mail_address_(std::move(mail_address)),
      picture_(LoadPicture(QStringLiteral("developers")))
{
    setWindowTitle(QStringLiteral("Tavernix - Autors"));
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));

    // The link areas lie over the addresses the picture generator draws from the same settings.
    Image3->SetBounds(120, 1200, 3375, 495);
    Image4->SetBounds(4080, 6720, 3735, 495);
    Image2->SetBounds(11040, 5640, 480, 480);
    Image2->SetPicture(LoadPicture(QStringLiteral("hand")));
    Image3->SetVisible(true);
    Image4->SetVisible(true);
    Image3->on_click = [this] { Image3_Click(); };
    Image4->on_click = [this] { Image4_Click(); };
    Form_Load();
}

void Form2::Form_Load()
{
    const QCursor hand(Image2->Picture(), 12, 1);
    Image3->setCursor(hand);
    Image4->setCursor(hand);
}

// Whether the desktop could open the address is not examined: the window stays open either way.
void Form2::Image3_Click() { opener_.Open(web_address_); }

void Form2::Image4_Click()
{
    opener_.Open(QStringLiteral("mailto:") + mail_address_ + QStringLiteral("?Subject=") +
                 MailSubject());
}

void Form2::paintEvent(QPaintEvent*) { QPainter(this).drawPixmap(0, 0, picture_); }

void Form2::mouseReleaseEvent(QMouseEvent* event)
{
    // A click on a link area ends in that area's own handler and never reaches here.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        hide();
}
