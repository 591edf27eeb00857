#pragma once

#include "records/HotTable.h"

#include <QString>
#include <cstdint>

class HttpClient;

// The game's side of the records server: fetches a level's Hot Ten table, tells whether a
// time earns a place, and submits the record.
class HotTenClient : public HotTable {
public:
    HotTenClient(HttpClient& http, QString records_base);

    std::int16_t Win_Flag = 0;  // 1 when the game just won earns a place
    QString Send_Reply;         // the body of the server's answer to the submission
    int Send_Status = 0;        // its status: 200 accepted, another refused, 0 no answer
    QString Rec_Code;           // the record sent
    QString Rec_Url;            // the submission address as sent

    // Hot_Text of level 1..3; empty when the server did not answer with a records file.
    void Fetch(int level);
    void Split() { SplitHotText(*this); }
    // Win_Flag for `time` by `player`, against the table just split: a strictly better time
    // than a place, but for a player already in it only a better one than their own.
    void Compare(float time, const QString& player);
    // Sends the record of `level`, `player` and `time`; the answer lands in Send_Status and
    // Send_Reply.
    void Send_Record(int level, const QString& player, float time);

private:
    HttpClient& http_;
    QString records_base_;
};
