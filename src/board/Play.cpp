#include "board/Form1.h"
#include "play/Caption.h"

// While the victory celebration runs every card and marker ignores the mouse.

void Form1::PicCard_MouseDown(int index, int button, int, float x, float y)
{
    if (Timer2.Enabled())
        return;
    ShowOutcome(Press(index, button, x, y));
}

void Form1::PicCard_MouseMove(int index, int button, int, float x, float y)
{
    if (Timer2.Enabled())
        return;
    ShowOutcome(Carry(index, button, x, y, Width(), Height()));
}

void Form1::PicCard_MouseUp(int index, int button, int, float, float)
{
    if (Timer2.Enabled())
        return;
    ShowOutcome(Release(index, button));
}

void Form1::PicInterface_MouseUp(int index, int button, int, float, float)
{
    if (Timer2.Enabled())
        return;
    ShowOutcome(ReleaseOnMarker(index, button));
}

void Form1::Return_Cards()
{
    Table::Return_Cards();
    ShowOutcome(TakeOutcome());
}

void Form1::Card_Over()
{
    Table::Card_Over();
    ShowOutcome(TakeOutcome());
}

void Form1::Check()
{
    Table::Check();
    ShowOutcome(TakeOutcome());
}

void Form1::Timer1_Timer()
{
    Tick();
    setWindowTitle(GameCaption());
}

QString Form1::GameCaption() const { return ::GameCaption(Player_Name, Level, Game_Time); }
