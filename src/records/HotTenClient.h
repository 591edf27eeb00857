#pragma once

#include "records/HotTable.h"

#include <QString>
#include <cstdint>
#include <optional>

class HttpClient;

// A deal the records server issued: its ticket as the server wrote it, and the seed to deal.
struct IssuedDeal {
    QString ticket;
    std::uint64_t seed = 0;
};

// The game's side of the records server: asks for a deal, fetches a level's Hot Ten table,
// tells whether a time earns a place, and submits the record with its proof.
class HotTenClient : public HotTable {
public:
    static constexpr int kTicketWaitMs = 1500;  // a deal waits no longer for the server

    HotTenClient(HttpClient& http, QString records_base);

    std::int16_t Win_Flag = 0;  // 1 when the game just won earns a place
    QString Send_Reply;         // the body of the server's answer to the submission
    int Send_Status = 0;        // its status: 200 accepted, another refused, 0 no answer
    QString Rec_Code;           // the record sent
    QString Rec_Url;            // the submission address as sent

    // A deal of `level` from the server; nothing when no ticket came in time, or one that is
    // of another level or no ticket at all.
    std::optional<IssuedDeal> FetchDeal(int level);
    // Hot_Text of level 1..3; empty when the server did not answer with a records file.
    void Fetch(int level);
    void Split() { SplitHotText(*this); }
    // Win_Flag for `time` by `player`, against the table just split: a strictly better time
    // than a place, but for a player already in it only a better one than their own.
    void Compare(float time, const QString& player);
    // Sends the record of `level`, `player` and `time` with the deal's `ticket` and the game's
    // `moves` (both URL-safe text), once; the answer lands in Send_Status and Send_Reply.
    void Send_Record(int level, const QString& player, float time, const QString& ticket,
                     const QString& moves);

private:
    HttpClient& http_;
    QString records_base_;
};
