/*
 * Shows a level's Hot Ten table. The three menu handlers set Hot_Level and call Records, which
 * fetches the table into Main, splits it and fills the records window before showing it modally,
 * or reports a failed download.
 */
#include "board/Form1.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/HttpClient.h"
#include "records/Form3.h"
#include "records/HotTable.h"

namespace {

QString Level_Name(int level)
{
    switch (level) {
    case 1: return QStringLiteral("Одна карта");
    case 2: return QStringLiteral("Дві карти");
    default: return QStringLiteral("Три карти");
    }
}

}  // namespace

void Form1::One_Click()
{
    Hot_Level = 1;
    Records();
}

void Form1::Two_Click()
{
    Hot_Level = 2;
    Records();
}

void Form1::Three_Click()
{
    Hot_Level = 3;
    Records();
}

void Form1::Records()
{
    Fetch_Records(Hot_Level);
    if (!Main.Hot_Text.isEmpty()) {
        Split_Records();
        Form3& form3 = Records_Window();
        // All ten rows are rewritten on each show, since the window is reused.
        for (int i = 0; i <= 9; ++i) {
            const auto place = static_cast<std::size_t>(i + 1);
            form3.LblName(i).SetCaption(QStringLiteral(" %1. ").arg(i + 1) + Main.Hot_Name[place]);
            form3.LblScore(i).SetCaption(Format_Tenths(Main.Hot_Time[place]));
        }
        // Level 2 gives the caption Рівень "Дві карти".
        form3.Label1(0).SetCaption(QStringLiteral("Рівень \"") + Level_Name(Hot_Level) +
                                   QLatin1Char('"'));
        form3.exec();
    } else {
        Services.dialogs.MsgBox(
            QStringLiteral("Неможливо завантажити результати!\rПеревірте з'єднання з Інтернет або "
                           "спробуйте повторити дану операцію дещо пізніше..."),
            QStringLiteral("Увага!"), Dialogs::Icon::Critical);
    }
}

void Form1::Fetch_Records(int level)
{
    // The second Cancel covers a request still running; if it keeps running, Main.Hot_Text keeps
    // its previous value.
    if (Inet1.StillExecuting())
        Inet1.Cancel();
    Inet1.Cancel();
    if (Inet1.StillExecuting())
        return;
    Main.Hot_Text = Inet1.OpenURL(Services.recordsBase +
                                  QStringLiteral("internet/one/records_%1.dat").arg(level));
    // A reply that is no records file counts as no reply at all.
    if (!Hot_Text_Valid())
        Main.Hot_Text.clear();
}

void Form1::Split_Records() { Split_Hot_Text(Main); }

bool Form1::Hot_Text_Valid() const { return Is_Hot_Table(Main.Hot_Text); }

Form3& Form1::Records_Window()
{
    // Made on first use and kept, so the window is built only once.
    if (!form3_)
        form3_ = std::make_unique<Form3>(this);
    return *form3_;
}
