/*
 * Prepares the window once at start-up. It parks the suit sheets, creates the 52 card boxes and
 * markers 1..11, and gives each its picture. It then turns sound and music on, starts the music,
 * resets the table and deals the first game. New_Game shows the deal's places, so every box must
 * exist and hold its picture before that call.
 */
#include "board/Form1.h"
#include "platform/Random.h"

void Form1::Form_Load()
{
    services_.random.Randomize(Random::SecondsSinceMidnight());

    // Each suit sheet's images 0..14 are moved to left 15000 twips, far to the right, and keep
    // their top.
    for (auto* suit : {&ImgCardP, &ImgCardK, &ImgCardB, &ImgCardC})
        for (int i = 0; i <= 14; ++i)
            (*suit)(i).Move(15000, (*suit)(i).Top());

    for (int i = 1; i <= 52; ++i) {
        ImgCards.Load(i);
        PicCard.Load(i);
    }
    for (int i = 1; i <= 11; ++i)
        PicInterface.Load(i);

    for (int i = 1; i <= 52; ++i)
        PicCard(i).SetSize(kCardWidth, kCardHeight);

    // A picture index is (suit - 1) x 13 + rank, so rank 1 of the second sheet lands on 14 and
    // rank 13 of the fourth on 52.
    ImgCards(0).SetPicture(ImgCardP(0).Picture());
    for (int r = 1; r <= 13; ++r) {
        ImgCards(r).SetPicture(ImgCardP(r).Picture());
        ImgCards(13 + r).SetPicture(ImgCardK(r).Picture());
        ImgCards(26 + r).SetPicture(ImgCardB(r).Picture());
        ImgCards(39 + r).SetPicture(ImgCardC(r).Picture());
    }

    // Marker 0 (the stock) gets the second sheet's picture 0, markers 1..4 (the foundations) each
    // sheet's picture 14, and markers 5..11 (the columns) the third sheet's picture 0. All stay
    // hidden until a deal shows them.
    PicInterface(0).SetPicture(ImgCardK(0).Picture());
    PicInterface(1).SetPicture(ImgCardP(14).Picture());
    PicInterface(2).SetPicture(ImgCardK(14).Picture());
    PicInterface(3).SetPicture(ImgCardB(14).Picture());
    PicInterface(4).SetPicture(ImgCardC(14).Picture());
    for (int i = 5; i <= 11; ++i)
        PicInterface(i).SetPicture(ImgCardB(0).Picture());
    for (int i = 0; i <= 11; ++i) {
        PicInterface(i).SetSize(kCardWidth, kCardHeight);
        PicInterface(i).SetVisible(false);
    }

    Sounds->SetChecked(true);
    Music->SetChecked(true);

    playlist.Start();
    mmc1_status.SetEnabled(true);

    // StartUp sets level 1 and Deal_Count 1, so the New_Game that follows asks for the player's
    // name.
    StartUp();
    New_Game();

    // What the first frame shows is read on a thread of its own while the window is made.
    std::vector<LazyPicture> shown;
    // Both arrays are scanned over 0..52, and the null check skips indexes an array does not hold.
    for (auto* boxes : {&PicCard, &PicInterface})
        for (int i = 0; i <= 52; ++i)
            if (const PictureBox* box = boxes->Find(i); box && box->Visible())
                shown.push_back(box->Picture());
    pictures_ahead_ = std::make_unique<PicturesAhead>(shown);
}
