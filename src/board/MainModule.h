#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The process-wide values shared by every window.
struct MainModule {
    std::int16_t Level = 1;       // cards turned per stock turn, 1..3
    float Game_Time = 0;          // seconds, a whole number of tenths
    QString Player_Name;          // "Anonymous" when none was given
    std::int16_t Deal_Count = 1;  // the name is asked while this is 1

    // The Hot Ten table of the last fetch.
    QString Hot_Text;
    std::array<std::int16_t, 22> Hot_Sep{};  // 1..21
    std::array<QString, 11> Hot_Name;        // 1..10
    std::array<float, 11> Hot_Time{};        // 1..10

    // The last victory's submission.
    std::int16_t Win_Flag = 0;
    QString Send_Reply;
    QString Rec_Code;
    QString Rec_Url;
};
