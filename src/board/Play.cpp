#include "board/Form1.h"
#include "play/Caption.h"

// While the victory celebration runs, and while the game finishes by itself, every card and
// marker ignores the mouse.

bool Form1::IgnoresCards() const { return Timer2.Enabled() || Finishing(); }

void Form1::PicCard_MouseDown(int index, int button, int, float x, float y)
{
    if (IgnoresCards())
        return;
    ShowOutcome(Press(index, button, x, y));
    FinishIfDecided();
}

void Form1::PicCard_MouseMove(int index, int button, int, float x, float y)
{
    if (IgnoresCards())
        return;
    ShowOutcome(Carry(index, button, x, y, Width(), Height()));
}

void Form1::PicCard_MouseUp(int index, int button, int, float, float)
{
    if (IgnoresCards())
        return;
    ShowOutcome(Release(index, button));
    FinishIfDecided();
}

void Form1::PicInterface_MouseUp(int index, int button, int, float, float)
{
    if (IgnoresCards())
        return;
    ShowOutcome(ReleaseOnMarker(index, button));
    FinishIfDecided();
}

// Qt gives a double-click as press, release, double-click, release: this is the second press.
void Form1::PicCard_DblClick(int index, int button, int, float x, float y)
{
    if (IgnoresCards())
        return;
    ShowOutcome(PressTwice(index, button, x, y));
    FinishIfDecided();
}

void Form1::Timer1_Timer()
{
    Tick();
    setWindowTitle(GameCaption());
}

QString Form1::GameCaption() const { return ::GameCaption(Player_Name, Level, Game_Time); }
